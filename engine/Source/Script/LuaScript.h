#pragma once
// One Lua state that runs a data script and hands out its globals. Data scripts only build
// tables: the state has the base library without its file and code loaders, and the string,
// table and math libraries, so no data file can run a command, open a file or load code.

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

#include <string>

struct lua_State;

class LuaScript
{
public:
    // Results of Load.
    static constexpr int kLoaded = 0;
    static constexpr int kScriptError = 1;
    static constexpr int kNotFound = -1;

    // A new state of its own, closed with this object.
    LuaScript();
    // Attaches to another script's state without owning it (to walk its tables).
    explicit LuaScript(lua_State* state);
    ~LuaScript();

    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // Finds the lower-cased name through the file system and runs it. kScriptError when it
    // does not compile or fails while running (globals set before the failure stay set),
    // kNotFound when no file has the name: a failure report when reportMissing is set, a log
    // line otherwise.
    int Load(const std::string& fileName, bool reportMissing);
    // Runs a script given as text; the chunk name appears in error messages.
    int Run(const char* text, const std::string& chunkName);

    // Pushes the global of that name (without metamethods) and names it by the new top.
    LuaObject GetGlobal(const char* name);
    LuaObject GetGlobal(const std::string& name) { return GetGlobal(name.c_str()); }

    lua_State* GetState() const { return mState; }
    // Names the value at a stack index (a negative index counts from the top).
    LuaObject MakeObject(int index) const;
    int GetTop() const;
    // One step of a table walk: pops the key on top and, while entries are left, pushes the
    // next key and its value and returns non-zero. A walk over no table, or with a key that is
    // not in the table, ends at once.
    int Next(int tableIndex);
    // Removes the top value.
    void Pop();
    // Pushes nil, the first key of a table walk.
    void PushNil();

private:
    lua_State* mState = nullptr;
    bool mOwner = false;
};
