/*
 * Turns script table entries into the plain values, sprites and fonts that GUI controls are built
 * from. The key readers fill the caller's variable only when the read succeeds, so a default set
 * beforehand survives. The makers look up their manager on each call and give null when there is
 * none, which leaves the null check to the caller.
 */
#include "Gui/GuiRead.h"

#include "App/TimerManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiTypes.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaStackGuard.h"
#include "Util/ReportAssert.h"

#include <cmath>
#include <limits>

namespace gui
{

namespace
{

// Four numbers of the table under key, all or nothing.
bool ReadFour(const LuaObject& table, const char* key, float& a, float& b, float& c, float& d)
{
    // The guard is made before the lookup, so it covers the whole read and is destroyed after
    // value.
    LuaStackGuard guard(table.GetState());
    const LuaObject value = table.Get(key);
    if (!value.IsTable())
        return false;
    return value.Get4Numbers(a, b, c, d);
}

} // namespace

bool ReadNumber(const LuaObject& table, const char* key, float& out)
{
    double value = 0.0;
    if (!luaread::ReadNumber(table, key, value))
        return false;
    // A float holds whole numbers exactly only up to 16777216; larger ones may be rounded here.
    out = static_cast<float>(value);
    return true;
}

bool ReadRect(const LuaObject& table, const char* key, Rect& out)
{
    return ReadFour(table, key, out.x1, out.y1, out.x2, out.y2);
}

bool ReadColour(const LuaObject& table, const char* key, Colour& out)
{
    return ReadFour(table, key, out.r, out.g, out.b, out.a);
}

// The two words set independent bits: "center" with "bottom" gives 0x08 | 0x20 = 0x28. An unknown
// or missing word adds no bit and is not reported.
int ReadAlign(const LuaObject& table)
{
    int align = 0;
    std::string word;
    if (luaread::ReadString(table, "HAlign", word))
    {
        if (word == "center")
            align |= ALIGN_HCENTER;
        else if (word == "left")
            align |= ALIGN_LEFT;
        else if (word == "right")
            align |= ALIGN_RIGHT;
    }
    if (luaread::ReadString(table, "VAlign", word))
    {
        if (word == "center")
            align |= ALIGN_VCENTER;
        else if (word == "top")
            align |= ALIGN_TOP;
        else if (word == "bottom")
            align |= ALIGN_BOTTOM;
    }
    return align;
}

std::string ReadName(const LuaObject& table, const char* className)
{
    std::string name;
    if (!luaread::ReadString(table, "Name", name))
        REPORT_ENGINE(std::string("Teg 'Name' not found. (") + className + "::" + className + ")");
    return name;
}

Sprite* MakeSprite(const std::string& imageName)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    return sprites != nullptr ? sprites->CreateSprite(imageName) : nullptr;
}

Sprite* MakeSprite(const LuaObject& description)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    return sprites != nullptr ? sprites->CreateSprite(description) : nullptr;
}

Sprite* ReadPicture(const LuaObject& table)
{
    std::string image;
    return luaread::ReadString(table, "Image", image) ? MakeSprite(image) : nullptr;
}

Animation* MakeAnimation(const LuaObject& description)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    return sprites != nullptr ? sprites->CreateAnimation(description) : nullptr;
}

Animation* MakeAnimation(const std::string& scriptFile, const std::string& tableName)
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    return sprites != nullptr ? sprites->CreateAnimation(scriptFile, tableName) : nullptr;
}

Font* FindFont(const std::string& fileName)
{
    FontManager* fonts = FontManager::GetSingleton();
    return fonts != nullptr ? fonts->GetFont(fileName) : nullptr;
}

// Without a timer the frame time is 0, so code that divides by it must check first.
float FrameDelta()
{
    TimerManager* timer = TimerManager::GetSingleton();
    return timer != nullptr ? timer->GetDelta() : 0.0f;
}

// (50, 20, 250, 40) becomes (0, 0, 200, 20).
Rect AtOrigin(const Rect& r)
{
    return Rect(0.0f, 0.0f, r.x2 - r.x1, r.y2 - r.y1);
}

int ToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double is
    // undefined; both int limits are exact in a double.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace gui
