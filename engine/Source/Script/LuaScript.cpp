#include "Script/LuaScript.h"

#include "File/FileSysManager.h"
#include "Util/EngineLog.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <lua.hpp>

#include <cstring>

namespace
{

// Data scripts only build tables. The base library keeps no way to load code or files (and
// no proxies, whose finalizers would run outside any protected call), and neither the
// package, io, os nor debug library is opened.
void OpenDataLibraries(lua_State* state)
{
    const luaL_Reg libraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& library : libraries)
    {
        lua_pushcfunction(state, library.func);
        lua_pushstring(state, library.name);
        lua_call(state, 1, 0);
    }
    const char* const removed[] = {"dofile",  "loadfile", "load",    "loadstring",
                                   "require", "module",   "newproxy"};
    for (const char* name : removed)
    {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, name);
    }
}

bool Room(lua_State* state, int slots)
{
    return lua_checkstack(state, slots) != 0;
}

} // namespace

LuaScript::LuaScript() : mState(luaL_newstate()), mOwner(true)
{
    if (mState == nullptr)
    {
        REPORT_ENGINE("Error Initializing luan");
        return;
    }
    OpenDataLibraries(mState);
}

LuaScript::LuaScript(lua_State* state) : mState(state), mOwner(false)
{
}

LuaScript::~LuaScript()
{
    if (mOwner && mState != nullptr)
        lua_close(mState);
}

int LuaScript::Load(const std::string& fileName, bool reportMissing)
{
    std::string name = fileName;
    StringToLower(name);

    FileData file;
    FileSysManager* files = FileSysManager::GetSingleton();
    if (files == nullptr || !files->FindFileData(name, file, "rb"))
    {
        if (reportMissing)
            REPORT_ENGINE("File not load: " + name);
        else
            EngineLog("File not load: " + name);
        return kNotFound;
    }
    return Run(reinterpret_cast<const char*>(file.GetData()), name);
}

int LuaScript::Run(const char* text, const std::string& chunkName)
{
    if (mState == nullptr || text == nullptr || !Room(mState, 2))
        return kScriptError;
    // Precompiled chunks are refused: this Lua cannot check their code, and data is source text.
    if (text[0] == LUA_SIGNATURE[0])
    {
        EngineLog("Lua error in " + chunkName + ": precompiled chunks are not loaded");
        return kScriptError;
    }
    // The text ends at its first 0 byte.
    const std::string chunk = "@" + chunkName;
    int status = luaL_loadbuffer(mState, text, std::strlen(text), chunk.c_str());
    if (status == 0)
        status = lua_pcall(mState, 0, LUA_MULTRET, 0);
    if (status == 0)
        return kLoaded;
    // The message stays on the stack; it is logged, which helps while writing data.
    const char* message = lua_isstring(mState, -1) ? lua_tostring(mState, -1) : nullptr;
    EngineLog("Lua error in " + chunkName + ": " + (message != nullptr ? message : "(no message)"));
    return kScriptError;
}

LuaObject LuaScript::GetGlobal(const char* name)
{
    if (mState == nullptr || !Room(mState, 1))
        return LuaObject(mState, 0);
    if (name == nullptr)
        lua_pushnil(mState);
    else
    {
        // Raw, so that a metatable a script put on its globals runs nothing here.
        lua_pushstring(mState, name);
        lua_rawget(mState, LUA_GLOBALSINDEX);
    }
    return LuaObject(mState, lua_gettop(mState));
}

LuaObject LuaScript::MakeObject(int index) const
{
    if (mState != nullptr && index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(mState) + 1 + index;
    return LuaObject(mState, index);
}

int LuaScript::GetTop() const
{
    return mState != nullptr ? lua_gettop(mState) : 0;
}

int LuaScript::Next(int tableIndex)
{
    if (mState == nullptr)
        return 0;
    const int top = lua_gettop(mState);
    if (top < 1)
        return 0;
    if (tableIndex < 0 && tableIndex > LUA_REGISTRYINDEX)
        tableIndex = top + 1 + tableIndex;
    // lua_next on a value that is no table, or with a key the table does not hold, would read
    // outside its data or raise an error that nothing catches: both end the walk instead.
    const bool pseudo = tableIndex == LUA_GLOBALSINDEX || tableIndex == LUA_REGISTRYINDEX;
    bool valid = (pseudo || (tableIndex >= 1 && tableIndex < top)) && lua_istable(mState, tableIndex) &&
                 Room(mState, 2);
    if (valid && !lua_isnil(mState, -1))
    {
        lua_pushvalue(mState, -1);
        lua_rawget(mState, tableIndex);
        valid = !lua_isnil(mState, -1);
        lua_pop(mState, 1);
    }
    if (!valid)
    {
        lua_pop(mState, 1);
        return 0;
    }
    return lua_next(mState, tableIndex);
}

void LuaScript::Pop()
{
    if (mState != nullptr && lua_gettop(mState) > 0)
        lua_settop(mState, -2);
}

void LuaScript::PushNil()
{
    if (mState != nullptr && Room(mState, 1))
        lua_pushnil(mState);
}
