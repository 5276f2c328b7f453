#pragma once
// Key readers shared by the window and control readers. Each takes one key of a table; a key
// that is absent or of another type leaves the value as it was and gives false.

#include "Script/LuaScript.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <string>

namespace gui
{

bool ReadString(const LuaObject& table, const char* key, std::string& out);
bool ReadNumber(const LuaObject& table, const char* key, float& out);
bool ReadVector(const LuaObject& table, const char* key, Vector2& out);
bool ReadRect(const LuaObject& table, const char* key, Rect& out);
bool ReadColour(const LuaObject& table, const char* key, Colour& out);
// "HAlign" and "VAlign" as alignment bits, tested in the order centre, left/top, right/bottom.
int ReadAlign(const LuaObject& table);
// The mandatory "Name": without it the report names the class, and the name stays empty.
std::string ReadName(const LuaObject& table, const char* className);
// A number truncated toward zero, saturated to the int range (NaN gives 0).
int ToInt(double value);

} // namespace gui
