/*
 * Reads values on a Lua stack through a state pointer and an absolute index. Type is the gate the
 * readers pass first, so a missing state or a dropped slot ends in a default instead of reaching
 * Lua. Get and GetAt push one value and return an object naming the new top; it is left to the
 * caller to drop it, usually with a stack guard. GetNumbers does the work for the fixed-count
 * readers and cleans up after itself.
 */
#include "Script/LuaObject.h"

#include <lua.hpp>

#include <climits>
#include <cmath>

namespace
{

// Every push asks for room first: Lua guarantees the host only a few free slots, and a walk
// that keeps its values until the guard goes far past them.
bool Room(lua_State* state, int slots)
{
    return lua_checkstack(state, slots) != 0;
}

} // namespace

int LuaObject::Type() const
{
    if (mState == nullptr)
        return LUA_TNONE;
    // The globals and the registry are the only pseudo-indices that make sense outside a call.
    const bool pseudo = mIndex == LUA_GLOBALSINDEX || mIndex == LUA_REGISTRYINDEX;
    // Index 0, given when a push found no room, and an index above the top count as none. A slot
    // that was dropped and then refilled passes this test, so an object must not outlive its
    // guard.
    if (!pseudo && (mIndex < 1 || mIndex > lua_gettop(mState)))
        return LUA_TNONE;
    return lua_type(mState, mIndex);
}

bool LuaObject::IsTable() const
{
    return Type() == LUA_TTABLE;
}

bool LuaObject::IsNil() const
{
    const int type = Type();
    return type == LUA_TNIL || type == LUA_TNONE;
}

bool LuaObject::IsNumber() const
{
    return Type() != LUA_TNONE && lua_isnumber(mState, mIndex) != 0;
}

bool LuaObject::IsString() const
{
    return Type() != LUA_TNONE && lua_isstring(mState, mIndex) != 0;
}

double LuaObject::ToNumber() const
{
    if (Type() == LUA_TNONE)
        return 0.0;
    return lua_tonumber(mState, mIndex);
}

int LuaObject::ToInt() const
{
    // Float-to-int conversion is undefined for NaN and out-of-range values.
    const double value = ToNumber();
    if (std::isnan(value))
        return 0;
    // Saturation comes before the cast: 3e9 gives INT_MAX, while -2.7 passes both limits and is
    // cut to -2.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

const char* LuaObject::ToString() const
{
    if (Type() == LUA_TNONE)
        return nullptr;
    return lua_tolstring(mState, mIndex, nullptr);
}

LuaObject LuaObject::Get(const char* key) const
{
    if (mState == nullptr || !Room(mState, 2))
        return LuaObject(mState, 0);
    // Raw access to a value that is no table is undefined: such a value has no fields.
    if (key == nullptr || !IsTable())
    {
        lua_pushnil(mState);
        return LuaObject(mState, lua_gettop(mState));
    }
    lua_pushstring(mState, key);
    // lua_rawget swaps the key for its value, so the stack grows by one; mIndex is absolute and
    // still names the table after the push.
    lua_rawget(mState, mIndex);
    return LuaObject(mState, lua_gettop(mState));
}

LuaObject LuaObject::GetAt(int i) const
{
    if (mState == nullptr || !Room(mState, 1))
        return LuaObject(mState, 0);
    if (!IsTable())
    {
        lua_pushnil(mState);
        return LuaObject(mState, lua_gettop(mState));
    }
    lua_rawgeti(mState, mIndex, i);
    return LuaObject(mState, lua_gettop(mState));
}

bool LuaObject::GetNumbers(float* const* outputs, int n) const
{
    if (!IsTable() || !Room(mState, n))
        return false;
    const int top = lua_gettop(mState);
    bool numbers = true;
    // The outputs wait until all n values are checked, so a bad third element leaves even the
    // first output unwritten.
    for (int i = 1; i <= n && numbers; ++i)
    {
        lua_rawgeti(mState, mIndex, i);
        numbers = lua_isnumber(mState, -1) != 0;
    }
    if (numbers)
    {
        // Element i + 1 lies at top + 1 + i: with top 5 and n 2, the values are read from slots 6
        // and 7.
        for (int i = 0; i < n; ++i)
            *outputs[i] = static_cast<float>(lua_tonumber(mState, top + 1 + i));
    }
    lua_settop(mState, top);
    return numbers;
}

bool LuaObject::Get2Numbers(float& a, float& b) const
{
    float* const out[] = {&a, &b};
    return GetNumbers(out, 2);
}

bool LuaObject::Get3Numbers(float& a, float& b, float& c) const
{
    float* const out[] = {&a, &b, &c};
    return GetNumbers(out, 3);
}

bool LuaObject::Get4Numbers(float& a, float& b, float& c, float& d) const
{
    float* const out[] = {&a, &b, &c, &d};
    return GetNumbers(out, 4);
}

bool LuaObject::Get5Numbers(float& a, float& b, float& c, float& d, float& e) const
{
    float* const out[] = {&a, &b, &c, &d, &e};
    return GetNumbers(out, 5);
}

bool LuaObject::Get6Numbers(float& a, float& b, float& c, float& d, float& e, float& f) const
{
    float* const out[] = {&a, &b, &c, &d, &e, &f};
    return GetNumbers(out, 6);
}

bool LuaObject::Get9Numbers(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
                            float& i) const
{
    float* const out[] = {&a, &b, &c, &d, &e, &f, &g, &h, &i};
    return GetNumbers(out, 9);
}
