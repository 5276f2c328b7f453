// The profile list "Users.dat" and the progress files: their exact bytes, the line-end
// translation, damaged and short files, fresh profile numbers, and writes that fail.

#include "PlayerFilesFixture.h"

#include "Profiles.h"

#include <algorithm>
#include <vector>

namespace
{

using namespace playerfiles;
namespace fs = std::filesystem;

// These cases run Profiles against real files in the fixture's scratch folder. They fill a list or
// the progress globals, save, and compare the disk with bytes built by hand, or they write such
// bytes and load them. The parts meet in g_currentUserFile: saving or loading the list sets it
// from the selected row, and SaveUser and LoadUser then use it to pick the numbered progress file.
// SaveList is also what creates the player folder, so a case that saves progress without a list
// must make the folder itself. The fixture restores the globals afterwards.
class ProfilesTest : public PlayerFilesTest
{
protected:
    // The number of the progress file is not set here; each case chooses g_currentUserFile itself.
    static void SetProgress(std::int32_t level, std::uint8_t location, std::int32_t levelScore,
                            std::int32_t totalScore, std::uint8_t warning, std::uint8_t expert,
                            std::int32_t medals)
    {
        g_level = level;
        g_location = location;
        g_levelScore = levelScore;
        g_totalScore = totalScore;
        g_warningShown = warning;
        g_expertMode = expert;
        g_medalTotal = medals;
    }

    // The 19 bytes of a progress file before the translation.
    static std::string ProgressFields(std::int32_t level, std::uint8_t location, std::int32_t levelScore,
                                      std::int32_t totalScore, std::uint8_t warning, std::uint8_t expert,
                                      std::int32_t medals)
    {
        // The order is the file's own: 4 + 1 + 4 + 4 + 1 + 1 + 4 = 19 bytes. Negative values go
        // through unsigned, so -17 becomes EF FF FF FF. The result equals a stored file only if no
        // byte is 0x0A; otherwise the case has to spell out the added carriage return.
        return Le32(static_cast<std::uint32_t>(level)) + Byte(location) +
               Le32(static_cast<std::uint32_t>(levelScore)) + Le32(static_cast<std::uint32_t>(totalScore)) +
               Byte(warning) + Byte(expert) + Le32(static_cast<std::uint32_t>(medals));
    }

    static std::vector<ListItem> Items(const GuiList& list)
    {
        std::vector<ListItem> items;
        for (int i = 0; i < list.GetCount(); ++i)
        {
            ListItem item;
            list.GetItem(i, item);
            items.push_back(item);
        }
        return items;
    }

