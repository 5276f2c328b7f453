#pragma once
// Puts a Lua stack back to the top it had when the guard was made, dropping whatever the
// reader pushed in between.

struct lua_State;
class LuaScript;

class LuaStackGuard
{
public:
    explicit LuaStackGuard(const LuaScript& script);
    explicit LuaStackGuard(lua_State* state);
    ~LuaStackGuard();

    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

private:
    lua_State* mState;
    int mTop;
};
