#pragma once
// The player profiles: the list of "Users.dat" shown in the main menu's profile window, and
// each player's progress file ("User", the profile number, ".dat") read into and written from
// the progress globals. Stateless; every operation builds its paths anew.

#include <cstddef>
#include <cstdint>

class GuiList;

namespace Profiles
{

// Profile numbers run from 0 to this bound, exclusive.
constexpr std::int32_t kUserFileLimit = 100000;
// Bytes of a name field in "Users.dat".
constexpr std::size_t kNameField = 10;

// The progress of a new game.
void ResetProgress();
// The list's selected item becomes the current player (name and number); nothing changes
// without a selected item.
void SelectCurrent(const GuiList* list);
// The first number without a readable progress file, which is then created empty; -1 when
// every number is taken.
std::int32_t FindFreeUserFile();
// Deletes the progress file of the selected item.
void DeleteUserFile(const GuiList* list);
// Fills the list from "Users.dat" and selects the current player; false (the list untouched)
// without the file.
bool LoadList(GuiList* list);
// Writes the list to "Users.dat", creating the folder first; an item whose number an earlier
// item already uses gets a fresh progress file. Then selects the current player.
void SaveList(GuiList* list);
// Writes the current player's progress file, when the number is not negative.
void SaveUser();
// Reads the current player's progress file; false without one, and false (with the progress
// reset) when it does not even hold the level.
bool LoadUser();

} // namespace Profiles
