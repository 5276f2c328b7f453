/*
 * Keeps one Lua state open for the life of the object and answers every colour or figure query by
 * reading the globals that the style file set when it ran. Load has to come before the queries,
 * because they use the state without testing it. Each query pops what it pushed, so the Lua stack
 * stays level however many are made.
 */
#include "ToolStyle.h"

#include <cstdio>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

ToolStyle::~ToolStyle()
{
    if (mLua)
        lua_close(mLua);
}

bool ToolStyle::Load(const std::string& path)
{
    mLua = luaL_newstate();
    // The style file is plain data: only the base library is opened.
    lua_pushcfunction(mLua, luaopen_base);
    lua_call(mLua, 0, 0);
    // Loading and running both return 0 on success; on failure they leave the message on top of
    // the stack, where the print below reads it.
    if (luaL_loadfile(mLua, path.c_str()) != 0 || lua_pcall(mLua, 0, 0, 0) != 0)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), lua_tostring(mLua, -1));
        return false;
    }
    return true;
}

// Reads the value on top of the stack and leaves it there for the caller to pop. A non-table gives
// magenta; a missing channel keeps its default, so {10, 20, 30} gets alpha 1.
static Rgba ReadColour(lua_State* L)
{
    Rgba c{1, 0, 1, 1};
    if (!lua_istable(L, -1))
        return c;
    double v[4] = {255, 0, 255, 1};
    for (int i = 0; i < 4; ++i)
    {
        lua_rawgeti(L, -1, i + 1);
        if (lua_isnumber(L, -1))
            v[i] = lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    c.r = v[0] / 255.0;
    c.g = v[1] / 255.0;
    c.b = v[2] / 255.0;
    c.a = v[3];
    return c;
}

Rgba ToolStyle::Colour(const char* name) const
{
    lua_getglobal(mLua, "Palette");
    Rgba c{1, 0, 1, 1};
    if (lua_istable(mLua, -1))
    {
        lua_getfield(mLua, -1, name);
        c = ReadColour(mLua);
        if (!lua_istable(mLua, -1))
            std::fprintf(stderr, "style: no colour %s\n", name);
        lua_pop(mLua, 1);
    }
    lua_pop(mLua, 1);
    return c;
}

int ToolStyle::FigureCount() const
{
    lua_getglobal(mLua, "Figures");
    int n = lua_istable(mLua, -1) ? static_cast<int>(lua_objlen(mLua, -1)) : 0;
    lua_pop(mLua, 1);
    return n;
}

// An index outside the list reads as nil, which leaves the magenta.
Rgba ToolStyle::FigureColour(int index) const
{
    Rgba c{1, 0, 1, 1};
    lua_getglobal(mLua, "Figures");
    if (lua_istable(mLua, -1))
    {
        lua_rawgeti(mLua, -1, index);
        if (lua_istable(mLua, -1))
        {
            lua_getfield(mLua, -1, "Colour");
            c = ReadColour(mLua);
            lua_pop(mLua, 1);
        }
        lua_pop(mLua, 1);
    }
    lua_pop(mLua, 1);
    return c;
}

std::string ToolStyle::FigureShape(int index) const
{
    std::string shape;
    lua_getglobal(mLua, "Figures");
    if (lua_istable(mLua, -1))
    {
        lua_rawgeti(mLua, -1, index);
        if (lua_istable(mLua, -1))
        {
            lua_getfield(mLua, -1, "Shape");
            if (lua_isstring(mLua, -1))
                shape = lua_tostring(mLua, -1);
            lua_pop(mLua, 1);
        }
        lua_pop(mLua, 1);
    }
    lua_pop(mLua, 1);
    return shape;
}

// Moves each channel that share of the way to white or black and keeps alpha: 0.5 becomes 0.75 at
// amount 0.5 and 0.25 at -0.5.
Rgba Shade(const Rgba& c, double amount)
{
    Rgba o = c;
    if (amount >= 0)
    {
        o.r = c.r + (1 - c.r) * amount;
        o.g = c.g + (1 - c.g) * amount;
        o.b = c.b + (1 - c.b) * amount;
    }
    else
    {
        o.r = c.r * (1 + amount);
        o.g = c.g * (1 + amount);
        o.b = c.b * (1 + amount);
    }
    return o;
}

Rgba WithAlpha(const Rgba& c, double a)
{
    Rgba o = c;
    o.a = a;
    return o;
}
