/*
 * Checks file lookup, directory listing and the file buffer against real files that each test
 * writes into its own folder. Most lookups go through the fixture's manager and come back as text,
 * so one string comparison shows both whether a file was found and which copy won. Problems are
 * observed through the report list, which tests compare with exact texts or require to be empty.
 * The tests of the buffer alone use no folder or manager.
 */
#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "File/FileSysManager.h"
#include "FolderFixture.h"
#include "ReportText.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Takes the length from GetSize, not from the terminator, so contents with zero bytes inside
// compare in full.
std::string Text(const FileData& data)
{
    return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetSize());
}

// Each test starts the manager in a folder of its own, as the program starts in its folder.
class FileSysTest : public FolderFixture
{
protected:
    void Write(const std::string& name, const std::string& bytes) { WriteWholeFile(mFolder / name, bytes); }

    // Turns a miss into a marker text, so no test file may hold that text itself.
    std::string Find(const std::string& name)
    {
        FileData data;
        if (!mFiles->FindFileData(name, data, "rb"))
            return "<not found>";
        return Text(data);
    }
};

TEST_F(FileSysTest, SearchesFoldersInOrderThenTheBareName)
{
    // Each text names the place it was written to, so the result tells which candidate won.
    Write("media/both.txt", "from media");
    Write("fsdata/both.txt", "from fsdata");
    Write("fsdata/second.txt", "only fsdata");
    Write("both.txt", "bare both");
    Write("bare.txt", "bare only");
    Write("media/sub/deep.txt", "deep");
    mFiles->AddPath("media");
    mFiles->AddPath("fsdata");

    // both.txt exists in three places and the folder added first wins. media/sub/deep.txt is in
    // neither search folder under that name, so it is found only as the bare name.
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"both.txt", "from media"}, {"second.txt", "only fsdata"},  {"bare.txt", "bare only"},
        {"sub/deep.txt", "deep"},   {"media/sub/deep.txt", "deep"}, {"missing.txt", "<not found>"},
        {"", "<not found>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.name), c.text) << c.name;
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(FileSysTest, MissingFileLeavesTheOutputAsItWas)
{
    FileData data;
    // Earlier contents are needed here: they would show a failed lookup that freed or overwrote
    // the buffer.
    data.Allocate(3, "abc");
    EXPECT_FALSE(mFiles->FindFileData("nothing.here", data, "rb"));
    EXPECT_EQ(Text(data), "abc");
}

TEST_F(FileSysTest, AddPathKeepsOneOfEachExactStringAndSkipsEmptyNames)
{
    mFiles->AddPath("media");
    mFiles->AddPath("fsdata");
    mFiles->AddPath("media");
    mFiles->AddPath("Media");
    mFiles->AddPath("");
    // Five calls leave three entries in order of first addition. "Media" stays because the
    // comparison respects case.
    const std::vector<std::string> expected = {"media", "fsdata", "Media"};
    EXPECT_EQ(mFiles->GetPaths(), expected);
}

TEST_F(FileSysTest, FoundTextIsFollowedByAZeroByte)
{
    Write("media/notrail.lua", "A = 1");
    // The explicit length 5 keeps the inner zeros; without it the string would end after "a".
    Write("media/binary.bin", std::string("a\0b\0c", 5));
    mFiles->AddPath("media");

    FileData text;
    ASSERT_TRUE(mFiles->FindFileData("notrail.lua", text, "rb"));
    EXPECT_EQ(text.GetSize(), 5u);
    EXPECT_STREQ(reinterpret_cast<const char*>(text.GetData()), "A = 1");

    FileData binary;
    ASSERT_TRUE(mFiles->FindFileData("binary.bin", binary, "rb"));
    EXPECT_EQ(Text(binary), std::string("a\0b\0c", 5));
    // Index 5 is one past the reported size, so this read relies on the extra terminator byte.
    EXPECT_EQ(binary.GetData()[5], 0);
}

TEST_F(FileSysTest, FoldersAndDevicesAreNotFiles)
{
    // A folder bearing the wanted name sits in the first search path, so the search has to pass
    // over it and go on to fsdata.
    fs::create_directories(mFolder / "media/looks_like.txt");
    Write("fsdata/looks_like.txt", "the real file");
    fs::create_directories(mFolder / "only_folder.lua");
    mFiles->AddPath("media");
    mFiles->AddPath("fsdata");
    EXPECT_EQ(Find("looks_like.txt"), "the real file");
    EXPECT_EQ(Find("only_folder.lua"), "<not found>");
    EXPECT_EQ(Find("/dev/null"), "<not found>");
    // Reading this device never reaches an end, so it has to be turned down before its contents
    // are read.
    EXPECT_EQ(Find("/dev/zero"), "<not found>");
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(FileSysTest, NamesMatchStoredFilesOfAnyCase)
{
    // Where case matters on disk, this makes a folder Media beside the media of the next line. The
    // button must then be found although a folder spelled exactly like the search path exists
    // without it.
    Write("Media/Sprites/Button.SPR", "button");
    Write("media/exact.txt", "exact");
    mFiles->AddPath("media");
    EXPECT_EQ(Find("sprites/button.spr"), "button");
    EXPECT_EQ(Find("media/sprites/button.spr"), "button");
    EXPECT_EQ(Find("EXACT.TXT"), "exact");
    EXPECT_EQ(Find("sprites/button.sp"), "<not found>");
}

TEST_F(FileSysTest, EmptyFileIsReportedTwiceAndReadsAsEmptyText)
{
    Write("media/empty.lua", "");
    mFiles->AddPath("media");
    FileData data;
    // An empty file counts as found: the size is 0, but the buffer still holds its terminator.
    ASSERT_TRUE(mFiles->FindFileData("empty.lua", data, "rb"));
    EXPECT_EQ(data.GetSize(), 0u);
    ASSERT_NE(data.GetData(), nullptr);
    EXPECT_EQ(data.GetData()[0], 0);
    const auto& reports = testplatform::Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(ReportDescription(reports[0]), "Problem getting file size: media/empty.lua");
    EXPECT_EQ(ReportDescription(reports[1]), "size==0");
}

TEST_F(FileSysTest, SearchIsRelativeToTheStartUpFolder)
{
    Write("media/a.txt", "start-up");
    WriteWholeFile(TestScratchFolder() / "media/a.txt", "elsewhere");
    mFiles->AddPath("media");
    // Both folders hold media/a.txt, so the text found shows which one the relative search path
    // was resolved against.
    fs::current_path(TestScratchFolder());
    EXPECT_EQ(Find("a.txt"), "start-up");
    // The lookup itself moves the process back to the start-up folder and leaves it there.
    EXPECT_EQ(fs::current_path(), mFolder);
    EXPECT_EQ(mFiles->GetWorkDir(), mFolder.string());
}

TEST_F(FileSysTest, LostStartUpFolderIsReported)
{
    // Step out first, since some systems refuse to delete the current folder.
    fs::current_path(TestScratchFolder());
    fs::remove_all(mFolder);
    EXPECT_EQ(Find("a.txt"), "<not found>");
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(ReportDescription(testplatform::Reports()[0]),
              "Cannot open requested directory (FileSysManager::FindFileData)");
}

TEST_F(FileSysTest, GetSingletonWithoutManagerIsReported)
{
    EXPECT_EQ(FileSysManager::GetSingleton(), mFiles.get());
    // Destroying the manager clears the singleton, so the next call gives null and adds one
    // report.
    mFiles.reset();
    EXPECT_EQ(FileSysManager::GetSingleton(), nullptr);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(ReportDescription(testplatform::Reports()[0]), "FileSysManager::mSingleton==NULL");
}

TEST_F(FileSysTest, DirectoryListingMapsLowerCasedNamesToTheFirstFolder)
{
    Write("one/Shared.TXT", "1");
    Write("one/only_one.txt", "1");
    Write("two/shared.txt", "2");
    fs::create_directories(mFolder / "two/subfolder");
    FileSysLocal local;
    EXPECT_EQ(local.GetName(), "FileSysLocal");
    local.DirGetFiles("one");
    local.DirGetFiles("two");
    // The path carries the lower-cased name, not the stored spelling Shared.TXT, and the later
    // folder two does not replace the entry.
    EXPECT_EQ(local.GetFilePath("shared.txt"), "one/shared.txt");
    EXPECT_EQ(local.GetFilePath("only_one.txt"), "one/only_one.txt");
    EXPECT_EQ(local.GetFilePath("subfolder"), "");
    // The argument is not lower-cased, so callers must pass a lower-case name.
    EXPECT_EQ(local.GetFilePath("Shared.TXT"), "");
    EXPECT_TRUE(testplatform::Reports().empty());

    local.DirGetFiles("three");
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(ReportDescription(testplatform::Reports()[0]),
              "Cannot open requested directory: three (FileSysLocal::DirGetFiles)");
}

TEST(FileDataTest, AllocateCopiesAndTerminates)
{
    // No fixture runs here, so reports left by earlier tests must be dropped before counting.
    testplatform::ClearReports();
    FileData data;
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    unsigned char* bytes = data.Allocate(4, "wxyz");
    EXPECT_EQ(bytes, data.GetData());
    EXPECT_EQ(data.GetSize(), 4u);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "wxyz");

    // Without a source the buffer is zeroed, terminator included.
    data.Allocate(3, nullptr);
    // Four bytes are compared for a size of 3: the contents and the terminator.
    EXPECT_EQ(std::memcmp(data.GetData(), "\0\0\0\0", 4), 0);
    EXPECT_TRUE(testplatform::Reports().empty());

    // A zero size is reported, yet still yields a buffer with a terminator.
    data.Allocate(0, nullptr);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(ReportDescription(testplatform::Reports()[0]), "size==0");
    ASSERT_NE(data.GetData(), nullptr);
    EXPECT_EQ(data.GetData()[0], 0);
}

TEST(FileDataTest, ReadStopsAtTheEndAndAfterFree)
{
    FileData data;
    char out[8] = {};
    EXPECT_EQ(data.Read(out, 4), 0u);
    data.Allocate(6, "abcdef");
    EXPECT_EQ(data.Read(out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), "abcd");
    // Six bytes read in fours give 4, then 2, then 0: a short count marks the end.
    EXPECT_EQ(data.Read(out, 4), 2u);
    EXPECT_EQ(std::string(out, 2), "ef");
    EXPECT_EQ(data.Read(out, 4), 0u);

    // The read position stood at 6; a new allocation has to set it back to 0, or nothing would be
    // read.
    data.Allocate(2, "gh");
    EXPECT_EQ(data.Read(out, 8), 2u);
    EXPECT_EQ(std::string(out, 2), "gh");

    data.Allocate(3, "ijk");
    data.Free();
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_EQ(data.Read(out, 3), 0u);
}

TEST(FileDataTest, MovingHandsTheBufferOver)
{
    FileData a;
    a.Allocate(3, "xyz");
    char first = 0;
    // Moves the read position to 1, so the test can tell whether the position travels with the
    // buffer.
    a.Read(&first, 1);
    FileData b(std::move(a));
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(b.GetSize(), 3u);
    char rest[2] = {};
    // Asks for 5 bytes but only 2 remain after the "x" already read, which is why the two-byte
    // array is enough.
    EXPECT_EQ(b.Read(rest, 5), 2u);
    EXPECT_EQ(std::string(rest, 2), "yz");

    FileData c;
    c.Allocate(1, "q");
    // The target already owns a buffer, so this covers replacing contents, unlike the move
    // construction above.
    c = std::move(b);
    EXPECT_EQ(Text(c), "xyz");
    EXPECT_EQ(b.GetData(), nullptr);
}

} // namespace
