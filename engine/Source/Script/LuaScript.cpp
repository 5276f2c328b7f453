#include "Script/LuaScript.h"

#include "File/FileSysManager.h"
#include "Util/DataFault.h"
#include "Util/EngineLog.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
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

// A pattern match is one C call that no instruction count sees; its backtracking costs up to
// the subject's length for every repeated item ("*", "+", "-"), and twice for every "?", at every
// start position. Matches estimated above this many steps fail the script instead.
constexpr double kPatternSteps = 1e8;

double PatternCost(const char* pattern, std::size_t length, std::size_t subject)
{
    const double n = static_cast<double>(subject) + 1.0;
    double cost = n;
    std::size_t i = length > 0 && pattern[0] == '^' ? 1 : 0;
    while (i < length && cost <= kPatternSteps)
    {
        const char c = pattern[i];
        if (c == '(' || c == ')')
        {
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < length && pattern[i + 1] == 'b')
        {
            i += 4;
            continue;
        }
        const bool frontier = c == '%' && i + 1 < length && pattern[i + 1] == 'f';
        if (frontier)
            i += 2;
        if (i < length && pattern[i] == '[')
        {
            // A set: its first character (after "^") may be "]", and "%" escapes the next one.
            ++i;
            if (i < length && pattern[i] == '^')
                ++i;
            do
            {
                i += i < length && pattern[i] == '%' ? 2 : 1;
            } while (i < length && pattern[i] != ']');
            ++i;
        }
        else if (!frontier)
        {
            i += c == '%' ? 2 : 1;
        }
        if (!frontier && i < length && std::strchr("*+-?", pattern[i]) != nullptr)
        {
            cost *= pattern[i] == '?' ? 2.0 : n;
            ++i;
        }
    }
    return cost;
}

// string.find, match, gmatch and gsub with the cost check above; the library's own function is
// the closure's upvalue. A plain find (its fourth argument true) searches without a pattern.
int GuardedPatternCall(lua_State* state)
{
    std::size_t subject = 0;
    std::size_t length = 0;
    if (lua_type(state, 1) == LUA_TSTRING && lua_type(state, 2) == LUA_TSTRING && !lua_toboolean(state, 4))
    {
        lua_tolstring(state, 1, &subject);
        const char* pattern = lua_tolstring(state, 2, &length);
        if (PatternCost(pattern, length, subject) > kPatternSteps)
            return luaL_error(state, "pattern too costly for a subject of %d bytes",
                              static_cast<int>(subject));
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void GuardPatterns(lua_State* state)
{
    lua_getfield(state, LUA_GLOBALSINDEX, LUA_STRLIBNAME);
    for (const char* name : {"find", "match", "gmatch", "gsub"})
    {
        lua_getfield(state, -1, name);
        lua_pushcclosure(state, GuardedPatternCall, 1);
        lua_setfield(state, -2, name);
    }
    lua_pop(state, 1);
}

// The instruction count is looked at every kHookStep instructions.
constexpr int kHookStep = 1000;

void CountInstructions(lua_State* state, lua_Debug*)
{
    void* data = nullptr;
    lua_getallocf(state, &data);
    LuaScript::Budget* budget = static_cast<LuaScript::Budget*>(data);
    budget->steps += kHookStep;
    if (budget->steps > budget->stepLimit)
    {
        // From now on every instruction fails, so that a pcall in the script cannot go on.
        lua_sethook(state, CountInstructions, LUA_MASKCOUNT, 1);
        luaL_error(state, "instruction limit reached");
    }
}

// The standard allocator, refusing to grow beyond the budget's memory limit.
void* BudgetAlloc(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
    LuaScript::Budget* budget = static_cast<LuaScript::Budget*>(data);
    if (newSize == 0)
    {
        std::free(block);
        budget->used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > budget->memoryLimit - budget->used)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr)
        budget->used = budget->used - oldSize + newSize;
    return grown;
}

int Panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "Lua panic: %s\n", message != nullptr ? message : "(no message)");
    return 0;
}

bool Room(lua_State* state, int slots)
{
    return lua_checkstack(state, slots) != 0;
}

} // namespace

LuaScript::LuaScript() : mState(lua_newstate(BudgetAlloc, &mBudget)), mOwner(true)
{
    if (mState == nullptr)
    {
        REPORT_ENGINE("Error Initializing luan");
        return;
    }
    lua_atpanic(mState, Panic);
    OpenDataLibraries(mState);
    GuardPatterns(mState);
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
        {
            EngineLog("File not load: " + name);
            DataFault(name, "file not found");
        }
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
    // A script of an own state runs within an instruction and a memory limit, far above what
    // any description needs, so a script that never ends or eats memory fails instead. The
    // readers after the run may allocate freely: an unprotected failure would end the program.
    // A caller that put its own allocator or hook on the state keeps them, and its limits.
    const bool limited =
        mOwner && lua_getallocf(mState, nullptr) == BudgetAlloc && lua_gethook(mState) == nullptr;
    if (limited)
    {
        mBudget.steps = 0;
        mBudget.memoryLimit = mBudget.used + kMemoryLimit;
        lua_sethook(mState, CountInstructions, LUA_MASKCOUNT, kHookStep);
    }
    int status = luaL_loadbuffer(mState, text, std::strlen(text), chunk.c_str());
    if (status == 0)
        status = lua_pcall(mState, 0, LUA_MULTRET, 0);
    if (limited)
    {
        lua_sethook(mState, nullptr, 0, 0);
        mBudget.memoryLimit = static_cast<std::size_t>(-1);
    }
    if (status == 0)
        return kLoaded;
    // The message stays on the stack; it is logged, which helps while writing data, and told
    // on standard error whatever the log does.
    const char* message = lua_isstring(mState, -1) ? lua_tostring(mState, -1) : nullptr;
    const std::string what = message != nullptr ? message : "(no message)";
    EngineLog("Lua error in " + chunkName + ": " + what);
    DataFault(chunkName, "Lua error: " + what);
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
