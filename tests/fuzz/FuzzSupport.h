#pragma once
// Set-up shared by the fuzz targets that run their input as a Lua script: a memory and
// instruction budget for the run, and the walk over the tables the script leaves behind.

#include "File/FileData.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace fuzzsupport
{

// A script may loop or allocate without end; both are cut short while it runs. Memory is only
// capped while the script runs: the readers must not meet a failed allocation outside a
// protected call.
struct Budget
{
    std::size_t used = 0;
    std::size_t limit = 32u << 20;
    int hooks = 0;
};

// The budget of the run in progress (the instruction hook has no user pointer of its own).
inline Budget* gBudget = nullptr;

// Blocks made before the allocator was set are counted as 0 bytes; frees never go below 0.
inline void* CappedAlloc(void* ud, void* block, std::size_t oldSize, std::size_t newSize)
{
    Budget& budget = *static_cast<Budget*>(ud);
    const std::size_t without = oldSize < budget.used ? budget.used - oldSize : 0;
    if (newSize == 0)
    {
        budget.used = without;
        std::free(block);
        return nullptr;
    }
    // Lua expects shrinking to succeed.
    if (newSize > oldSize && without + newSize > budget.limit)
        return nullptr;
    void* resized = std::realloc(block, newSize);
    if (resized != nullptr)
        budget.used = without + newSize;
    return resized;
}

inline void CountHook(lua_State* state, lua_Debug*)
{
    if (++gBudget->hooks > 2000)
        luaL_error(state, "instruction budget spent");
}

// The names of the globals a fresh state already has (the libraries), so only the script's own
// tables are read.
inline std::set<std::string> GlobalNames(lua_State* state)
{
    std::set<std::string> names;
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0)
    {
        if (lua_type(state, -2) == LUA_TSTRING)
            names.insert(lua_tostring(state, -2));
        lua_pop(state, 1);
    }
    return names;
}

// Runs the bytes in the script's state under the budget (which must be gBudget), as a file's
// contents reach it: with one 0 byte after them. The caps are lifted afterwards. Gives the
// script's result.
inline int RunCapped(LuaScript& script, Budget& budget, const std::uint8_t* data, std::size_t size,
                     const char* chunkName)
{
    lua_State* state = script.GetState();
    lua_setallocf(state, CappedAlloc, &budget);
    lua_sethook(state, CountHook, LUA_MASKCOUNT, 500);
    FileData file;
    if (size != 0)
        file.Allocate(static_cast<unsigned int>(size), data);
    const int result = script.Run(size != 0 ? reinterpret_cast<const char*>(file.GetData()) : "", chunkName);
    lua_sethook(state, nullptr, 0, 0);
    budget.limit = static_cast<std::size_t>(-1);
    return result;
}

// A script may loop or allocate without end. It is run once under a budget first; only a script
// that finishes within it is handed to a reader that loads it from a file (scripts are
// deterministic, so the reader's own run finishes too).
inline bool FinishesWithinBudget(const std::uint8_t* data, std::size_t size, const char* chunkName)
{
    Budget budget;
    gBudget = &budget;
    LuaScript script;
    const bool finished = script.GetState() != nullptr &&
                          RunCapped(script, budget, data, size, chunkName) == LuaScript::kLoaded;
    gBudget = nullptr;
    return finished;
}

// Writes a file of the working folder, where the file system finds it.
inline void WriteFile(const char* name, const std::string& text)
{
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Calls take(table, n) for the tables among the script's own globals (those not named in
// libraries), in traversal order, until it has taken maxTables of them; n counts the tables
// taken so far, and take returns whether it took this one. The stack is put back after each.
template <class F>
void ForEachOwnTable(LuaScript& script, const std::set<std::string>& libraries, int maxTables, F&& take)
{
    lua_State* state = script.GetState();
    LuaStackGuard guard(script);
    const LuaObject globals = script.MakeObject(LUA_GLOBALSINDEX);
    LuaScript walker(state);
    walker.PushNil();
    int tables = 0;
    while (tables < maxTables && walker.Next(globals.GetStackIndex()) != 0)
    {
        {
            LuaStackGuard entryGuard(walker);
            const LuaObject value = walker.MakeObject(walker.GetTop());
            const bool own =
                lua_type(state, -2) == LUA_TSTRING && libraries.count(lua_tostring(state, -2)) == 0;
            if (own && value.IsTable() && take(value, tables))
                ++tables;
        }
        walker.Pop();
    }
}

} // namespace fuzzsupport
