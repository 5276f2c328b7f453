/*
 * Keeps the player list, the current player's globals and the progress files in step. LoadList and
 * SaveList move the list between the GUI and "Users.dat" and end in SelectCurrent, which sets
 * g_currentUserFile. SaveUser and LoadUser work on the file of that number, so a player has to be
 * selected before them. "Users.dat" holds the selected index, the item count, and then a name
 * field and a number for each item; both list functions must keep to this order.
 */
#include "Profiles.h"

#include "GameGlobals.h"
#include "Gui/GuiList.h"
#include "PlayerRecord.h"
#include "Util/EngineLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Profiles
{

namespace
{

bool CanRead(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// The stored name: its first bytes up to the field's size, padded with 0.
void WriteName(RecordWriter& writer, const std::string& name)
{
    unsigned char field[kNameField] = {};
    // A name of kNameField bytes or more fills the field and leaves no closing 0.
    std::memcpy(field, name.data(), std::min(name.size(), kNameField));
    writer.WriteBytes(field, kNameField);
}

// The field's bytes up to its first 0 byte.
std::string NameOf(const unsigned char (&field)[kNameField])
{
    // Without a 0 byte the search ends at the field's end, so a name that fills all ten bytes
    // comes back whole.
    const unsigned char* end = std::find(field, field + kNameField, 0);
    return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field));
}

} // namespace

void ResetProgress()
{
    // These are the globals that SaveUser writes and LoadUser reads; a new progress value has to
    // be added in all three places.
    g_level = 0;
    g_location = 1;
    g_levelScore = 0;
    g_totalScore = 0;
    g_warningShown = 0;
    g_expertMode = 0;
    g_medalTotal = 0;
}

void SelectCurrent(const GuiList* list)
{
    ListItem item;
    if (list == nullptr || !list->GetItem(list->GetSelected(), item))
        return;
    g_currentUserName = item.text;
    g_currentUserFile = item.data;
}

std::int32_t FindFreeUserFile()
{
    for (std::int32_t number = 0; number < kUserFileLimit; ++number)
    {
        // Only the files decide, not the list: with "User0.dat" and "User2.dat" present the answer
        // is 1, and a file that no list item names still keeps its number taken.
        const std::string path = UserFilePath(number);
        if (CanRead(path))
            continue;
        // The empty file claims the number; the number is the answer even when that fails.
        if (std::FILE* file = std::fopen(path.c_str(), "wb"))
            std::fclose(file);
        return number;
    }
    return -1;
}

void DeleteUserFile(const GuiList* list)
{
    ListItem item;
    if (list == nullptr || !list->GetItem(list->GetSelected(), item))
        return;
    // The number comes from the selected item, so this has to run while that item is still in the
    // list. Only the file goes; the item stays.
    const std::string path = UserFilePath(item.data);
    if (CanRead(path))
        std::remove(path.c_str());
}

bool LoadList(GuiList* list)
{
    RecordReader reader;
    if (!reader.Open(UsersFilePath()))
        return false;
    if (list != nullptr)
    {
        list->Clear();
        std::int32_t selected = 0;
        std::int32_t count = 0;
        // A file too short for both numbers leaves the list empty, and a negative count reads no
        // items.
        if (reader.ReadInt32(selected) && reader.ReadInt32(count))
        {
            // Only the records the file holds completely; the count alone bounds nothing.
            for (std::int32_t i = 0; i < count; ++i)
            {
                unsigned char name[kNameField];
                std::int32_t number = 0;
                if (!reader.ReadBytes(name, kNameField) || !reader.ReadInt32(number))
                    break;
                list->AddItem(NameOf(name), number, false);
            }
        }
        list->SetSelected(selected);
    }
    SelectCurrent(list);
    return true;
}

void SaveList(GuiList* list)
{
    if (list == nullptr)
        return;
    const std::string folder = PlayerFolder();
    std::error_code error;
    // With an error code these calls do not throw on a file system error; a folder that could not
    // be made shows up when the writer fails to open.
    if (!std::filesystem::is_directory(folder, error))
        std::filesystem::create_directories(folder, error);

    RecordWriter writer;
    if (writer.Open(UsersFilePath()))
    {
        writer.WriteInt32(list->GetSelected());
        writer.WriteInt32(list->GetCount());
        std::vector<std::int32_t> used;
        for (int i = 0; i < list->GetCount(); ++i)
        {
            ListItem item;
            list->GetItem(i, item);
            std::int32_t number = item.data;
            // Two items with one number would share one progress file. With the numbers 0, 3, 3
            // and just those two files present, the third item gets 1. When no number is free, the
            // item keeps the shared one.
            if (std::find(used.begin(), used.end(), number) != used.end())
            {
                // Where progress files are gone, a free number may be one an earlier item
                // carries; each call claims its number, so the next one moves on.
                std::int32_t fresh = FindFreeUserFile();
                while (fresh != -1 && std::find(used.begin(), used.end(), fresh) != used.end())
                    fresh = FindFreeUserFile();
                if (fresh != -1)
                {
                    list->SetItemData(i, fresh);
                    number = fresh;
                }
            }
            if (std::find(used.begin(), used.end(), number) == used.end())
                used.push_back(number);
            WriteName(writer, item.text);
            writer.WriteInt32(number);
        }
        writer.Close();
    }
    // Comes after the loop, so that a number changed there also reaches g_currentUserFile.
    SelectCurrent(list);
}

void SaveUser()
{
    if (g_currentUserFile < 0)
        return;
    RecordWriter writer;
    if (!writer.Open(UserFilePath(g_currentUserFile)))
        return;
    EngineLog(std::to_string(g_currentUserFile) + " SAVE");
    // The order and widths are the file's layout, 19 bytes before the line-end translation, and
    // LoadUser has to read them in the same way.
    writer.WriteInt32(g_level);
    writer.WriteUInt8(g_location);
    writer.WriteInt32(g_levelScore);
    writer.WriteInt32(g_totalScore);
    writer.WriteUInt8(g_warningShown);
    writer.WriteUInt8(g_expertMode);
    writer.WriteInt32(g_medalTotal);
    writer.Close();
}

bool LoadUser()
{
    if (g_currentUserFile < 0)
        return false;
    RecordReader reader;
    if (!reader.Open(UserFilePath(g_currentUserFile)))
        return false;
    if (!reader.ReadInt32(g_level))
    {
        // A file just claimed by FindFreeUserFile is empty and ends up here; the reset keeps the
        // progress of the player loaded before out of the new one.
        ResetProgress();
        return false;
    }
    // A file that ends inside a field keeps the later globals as they were.
    reader.ReadUInt8(g_location) && reader.ReadInt32(g_levelScore) && reader.ReadInt32(g_totalScore) &&
        reader.ReadUInt8(g_warningShown) && reader.ReadUInt8(g_expertMode) && reader.ReadInt32(g_medalTotal);
    return true;
}

} // namespace Profiles
