#pragma once
// The walk over a list of entry tables that the scene readers share: lua_next order, entries
// that are not tables skipped, the stack put back after each entry and at the end.

#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

template <class F> void ForEachSceneEntry(const LuaObject& list, F&& fn)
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
