// The options record "Settings.dat": its 11 bytes, the line-end translation, short files and
// the capture of the live state.

#include "PlayerFilesFixture.h"

#include "App/Application.h"
#include "File/FileSysManager.h"
#include "Gui/CursorManager.h"
#include "Log/LogManager.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"

#include <cstring>

namespace
{

using namespace playerfiles;
namespace fs = std::filesystem;

// Checks how the options travel between memory, the file and the running game. Most tests fill a
// Settings object, save it or write raw bytes in its place, and then load into a second object
// whose fields were set beforehand, so that an unread field shows. Volumes are stored as raw float
// bits, and the two conversion helpers let a test pick and compare single bytes of them. The last
// test gathers the options from live managers instead.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The reverse of Bits. Copying the bytes avoids a pointer cast between unrelated types, which C++
// does not allow.
float FromBits(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class SettingsTest : public PlayerFilesTest
{
protected:
    void SetUp() override
    {
        PlayerFilesTest::SetUp();
        // Save does not create the folder, so without this nothing would be written.
        fs::create_directories(mFolder);
    }

    fs::path File() const { return mFolder / "Settings.dat"; }
};

TEST_F(SettingsTest, TheRecordIsStoredInElevenBytesAndReadBack)
{
    Settings saved;
    saved.mMusicVolume = 0.5f;
    saved.mSoundVolume = 0.25f;
    saved.mTips = 1;
    saved.mSystemCursor = 0;
    saved.mWindowed = 1;
    saved.Save();
    // 0.5 is 0x3F000000 and 0.25 is 0x3E800000, each stored lowest byte first: 4 + 4 + 3 single
    // bytes make 11.
    EXPECT_EQ(ReadWholeFile(File()), Le32(0x3F000000) + Le32(0x3E800000) + Byte(1) + Byte(0) + Byte(1));

    Settings loaded;
    // Both start opposite to the saved values, so a field that Load skipped would fail below.
    loaded.mTips = 0;
    loaded.mSystemCursor = 1;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.mMusicVolume, 0.5f);
    EXPECT_EQ(loaded.mSoundVolume, 0.25f);
    EXPECT_EQ(loaded.mTips, 1);
    EXPECT_EQ(loaded.mSystemCursor, 0);
    EXPECT_EQ(loaded.mWindowed, 1);
}

TEST_F(SettingsTest, LineFeedBytesOfAVolumeAreTranslatedBothWays)
{
    Settings saved;
    saved.mMusicVolume = FromBits(0x3F00000A);
    saved.mSoundVolume = FromBits(0x3F1A0D00); // 0x1A and a lone carriage return stay as they are
    saved.mTips = 0x0A;
    saved.mSystemCursor = 1;
    saved.mWindowed = 0;
    saved.Save();
    // The record has two 0x0A bytes, the lowest of the music volume and the tips value. Each
    // becomes a carriage return and a line feed, so 11 bytes grow to 13 in the file.
    EXPECT_EQ(ReadWholeFile(File()), std::string("\r\n") + '\0' + '\0' + '\x3F' + '\0' + '\x0D' + '\x1A' +
                                         '\x3F' + "\r\n" + Byte(1) + Byte(0));

    Settings loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(Bits(loaded.mMusicVolume), 0x3F00000Au);
    EXPECT_EQ(Bits(loaded.mSoundVolume), 0x3F1A0D00u);
    EXPECT_EQ(loaded.mTips, 0x0A);
    EXPECT_EQ(loaded.mSystemCursor, 1);
    EXPECT_EQ(loaded.mWindowed, 0);
}

TEST_F(SettingsTest, AShortFileFillsOnlyItsWholeFields)
{
    // Ten bytes: the window mode is missing, so it keeps the 1 set below.
    WriteWholeFile(File(), Le32(0x3F000000) + Le32(0x3E800000) + Byte(0) + Byte(0));
    Settings settings;
    settings.mSystemCursor = 1;
    settings.mWindowed = 1;
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.mMusicVolume, 0.5f);
    EXPECT_EQ(settings.mSoundVolume, 0.25f);
    EXPECT_EQ(settings.mTips, 0);
    EXPECT_EQ(settings.mSystemCursor, 0);
    EXPECT_EQ(settings.mWindowed, 1);

    // A volume cut short is not read at all.
    WriteWholeFile(File(), std::string("\x00\x00", 2));
    // Two bytes are less than the four of a volume. Load still succeeds and leaves 0.9 alone.
    Settings partial;
    partial.mMusicVolume = 0.9f;
    ASSERT_TRUE(partial.Load());
    EXPECT_EQ(partial.mMusicVolume, 0.9f);
}

TEST_F(SettingsTest, WithoutTheFileOrItsFolderNothingIsReadOrWritten)
{
    Settings settings;
    settings.mMusicVolume = 0.3f;
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.mMusicVolume, 0.3f);

    fs::remove_all(mFolder);
    settings.Save();
    EXPECT_FALSE(fs::exists(mFolder));
}

TEST_F(SettingsTest, AFailedWriteKeepsThePreviousFile)
{
    Settings first;
    first.mMusicVolume = 0.5f;
    first.Save();
    const std::string before = ReadWholeFile(File());
    ASSERT_EQ(before.size(), 11u);

    // A folder with the name of the new file makes the write fail before the old record is
    // replaced.
    fs::create_directories(mFolder / "Settings.dat.new");
    Settings second;
    second.mMusicVolume = 1.0f;
    second.Save();
    EXPECT_EQ(ReadWholeFile(File()), before);
}

// Makes the inherited window flag settable, so no real window has to change its mode.
class WindowModeApp : public Application
{
public:
    void SetWindowed(bool windowed) { mWindowed = windowed; }
};

TEST_F(SettingsTest, CaptureTakesTheLiveVolumesTipsCursorAndWindowMode)
{
    testplatform::ResetAudio();
    {
        // The managers live in an inner block, so they are gone before the audio backend is reset.
        LogManager log(0);
        FileSysManager files;
        SoundManager sound(nullptr);
        CursorManager cursor;
        WindowModeApp app;

        // Index 1 is the music volume and index 0 the sound volume, as the checks after Capture
        // show.
        sound.SetVolume(0.3f, 1);
        sound.SetVolume(0.6f, 0);
        cursor.SetSystemCursor(false);
        g_tipsEnabled = 0;
        app.SetWindowed(true);

        Settings settings;
        settings.Capture(app);
        EXPECT_EQ(settings.mMusicVolume, 0.3f);
        EXPECT_EQ(settings.mSoundVolume, 0.6f);
        EXPECT_EQ(settings.mTips, 0);
        EXPECT_EQ(settings.mSystemCursor, 0);
        EXPECT_EQ(settings.mWindowed, 1);

        // Flips the three switches, so a constant result cannot pass both captures.
        cursor.SetSystemCursor(true);
        g_tipsEnabled = 1;
        app.SetWindowed(false);
        settings.Capture(app);
        EXPECT_EQ(settings.mTips, 1);
        EXPECT_EQ(settings.mSystemCursor, 1);
        EXPECT_EQ(settings.mWindowed, 0);
    }
    testplatform::ResetAudio();
}

} // namespace
