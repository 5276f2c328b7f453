#pragma once
// Key readers shared by the description readers (sprites, animations, meshes, particle effects,
// motion paths). Each looks at one key of a table inside a stack guard of its own, so a reader
// never lets the Lua stack grow; a key that is absent or of another type gives false and leaves
// the output as it was.

#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

#include <string>

namespace luaread
{

inline bool ReadString(const LuaObject& table, const char* key, std::string& out)
{
    LuaStackGuard guard(table.GetState());
    const LuaObject value = table.Get(key);
    if (!value.IsString())
        return false;
    const char* text = value.ToString();
    if (text == nullptr)
        return false;
    out = text;
    return true;
}

inline bool ReadNumber(const LuaObject& table, const char* key, double& out)
{
    LuaStackGuard guard(table.GetState());
    const LuaObject value = table.Get(key);
    if (!value.IsNumber())
        return false;
    out = value.ToNumber();
    return true;
}

// The first two elements of the table under key, both numbers, or false.
inline bool ReadPair(const LuaObject& table, const char* key, float& first, float& second)
{
    LuaStackGuard guard(table.GetState());
    const LuaObject value = table.Get(key);
    float a = 0.0f;
    float b = 0.0f;
    if (!value.IsTable() || !value.Get2Numbers(a, b))
        return false;
    first = a;
    second = b;
    return true;
}

// Elements 1 to n (n at most 8) of one table entry as floats, each tested on its own; all or
// nothing.
inline bool ReadNumbersAt(const LuaObject& entry, float* out, int n)
{
    if (n > 8)
        return false;
    LuaStackGuard guard(entry.GetState());
    float values[8];
    for (int i = 0; i < n; ++i)
    {
        const LuaObject value = entry.GetAt(i + 1);
        if (!value.IsNumber())
            return false;
        values[i] = static_cast<float>(value.ToNumber());
    }
    for (int i = 0; i < n; ++i)
        out[i] = values[i];
    return true;
}

// Loads a description file (a missing one is reported) and calls read(table) with its global
// tableName when that is a table; false when it is not. The file's state lives only for the call.
template <class F> bool ReadFileTable(const std::string& scriptFile, const std::string& tableName, F&& read)
{
    LuaScript script;
    script.Load(scriptFile, true);
    LuaStackGuard guard(script);
    const LuaObject table = script.GetGlobal(tableName);
    if (!table.IsTable())
        return false;
    read(table);
    return true;
}

// Calls fn(entry) for every entry of the list that is a table, in lua_next order; the stack is
// put back after each entry and at the end.
template <class F> void ForEachTableEntry(const LuaObject& list, F&& fn)
{
    if (!list.IsTable())
        return;
    LuaStackGuard outer(list.GetState());
    LuaScript walker(list.GetState());
    walker.PushNil();
    while (walker.Next(list.GetStackIndex()) != 0)
    {
        {
            LuaStackGuard entryGuard(walker);
            const LuaObject entry = walker.MakeObject(walker.GetTop());
            if (entry.IsTable())
                fn(entry);
        }
        walker.Pop();
    }
}

} // namespace luaread
