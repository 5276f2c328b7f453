#pragma once
// The window and control readers' own key readers, beside the shared ones of luaread (strings,
// number pairs). Each takes one key of a table; a key that is absent or of another type leaves
// the value as it was and gives false.

#include "Script/LuaObject.h"
#include "Util/Colour.h"
#include "Util/Rect.h"

#include <string>

class Animation;
class Font;
class Sprite;

namespace gui
{

// A number kept as a float: the controls' sizes, limits and flags are all floats.
bool ReadNumber(const LuaObject& table, const char* key, float& out);
bool ReadRect(const LuaObject& table, const char* key, Rect& out);
bool ReadColour(const LuaObject& table, const char* key, Colour& out);
// "HAlign" and "VAlign" as alignment bits, tested in the order centre, left/top, right/bottom.
int ReadAlign(const LuaObject& table);
// The mandatory "Name": without it the report names the class, and the name stays empty.
std::string ReadName(const LuaObject& table, const char* className);
// Drawables and fonts from their managers; null (after the manager's own report) when the
// manager is missing.
Sprite* MakeSprite(const std::string& imageName);
Sprite* MakeSprite(const LuaObject& description);
// The sprite of the table's "Image" key; null without one.
Sprite* ReadPicture(const LuaObject& table);
Animation* MakeAnimation(const LuaObject& description);
Animation* MakeAnimation(const std::string& scriptFile, const std::string& tableName);
Font* FindFont(const std::string& fileName);
// The frame time, 0 without a timer.
float FrameDelta();

// A rectangle of r's size at the origin: a control's hit area from one of its pictures.
Rect AtOrigin(const Rect& r);

// A number truncated toward zero, saturated to the int range (NaN gives 0).
int ToInt(double value);

} // namespace gui
