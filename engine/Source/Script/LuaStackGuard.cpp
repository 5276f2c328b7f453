/*
 * Records the stack top on construction and restores it on destruction, so guards on one state
 * must nest.
 */
#include "Script/LuaStackGuard.h"

#include "Script/LuaScript.h"

#include <lua.hpp>

LuaStackGuard::LuaStackGuard(const LuaScript& script) : LuaStackGuard(script.GetState())
{
}

LuaStackGuard::LuaStackGuard(lua_State* state) : mState(state), mTop(state != nullptr ? lua_gettop(state) : 0)
{
}

LuaStackGuard::~LuaStackGuard()
{
    if (mState != nullptr)
        lua_settop(mState, mTop);
}
