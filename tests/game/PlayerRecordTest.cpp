// What the player-file writer and reader do with the disk: a record reaches the disk before it
// replaces the old one, a save that fails says so on standard error, and anything that is not a
// regular file reads as no file (a FIFO never makes the game wait).

#include "PlayerFilesFixture.h"

#include "PlayerRecord.h"
#include "Profiles.h"
#include "Settings.h"

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using namespace playerfiles;

// Every fsync of this program: the path it named, and whether the target record existed then.
struct SyncCall
{
    std::string path;
    bool recordExisted;
};
std::vector<SyncCall>* gSyncCalls = nullptr;
std::string gSyncRecord;

std::string PathOfDescriptor(int fd)
{
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

// Watches the program's syncs and passes them on to the kernel.
extern "C" int fsync(int fd)
{
    if (gSyncCalls != nullptr)
        gSyncCalls->push_back({PathOfDescriptor(fd), fs::exists(gSyncRecord)});
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace
{

class PlayerRecordTest : public PlayerFilesTest
{
protected:
    void SetUp() override
    {
        PlayerFilesTest::SetUp();
        fs::create_directories(mFolder);
    }

    // A FIFO at the path whose other end this test holds open with the given bytes waiting in it,
    // so that a reader that takes it neither blocks nor sees an end.
    int MakeFifo(const fs::path& path, const std::string& bytes)
    {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        return fd;
    }
};

TEST_F(PlayerRecordTest, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfterIt)
{
    const fs::path record = mFolder / "Record.dat";
    std::vector<SyncCall> calls;
    gSyncRecord = record.string();
    gSyncCalls = &calls;
    RecordWriter writer;
    const bool opened = writer.Open(record.string());
    writer.WriteInt32(7);
    const bool closed = writer.Close();
    gSyncCalls = nullptr;
    ASSERT_TRUE(opened);
    ASSERT_TRUE(closed);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(fs::path(calls[0].path), fs::canonical(mFolder) / "Record.dat.new");
    EXPECT_FALSE(calls[0].recordExisted);
    EXPECT_EQ(fs::path(calls[1].path), fs::canonical(mFolder));
    EXPECT_TRUE(calls[1].recordExisted);
    EXPECT_EQ(ReadWholeFile(record), Le32(7));
}

TEST_F(PlayerRecordTest, AFailedSaveIsToldOnStandardErrorAndReturnsFalse)
{
    // A folder that is a file: the new file cannot be made.
    const fs::path blocked = mFolder / "blocked";
    WriteWholeFile(blocked, "x");
    {
        RecordWriter writer;
        ::testing::internal::CaptureStderr();
        const bool opened = writer.Open((blocked / "Settings.dat").string());
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened);
        EXPECT_EQ(told.find((blocked / "Settings.dat").string()), 0u) << told;
        EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    }

    // A full disk (here a file size limit): the write fails and the old record stays.
    const fs::path record = mFolder / "Settings.dat";
    WriteWholeFile(record, "old");
    rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    RecordWriter writer;
    ASSERT_TRUE(writer.Open(record.string()));
    const std::string fields(1 << 16, 'a');
    writer.WriteBytes(reinterpret_cast<const unsigned char*>(fields.data()), fields.size());
    // Room for the captured line, not for the record.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    const bool closed = writer.Close();
    const std::string told = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(told.find(record.string()), 0u) << told;
    EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    EXPECT_EQ(ReadWholeFile(record), "old");
    EXPECT_FALSE(fs::exists(mFolder / "Settings.dat.new"));
}

TEST_F(PlayerRecordTest, AFifoOrAFolderReadsAsNoFile)
{
    // Whole records wait in the FIFOs, so a reader that accepted them would read them.
    const int settingsFifo = MakeFifo(mFolder / "Settings.dat", std::string(11, '\x01'));
    Settings settings;
    settings.mMusicVolume = 0.25f;
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.mMusicVolume, 0.25f);
    ::close(settingsFifo);

    const int usersFifo = MakeFifo(mFolder / "Users.dat", Le32(0) + Le32(1) + NameField("Ann") + Le32(3));
    auto list = MakeList();
    EXPECT_FALSE(Profiles::LoadList(list.get()));
    EXPECT_EQ(list->GetCount(), 0);
    ::close(usersFifo);

    fs::create_directories(mFolder / "User0.dat");
    RecordReader reader;
    EXPECT_FALSE(reader.Open((mFolder / "User0.dat").string()));
}

} // namespace