    // Every file under the application-data folder, relative to it.
    std::vector<std::string> FilesUnderAppData() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(mAppData))
            files.push_back(fs::relative(entry.path(), mAppData).generic_string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared. Folders are listed too, which is why the player folder itself appears in the
        // expected lists.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ProfilesTest, SaveListCreatesTheFolderAndWritesTheExactRecords)
{
    auto list = MakeList();
    list->AddItem("Anna", 0, false);
    list->AddItem("Bob", 1, false);
    list->SetSelected(1);
    ASSERT_FALSE(fs::exists(mFolder));

    Profiles::SaveList(list.get());

    // The header holds the selected row and the count, then come records of 10 name bytes and a
    // 4-byte number: 8 + 2 * 14 = 36.
    const std::string expected = Le32(1) + Le32(2) + NameField("Anna") + Le32(0) + NameField("Bob") + Le32(1);
    ASSERT_EQ(expected.size(), 36u);
    EXPECT_EQ(ReadWholeFile(mFolder / "Users.dat"), expected);
    // Saving also makes the selected row the current player.
    EXPECT_EQ(g_currentUserName, "Bob");
    EXPECT_EQ(g_currentUserFile, 1);
    // The new file replaced the old one and nothing else is left beside it.
    EXPECT_EQ(FilesUnderAppData(), (std::vector<std::string>{"Vellmora", "Vellmora/Users.dat"}));
}

TEST_F(ProfilesTest, LoadListGivesBackNamesNumbersAndTheSelection)
{
    auto saved = MakeList();
    saved->AddItem("Anna", 7, false);
    saved->AddItem("Maximilianus", 3, false); // 12 characters: stored as its first 10
    saved->AddItem("Cy", 12, false);
    saved->SetSelected(2);
    Profiles::SaveList(saved.get());
    // SaveList has just set both globals to the selected player, so they are spoiled here to show
    // that LoadList sets them again.
    g_currentUserName = "someone else";
    g_currentUserFile = -1;

    auto loaded = MakeList();
    // Loading replaces the rows already in the list; this one must be gone afterwards.
    loaded->AddItem("stale", 99, false);
    ASSERT_TRUE(Profiles::LoadList(loaded.get()));

    const std::vector<ListItem> items = Items(*loaded);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Anna");
    EXPECT_EQ(items[0].data, 7);
    EXPECT_EQ(items[1].text, "Maximilian");
    EXPECT_EQ(items[1].data, 3);
    EXPECT_EQ(items[2].text, "Cy");
    EXPECT_EQ(items[2].data, 12);
    EXPECT_EQ(loaded->GetSelected(), 2);
    EXPECT_EQ(g_currentUserName, "Cy");
    EXPECT_EQ(g_currentUserFile, 12);
}

TEST_F(ProfilesTest, WithoutUsersFileTheListAndThePlayerStay)
{
    auto list = MakeList();
    list->AddItem("Kept", 4, false);
    g_currentUserName = "Kept";
    g_currentUserFile = 4;

    // A missing file returns false and touches nothing, unlike a damaged file, which returns true
    // and replaces the list with what could be read.
    EXPECT_FALSE(Profiles::LoadList(list.get()));

    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSelectedItem().text, "Kept");
    EXPECT_EQ(g_currentUserName, "Kept");
    EXPECT_EQ(g_currentUserFile, 4);
}

TEST_F(ProfilesTest, LineFeedBytesAreStoredWithACarriageReturnAndReadBack)
{
    // Number 10 is a 0x0A byte; the name holds a line feed, a lone carriage return and 0x1A.
    const std::string name = std::string("a\nb\rc") + '\x1A' + "d";
    auto list = MakeList();
    list->AddItem(name, 10, false);
    Profiles::SaveList(list.get());

    // The 7 name bytes are padded with three zeros, and number 10 is 0A 00 00 00. Each of the two
    // line feeds gains a carriage return, so 22 bytes of fields become 24 on disk; the lone
    // carriage return gains nothing. 0x1A is kept apart from "d" because d is a hex digit and
    // would be taken into the escape.
    const std::string stored = Le32(0) + Le32(1) + std::string("a\r\nb\rc") + '\x1A' + "d" +
                               std::string(3, '\0') + "\r\n" + std::string(3, '\0');
    EXPECT_EQ(ReadWholeFile(mFolder / "Users.dat"), stored);

    auto loaded = MakeList();
    ASSERT_TRUE(Profiles::LoadList(loaded.get()));
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetSelectedItem().text, name);
    EXPECT_EQ(loaded->GetSelectedItem().data, 10);
}

TEST_F(ProfilesTest, DamagedUsersFilesGiveOnlyTheWholeRecords)
{
    const std::string record = NameField("Anna") + Le32(5);
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        int selected;
    };
    // The count in the header is only an upper limit: reading stops at the first record that is
    // not whole, so 0x7FFFFFFF with one full record gives one name. A name of exactly 10
    // characters has no terminating zero and must end at the field's edge. A selection outside the
    // rows read falls back to row 0.
    const std::vector<Case> cases = {
        {"empty file", "", {}, 0},
        {"header cut short", Le32(0) + std::string(2, '\0'), {}, 0},
        {"count larger than the records", Le32(0) + Le32(0x7FFFFFFF) + record + NameField("Bo"), {"Anna"}, 0},
        {"negative count", Le32(0) + Le32(0xFFFFFFFF) + record, {}, 0},
        {"selection out of range", Le32(9) + Le32(2) + record + NameField("Bo") + Le32(6), {"Anna", "Bo"}, 0},
        {"negative selection",
         Le32(0xFFFFFFFF) + Le32(2) + record + NameField("Bo") + Le32(6),
         {"Anna", "Bo"},
         0},
        {"name without its terminating 0", Le32(0) + Le32(1) + "ABCDEFGHIJ" + Le32(5), {"ABCDEFGHIJ"}, 0},
        {"record cut inside the number", Le32(1) + Le32(2) + record + NameField("Bo") + "\x06", {"Anna"}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteWholeFile(mFolder / "Users.dat", c.bytes);
        auto list = MakeList();
        // A file that exists counts as loaded even when it is empty or holds no whole record.
        ASSERT_TRUE(Profiles::LoadList(list.get()));
        std::vector<std::string> names;
        for (const ListItem& item : Items(*list))
            names.push_back(item.text);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(list->GetSelected(), c.selected);
    }
}

