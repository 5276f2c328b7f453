// Arbitrary bytes as the three player files ("Users.dat", a progress file and "Settings.dat"):
// each is read, written back and read again. Reading must stay inside the file whatever it
// holds, and what was read must come back unchanged from the file written from it.

#include "GameGlobals.h"
#include "Gui/GuiList.h"
#include "Profiles.h"
#include "Script/LuaScript.h"
#include "Settings.h"
#include "TestFolders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Unlike assert, this still stops the run in builds that define NDEBUG.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Binary mode keeps line-end bytes unchanged, and truncation drops the tail of a longer earlier
// file. The stream closes on return, so the bytes are written out before a reader opens the file.
void Write(const fs::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The script ends with this function, so the list outlives the Lua state whose table described it.
std::unique_ptr<GuiList> MakeList()
{
    LuaScript script;
    script.Run("List = { Name = \"Profiles_List\" }", "list");
    return std::make_unique<GuiList>(script.GetGlobal("List"), nullptr);
}

std::vector<ListItem> Items(const GuiList& list)
{
    std::vector<ListItem> items(static_cast<std::size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetItem(i, items[static_cast<std::size_t>(i)]);
    return items;
}

// A snapshot of the progress globals. The braces in Take fill the fields in declaration order, and
// a new global needs a field, an entry there and a term in the comparison, or its loss would go
// unnoticed.
struct Progress
{
    std::int32_t level, levelScore, totalScore, medals;
    std::uint8_t location, warning, expert;

    static Progress Take()
    {
        return {g_level, g_levelScore, g_totalScore, g_medalTotal, g_location, g_warningShown, g_expertMode};
    }
    bool operator==(const Progress& o) const
    {
        return level == o.level && levelScore == o.levelScore && totalScore == o.totalScore &&
               medals == o.medals && location == o.location && warning == o.warning && expert == o.expert;
    }
};

void ProfileList(const fs::path& folder, const std::uint8_t* data, std::size_t size)
{
    Write(folder / "Users.dat", data, size);
    auto list = MakeList();
    // Loading must report success for arbitrary bytes, an empty file included.
    Check(Profiles::LoadList(list.get()));
    // Each item needs at least 14 stored bytes after the 8 of the header.
    Check(static_cast<std::size_t>(list->GetCount()) <= size / 14);
    for (const ListItem& item : Items(*list))
        Check(item.text.size() <= Profiles::kNameField && item.text.find('\0') == std::string::npos);

    Profiles::SaveList(list.get());
    // Taken after the save, so the reloaded list is compared with the items as the save left them.
    const std::vector<ListItem> saved = Items(*list);
    auto again = MakeList();
    Check(Profiles::LoadList(again.get()));
    const std::vector<ListItem> loaded = Items(*again);
    Check(loaded.size() == saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
    {
        Check(loaded[i].text == saved[i].text && loaded[i].data == saved[i].data);
        // No two items may carry the same data; with three items the pairs compared are (1,0),
        // (2,0) and (2,1).
        for (std::size_t j = 0; j < i; ++j)
            Check(saved[j].data != saved[i].data);
    }
    Check(again->GetSelected() == list->GetSelected());
}

void ProgressFile(const fs::path& folder, const std::uint8_t* data, std::size_t size)
{
    // Must match the number in the file name written next, since the load and the save below take
    // no file argument.
    g_currentUserFile = 0;
    Write(folder / "User0.dat", data, size);
    // Clears what the previous input left in the globals, so the outcome depends on this file
    // alone. The first load's result is ignored: whatever the globals then hold must survive the
    // save and the second load.
    Profiles::ResetProgress();
    Profiles::LoadUser();
    const Progress read = Progress::Take();
    Profiles::SaveUser();
    // Without this reset the globals would still hold the saved values, and a load that restored
    // nothing would pass.
    Profiles::ResetProgress();
    Check(Profiles::LoadUser());
    Check(Progress::Take() == read);
}

void SettingsFile(const fs::path& folder, const std::uint8_t* data, std::size_t size)
{
    Write(folder / "Settings.dat", data, size);
    Settings read;
    Check(read.Load());
    read.Save();
    Settings again;
    // Values set before the load make a field that it leaves untouched show up as a difference: a
    // flag would stay 238.
    again.mMusicVolume = again.mSoundVolume = 0.0f;
    again.mTips = again.mSystemCursor = again.mWindowed = 0xEE;
    Check(again.Load());
    // Compares the bits, because a NaN read from the file is unequal to itself under ==, and 0.0
    // and -0.0 would count as equal.
    Check(std::memcmp(&again.mMusicVolume, &read.mMusicVolume, sizeof(float)) == 0);
    Check(std::memcmp(&again.mSoundVolume, &read.mSoundVolume, sizeof(float)) == 0);
    Check(again.mTips == read.mTips && again.mSystemCursor == read.mSystemCursor &&
          again.mWindowed == read.mWindowed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path appData = fs::current_path() / "appdata";
    const fs::path folder = appData / "Vellmora";
    std::error_code error;
    // Files saved for the previous input must not reach this one. The error code keeps a failed
    // removal from throwing, whereas the creation below does throw on failure.
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    testplatform::SetAppDataFolder(appData.string());

    // The same bytes serve as each of the three files in turn. The progress step sets its own user
    // number, so it does not depend on what the profile list left selected.
    ProfileList(folder, data, size);
    ProgressFile(folder, data, size);
    SettingsFile(folder, data, size);
    return 0;
}
