#pragma once
// The style table (palette and sizes) that every drawing tool reads from data/style/.

#include <string>

struct lua_State;

struct Rgba
{
    double r = 0, g = 0, b = 0, a = 1;
};

class ToolStyle
{
public:
    ToolStyle() = default;
    ~ToolStyle();
    ToolStyle(const ToolStyle&) = delete;
    ToolStyle& operator=(const ToolStyle&) = delete;

    // Runs the Lua file; false (with a message on stderr) when it cannot be read or run.
    bool Load(const std::string& path);

    // Palette.<name> = {r, g, b[, a]} with components 0..255 (alpha 0..1). Missing: magenta, so it shows.
    Rgba Colour(const char* name) const;
    // Figures[index] (1-based) colour and shape name.
    Rgba FigureColour(int index) const;
    std::string FigureShape(int index) const;
    int FigureCount() const;

private:
    lua_State* mLua = nullptr;
};

// Lighter (amount > 0) or darker (amount < 0) copy, amount in -1..1.
Rgba Shade(const Rgba& c, double amount);
Rgba WithAlpha(const Rgba& c, double a);