TEST_F(ProfilesTest, SavingGivesAFreshNumberToAProfileThatSharesAProgressFile)
{
    // Progress files 0 and 1 exist, which makes 2 the lowest number a fresh profile can get.
    for (int n = 0; n < 2; ++n)
        WriteWholeFile(UserFile(n), "");
    auto list = MakeList();
    list->AddItem("First", 1, false);
    list->AddItem("Second", 1, false);
    list->AddItem("Third", 0, false);
    Profiles::SaveList(list.get());

    const std::vector<ListItem> items = Items(*list);
    ASSERT_EQ(items.size(), 3u);
    // The first row with a number keeps it and a later row with the same number is moved, here
    // from 1 to 2. The change is made in the list as well as in the file.
    EXPECT_EQ(items[0].data, 1);
    EXPECT_EQ(items[1].data, 2);
    EXPECT_EQ(items[2].data, 0);
    // The fresh number is claimed on disk at once by creating its progress file.
    EXPECT_TRUE(fs::exists(UserFile(2)));
    EXPECT_EQ(ReadWholeFile(mFolder / "Users.dat"), Le32(0) + Le32(3) + NameField("First") + Le32(1) +
                                                        NameField("Second") + Le32(2) + NameField("Third") +
                                                        Le32(0));
}

TEST_F(ProfilesTest, NoTwoStoredProfilesShareANumberEvenWhenTheirFilesAreGone)
{
    // None of these progress files exists: a free number can be the one an earlier profile
    // carries, and a fresh number the one a later profile carries.
    auto list = MakeList();
    list->AddItem("A", 0, false);
    list->AddItem("B", 0, false);
    list->AddItem("C", 1, false);
    list->AddItem("D", 1, false);
    // With no files on disk, 0 looks free when B needs a number although A has it, and 1 looks
    // free although C carries it further down. The search therefore has to respect the rows before
    // and after as well as the files.
    Profiles::SaveList(list.get());

    std::vector<std::int32_t> numbers;
    for (const ListItem& item : Items(*list))
        numbers.push_back(item.data);
    EXPECT_EQ(numbers[0], 0);
    // adjacent_find sees only equal neighbours, so it needs sorted input. The copy leaves numbers
    // in row order for the comparison with the loaded list.
    std::vector<std::int32_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "numbers shared";

    auto loaded = MakeList();
    ASSERT_TRUE(Profiles::LoadList(loaded.get()));
    std::vector<std::int32_t> stored;
    for (const ListItem& item : Items(*loaded))
        stored.push_back(item.data);
    // The file must hold the numbers as they stand after the change, or the list and the disk
    // would name different progress files.
    EXPECT_EQ(stored, numbers);
}

TEST_F(ProfilesTest, FreeNumbersAreClaimedAndDeletedOnesComeBack)
{
    for (int n = 0; n < 5; ++n)
        WriteWholeFile(UserFile(n), "x");

    // Finding a number also claims it: an empty file is created, so the next call gives 6 and not
    // 5 again.
    EXPECT_EQ(Profiles::FindFreeUserFile(), 5);
    ASSERT_TRUE(fs::exists(UserFile(5)));
    EXPECT_EQ(fs::file_size(UserFile(5)), 0u);
    EXPECT_EQ(Profiles::FindFreeUserFile(), 6);

    auto list = MakeList();
    list->AddItem("Zero", 0, false);
    list->AddItem("Two", 2, false);
    list->SetSelected(1);
    // The file is chosen by the number in the selected row, here 2, and the row itself stays in
    // the list.
    Profiles::DeleteUserFile(list.get());
    EXPECT_FALSE(fs::exists(UserFile(2)));
    EXPECT_TRUE(fs::exists(UserFile(0)));
    // Deleting again finds no file and changes nothing.
    Profiles::DeleteUserFile(list.get());
    // The search takes the lowest gap, so the deleted 2 comes back before 7 would be used, and its
    // file is created again.
    EXPECT_EQ(Profiles::FindFreeUserFile(), 2);

    // Without a selected item nothing is deleted.
    auto empty = MakeList();
    Profiles::DeleteUserFile(empty.get());
    Profiles::DeleteUserFile(nullptr);
    // All seven files exist at the end: 0, 1, 3 and 4 from the start, 5 and 6 claimed, and 2
    // claimed again after its deletion.
    for (int n = 0; n < 7; ++n)
        EXPECT_TRUE(fs::exists(UserFile(n))) << n;
}

