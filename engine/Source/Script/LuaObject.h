#pragma once
// Names one value on a Lua state's stack by its absolute index and reads it. A plain value,
// copied freely; it means something only while the stack still holds that value. An object
// whose value could not be pushed (the stack could not grow) or is gone reads as nil.

#include <string>

struct lua_State;

class LuaObject
{
public:
    LuaObject() = default;
    LuaObject(lua_State* state, int index) : mState(state), mIndex(index) {}

    bool IsTable() const;
    bool IsNil() const;
    // A number, or a string that converts to one.
    bool IsNumber() const;
    // A string or a number.
    bool IsString() const;

    // The number, 0 when the value is none.
    double ToNumber() const;
    // The number truncated toward zero and saturated to the int range; 0 for NaN and non-numbers.
    int ToInt() const;
    // The text (a number is converted in place), null when the value is neither. The pointer
    // lives only while the value stays on the stack: copy it before the guard drops it.
    const char* ToString() const;

    // Pushes a field of this table without metamethods and names it; nil when this is no table.
    LuaObject Get(const char* key) const;
    LuaObject Get(const std::string& key) const { return Get(key.c_str()); }
    // Pushes element i of this table without metamethods and names it; nil when this is no table.
    LuaObject GetAt(int i) const;

    // Elements 1 to n of this table as floats: true and the outputs set when every one is a
    // number, false and the outputs untouched otherwise. The stack is left as it was.
    bool Get2Numbers(float& a, float& b) const;
    bool Get3Numbers(float& a, float& b, float& c) const;
    bool Get4Numbers(float& a, float& b, float& c, float& d) const;
    bool Get5Numbers(float& a, float& b, float& c, float& d, float& e) const;
    bool Get6Numbers(float& a, float& b, float& c, float& d, float& e, float& f) const;
    bool Get9Numbers(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
                     float& i) const;

    int GetStackIndex() const { return mIndex; }
    lua_State* GetState() const { return mState; }

private:
    // The Lua type of the value, or none when the index no longer names a value.
    int Type() const;
    bool GetNumbers(float* const* outputs, int n) const;

    lua_State* mState = nullptr;
    int mIndex = 0;
};
