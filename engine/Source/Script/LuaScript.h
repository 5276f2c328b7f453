#pragma once
// One Lua state that runs a data script and hands out its globals. Data scripts only build
// tables: the state has the base library without its file and code loaders, and the string,
// table and math libraries, so no data file can run a command, open a file or load code.

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

#include <cstddef>
#include <string>

struct lua_State;

class LuaScript
{
public:
    // Results of Load.
    static constexpr int kLoaded = 0;
    static constexpr int kScriptError = 1;
    static constexpr int kNotFound = -1;

    // Limits of one run of a script in its own state: Lua instructions and bytes of memory. The
    // largest shipped description takes about 5000 instructions and 220 KB.
    static constexpr long long kInstructionLimit = 50000000;
    static constexpr std::size_t kMemoryLimit = 64u << 20;

    // What the state of an own script has used; the limits hold while a script runs.
    struct Budget
    {
        std::size_t used = 0;
        std::size_t memoryLimit = static_cast<std::size_t>(-1);
        long long steps = 0;
        long long stepLimit = kInstructionLimit;
    };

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
    // Runs a script given as text; the chunk name appears in error messages. A script that fails
    // (a syntax or run-time error, or a limit reached) is logged and told on standard error.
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
    // Before mState: the state's allocator uses it until the state is closed.
    Budget mBudget;
    lua_State* mState = nullptr;
    bool mOwner = false;
};