TEST_F(ProfilesTest, ProgressIsStoredInItsExactLayoutAndReadBack)
{
    // SaveUser does not create the folder, and no list is saved in this case.
    fs::create_directories(mFolder);
    struct Case
    {
        const char* what;
        std::int32_t totalScore;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"plain values", 1234567, ProgressFields(3, 4, -17, 1234567, 1, 0, 9)},
        // A total of 10 is a 0x0A byte: a carriage return goes before it, 20 bytes in all.
        {"line feed in a field", 10,
         Le32(3) + Byte(4) + Le32(static_cast<std::uint32_t>(-17)) + "\r\n" + std::string(3, '\0') + Byte(1) +
             Byte(0) + Le32(9)},
        // 0x1A is plain data: the fields after it are read too.
        {"0x1A in a field", 26, ProgressFields(3, 4, -17, 26, 1, 0, 9)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_currentUserFile = 42;
        SetProgress(3, 4, -17, c.totalScore, 1, 0, 9);
        Profiles::SaveUser();
        EXPECT_EQ(ReadWholeFile(UserFile(42)), c.stored);

        // Each of the seven values differs from the one saved, so a field that the load skipped
        // would show.
        SetProgress(0, 1, 0, 0, 0, 1, 0);
        ASSERT_TRUE(Profiles::LoadUser());
        EXPECT_EQ(g_level, 3);
        EXPECT_EQ(g_location, 4);
        EXPECT_EQ(g_levelScore, -17);
        EXPECT_EQ(g_totalScore, c.totalScore);
        EXPECT_EQ(g_warningShown, 1);
        EXPECT_EQ(g_expertMode, 0);
        EXPECT_EQ(g_medalTotal, 9);
    }
    // The last case stores 19 bytes where the one before it stored 20, so a save must replace the
    // file and leave no old byte at its end.
    EXPECT_EQ(ReadWholeFile(UserFile(42)).size(), 19u);
}

TEST_F(ProfilesTest, AShortProgressFileFillsOnlyItsWholeFields)
{
    // None of these values contains a 0x0A byte, so offsets in the string are offsets in the file.
    // The fields end at 4, 5, 9, 13, 14, 15 and 19; lengths 3, 8 and 18 cut an integer one byte
    // short, and that integer counts as absent.
    const std::string full = ProgressFields(6, 3, 500, 8000, 1, 1, 21);
    struct Case
    {
        std::size_t length;
        bool loaded;
        std::int32_t level;
        std::uint8_t location;
        std::int32_t levelScore;
        std::int32_t totalScore;
        std::uint8_t warning;
        std::uint8_t expert;
        std::int32_t medals;
    };
    // Before each load the globals hold (9, 5, 77, 88, 0, 0, 99); a load that cannot read the
    // level resets them to the start of a game.
    const std::vector<Case> cases = {
        {0, false, 0, 1, 0, 0, 0, 0, 0},       {3, false, 0, 1, 0, 0, 0, 0, 0},
        {4, true, 6, 5, 77, 88, 0, 0, 99},     {5, true, 6, 3, 77, 88, 0, 0, 99},
        {8, true, 6, 3, 77, 88, 0, 0, 99},     {9, true, 6, 3, 500, 88, 0, 0, 99},
        {13, true, 6, 3, 500, 8000, 0, 0, 99}, {14, true, 6, 3, 500, 8000, 1, 0, 99},
        {15, true, 6, 3, 500, 8000, 1, 1, 99}, {18, true, 6, 3, 500, 8000, 1, 1, 99},
        {19, true, 6, 3, 500, 8000, 1, 1, 21},
    };
    g_currentUserFile = 3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        WriteWholeFile(UserFile(3), full.substr(0, c.length));
        // The globals are set again for each length, because values left by the previous load
        // would look like fields read from the shorter file.
        SetProgress(9, 5, 77, 88, 0, 0, 99);
        EXPECT_EQ(Profiles::LoadUser(), c.loaded);
        EXPECT_EQ(g_level, c.level);
        EXPECT_EQ(g_location, c.location);
        EXPECT_EQ(g_levelScore, c.levelScore);
        EXPECT_EQ(g_totalScore, c.totalScore);
        EXPECT_EQ(g_warningShown, c.warning);
        EXPECT_EQ(g_expertMode, c.expert);
        EXPECT_EQ(g_medalTotal, c.medals);
    }
}

TEST_F(ProfilesTest, WithoutANumberOrAFileProgressIsNeitherSavedNorLoaded)
{
    fs::create_directories(mFolder);
    SetProgress(2, 2, 2, 2, 1, 1, 2);

    // Number -1 means that no profile is chosen. The folder exists here, so the missing file below
    // shows that the number alone stopped the save.
    g_currentUserFile = -1;
    Profiles::SaveUser();
    EXPECT_FALSE(Profiles::LoadUser());
    g_currentUserFile = 8; // no such file
    EXPECT_FALSE(Profiles::LoadUser());

    // A file that cannot be opened leaves the progress as it is; only one too short for the level
    // resets it.
    EXPECT_EQ(g_level, 2);
    EXPECT_EQ(g_location, 2);
    EXPECT_EQ(g_medalTotal, 2);
    EXPECT_EQ(FilesUnderAppData(), std::vector<std::string>{"Vellmora"});
}

TEST_F(ProfilesTest, BeforeTheFirstProfileIsSavedThereIsNoFolderToSaveInto)
{
    // The number is valid here, so it is the missing folder that keeps SaveUser from writing.
    g_currentUserFile = 0;
    Profiles::SaveUser();
    // The number is still returned, but its file cannot be created without the folder, so nothing
    // is claimed.
    EXPECT_EQ(Profiles::FindFreeUserFile(), 0);
    EXPECT_TRUE(FilesUnderAppData().empty());
}

TEST_F(ProfilesTest, ResetProgressGivesTheStartOfAGame)
{
    // All values differ from the starting ones. The location starts at 1, not 0, and a load that
    // cannot read the level gives the same state.
    SetProgress(8, 4, 10, 20, 1, 1, 30);
    Profiles::ResetProgress();
    EXPECT_EQ(g_level, 0);
    EXPECT_EQ(g_location, 1);
    EXPECT_EQ(g_levelScore, 0);
    EXPECT_EQ(g_totalScore, 0);
    EXPECT_EQ(g_warningShown, 0);
    EXPECT_EQ(g_expertMode, 0);
    EXPECT_EQ(g_medalTotal, 0);
}

TEST_F(ProfilesTest, NamesNeverChooseAPath)
{
    auto list = MakeList();
    list->AddItem("../../x", 0, false);
    list->AddItem("/tmp/y", 1, false);
    list->AddItem("User5.dat", 2, false);
    list->SetSelected(2);
    Profiles::SaveList(list.get());
    // SaveList has made number 2 current, so this writes User2.dat although the selected name is
    // "User5.dat". The delete that follows takes the same number from the row, which leaves only
    // the list file.
    Profiles::SaveUser();
    Profiles::DeleteUserFile(list.get());

    EXPECT_EQ(g_currentUserName, "User5.dat");
    EXPECT_EQ(FilesUnderAppData(), (std::vector<std::string>{"Vellmora", "Vellmora/Users.dat"}));
    auto loaded = MakeList();
    ASSERT_TRUE(Profiles::LoadList(loaded.get()));
    EXPECT_EQ(loaded->GetCount(), 3);
}

TEST_F(ProfilesTest, AFailedWriteKeepsThePreviousFiles)
{
    auto list = MakeList();
    list->AddItem("Anna", 0, false);
    Profiles::SaveList(list.get());
    g_currentUserFile = 0;
    SetProgress(4, 2, 1, 2, 0, 0, 3);
    Profiles::SaveUser();
    // The bytes are kept from a save that worked, to be compared after the saves that cannot.
    const std::string users = ReadWholeFile(mFolder / "Users.dat");
    const std::string progress = ReadWholeFile(UserFile(0));

    // Where the new files would be made there is a folder: neither can be written.
    fs::create_directories(mFolder / "Users.dat.new");
    // A save goes to a file with ".new" added to its name, which then replaces the old one. A
    // folder of that name stops it at the first step, before the old file is touched.
    fs::create_directories(mFolder / "User0.dat.new");
    list->AddItem("Bob", 1, false);
    Profiles::SaveList(list.get());
    SetProgress(9, 5, 9, 9, 1, 1, 9);
    Profiles::SaveUser();

    EXPECT_EQ(ReadWholeFile(mFolder / "Users.dat"), users);
    EXPECT_EQ(ReadWholeFile(UserFile(0)), progress);
}

TEST_F(ProfilesTest, WithoutAnApplicationDataFolderTheWorkingFolderHoldsThePlayerFiles)
{
    // This takes away the folder set up by the fixture and has to come before the first save, so
    // that the path falls back to the working folder.
    testplatform::ResetFolders();
    const fs::path local = TestScratchFolder() / "Vellmora";
    fs::remove_all(local);

    auto list = MakeList();
    list->AddItem("Anna", 0, false);
    Profiles::SaveList(list.get());

    EXPECT_EQ(ReadWholeFile(local / "Users.dat"), Le32(0) + Le32(1) + NameField("Anna") + Le32(0));
    // The fixture empties only its own application-data folder, so this case removes the local one
    // itself, before the save and after it.
    fs::remove_all(local);
}

} // namespace
