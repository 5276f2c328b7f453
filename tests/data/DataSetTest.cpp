// The built data set (run/media, run/fsdata) against the rules the code relies on, read the way
// the program reads it: files through the engine's file search, scripts through its script
// reader, pictures through the texture manager, sounds through the Ogg reader and the sound
// manager, fonts through the font manager, the cursor through the cursor manager and levels
// through the game's level reader, all on the test backend.

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "BuiltData.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "GameGlobals.h"
#include "GoalPanel.h"
#include "Gui/CursorManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Level.h"
#include "LevelPanel.h"
#include "Log/LogManager.h"
#include "PlayField.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Sound/OggReader.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

// The rules the level compiler keeps, checked again on what the build made.
#include "../../tools/levelc/LevelRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <jpeglib.h>

// The tests read the built files at two levels and compare them: raw bytes and Lua tables on one
// side, and what the engine's managers make of the same files on the other. The DataSet fixture
// brings up the managers and search folders, which the helpers that look files up by name rely on,
// so those work only inside a running test. The Lua helpers act on the value at the top of the
// script's stack, so each push needs its pop before the next lookup. When a test ends, the fixture
// also fails it if a reader reported a failure along the way.
extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace fs = std::filesystem;

namespace
{

// These paths are built before main runs. That works because Run() keeps its path in a
// function-local static, which is made on the first call, whatever order the namespace-scope
// objects are initialised in.
const fs::path kMedia = builtdata::Run() / "media";
const fs::path kFsdata = builtdata::Run() / "fsdata";

// Matches on the extension with its dot and in exact case, so "cursor.lua" counts and "cursor.LUA"
// does not. A new kind of Lua data file must be added to the set, or the tests that walk over all
// scripts pass it by.
bool IsLuaFile(const fs::path& p)
{
    static const std::set<std::string> kinds = {".cfg", ".audio", ".lua", ".gui", ".fnt", ".particle"};
    return kinds.count(p.extension().string()) > 0;
}

// Lists the regular files directly in the folder, without going into subfolders. A missing folder
// gives an empty list instead of an exception, so a test that needs files has to assert that the
// list is not empty; otherwise its loop would pass without checking anything.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::function<bool(const fs::path&)>& keep)
{
    std::vector<fs::path> out;
    if (!fs::is_directory(folder))
        return out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && keep(entry.path()))
            out.push_back(entry.path());
    // The directory iterator gives files in an unspecified order; sorting keeps the order of
    // checks and failure messages the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The file as the engine's search finds it (media, then fsdata), or an empty path.
fs::path Find(const std::string& name)
{
    FileData data;
    if (!FileSysManager::GetSingleton()->FindFileData(name, data, "rb"))
        return {};
    // Only whether the file was found matters here, so the data is released at once and the path
    // is worked out separately below.
    data.Free();
    for (const fs::path& folder : {kMedia, kFsdata})
    {
        if (fs::is_regular_file(folder / name))
            return folder / name;
    }
    // The engine found the file but it is in neither data folder. Returning the bare name keeps
    // the result non-empty, so that an empty path still means "not found" to the callers.
    return fs::path(name);
}

// A data script loaded through the engine's reader, by file name through the search folders.
class Script
{
public:
    // Drops the folder of the path and loads by file name alone, so the search order decides which
    // file is read: with a file of the same name in both folders, the path given here does not
    // choose between them. A failed load does not throw; it is kept as text, and the tests compare
    // Error() with "".
    explicit Script(const fs::path& path)
    {
        int status = mScript.Load(path.filename().string(), false);
        if (status == LuaScript::kNotFound)
            mError = "not found";
        else if (status != LuaScript::kLoaded)
            mError = lua_isstring(L(), -1) ? lua_tostring(L(), -1) : "script error";
    }

    const std::string& Error() const { return mError; }
    lua_State* L() const { return mScript.GetState(); }

    // Pushes the global; the caller pops it.
    int Global(const char* name) const
    {
        // A global that does not exist pushes nil and gives LUA_TNIL, so there is one value to pop
        // whatever the result.
        lua_getglobal(L(), name);
        return lua_type(L(), -1);
    }

private:
    LuaScript mScript;
    std::string mError;
};

// Numbers of a positional table at the top of the stack; empty when an element is not a number.
std::vector<double> Numbers(lua_State* L, int count)
{
    std::vector<double> v;
    if (!lua_istable(L, -1))
        return v;
    for (int i = 1; i <= count; ++i)
    {
        lua_rawgeti(L, -1, i);
        // The type is compared exactly because lua_isnumber would also accept a string such as
        // "12".
        if (lua_type(L, -1) == LUA_TNUMBER)
            v.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    // One bad element spoils the whole result: {0, 0, 32, "x"} read with a count of 4 collects
    // three numbers and comes back empty. Callers therefore check the size before they index.
    // Elements past the count are not looked at, so a longer table still passes.
    if (static_cast<int>(v.size()) != count)
        v.clear();
    return v;
}

// Field of the table at the top of the stack, pushed.
int Field(lua_State* L, const char* key)
{
    // Reads from the table at -1 and then covers it with the value. The caller pops once before
    // asking for the next field, even when the field is missing, since nil is pushed then.
    lua_getfield(L, -1, key);
    return lua_type(L, -1);
}

// True for a table whose keys are just 1 to n. It walks all entries and compares their number with
// the length Lua reports: {10, 20} has two of two and passes, {10, x = 1} fails on its string key,
// and a list with a gap has fewer entries than its length or a shorter length than its entries. An
// empty table passes. The table is left on the stack.
bool IsPositional(lua_State* L)
{
    size_t n = lua_objlen(L, -1);
    size_t count = 0;
    bool ok = true;
    lua_pushnil(L);
    while (lua_next(L, -2))
    {
        ++count;
        if (lua_type(L, -2) != LUA_TNUMBER)
            ok = false;
        // Pops the value and leaves the key, which lua_next needs to find the next entry.
        lua_pop(L, 1);
    }
    return ok && count == n;
}

// Calls visit(key, value index) for every entry of every table reachable from the globals the
// script defined (not those of the base library).
void WalkGlobals(const Script& script, const std::function<void(const std::string& where, lua_State*)>& visit)
{
    lua_State* L = script.L();
    // The names a fresh script state already holds, gathered once and shared by later calls. They
    // are copied into strings because the state they come from is gone when the lambda returns. A
    // data script that assigns to one of these names is not walked for that global.
    static const std::set<std::string> base = []
    {
        std::set<std::string> names;
        LuaScript empty;
        lua_State* fresh = empty.GetState();
        lua_pushnil(fresh);
        // The globals table is reached through a pseudo-index, so it takes no stack slot and the
        // index stays right while keys and values are pushed.
        while (lua_next(fresh, LUA_GLOBALSINDEX))
        {
            if (lua_type(fresh, -2) == LUA_TSTRING)
                names.insert(lua_tostring(fresh, -2));
            lua_pop(fresh, 1);
        }
        return names;
    }();
    std::function<void(const std::string&, int)> walk = [&](const std::string& where, int depth)
    {
        visit(where, L);
        // The depth limit ends the walk for a table that contains itself, which would otherwise
        // recurse without end. The visit comes before this test, so plain values and the deepest
        // tables are still seen.
        if (!lua_istable(L, -1) || depth > 32)
            return;
        lua_pushnil(L);
        while (lua_next(L, -2))
        {
            // The key's type is tested before it is turned into text: lua_tostring would change a
            // number key to a string in place, and lua_next would then lose its position. The path
            // grows with dots, so the field Image of the second entry of a global list reads as
            // "list.2.Image".
            std::string key = lua_type(L, -2) == LUA_TNUMBER
                                  ? std::to_string(static_cast<long>(lua_tonumber(L, -2)))
                                  : (lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "?");
            walk(where + "." + key, depth + 1);
            lua_pop(L, 1);
        }
    };
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX))
    {
        if (lua_type(L, -2) == LUA_TSTRING && !base.count(lua_tostring(L, -2)))
            walk(lua_tostring(L, -2), 0);
        lua_pop(L, 1);
    }
}

// A size of 0 by 0 stands for a picture whose header could not be read; tests that need a real
// picture check that the width is above 0.
struct ImageSize
{
    int width = 0, height = 0;
};

// Width and height from a PNG's header chunk.
ImageSize PngSize(const fs::path& path)
{
    std::string bytes = ReadWholeFile(path);
    // Tests the length first because the lines below read up to byte 23. The letters PNG follow
    // the first signature byte, and IHDR must be the first chunk, which puts the width at 16 and
    // the height at 20.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    auto be = [&](size_t at)
    {
        // PNG stores its numbers with the high byte first: the bytes 00 00 03 20 give 3 * 256 + 32
        // = 800. The casts to unsigned char keep bytes from 0x80 up from turning negative and
        // spoiling the sum.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Has libjpeg read only the header, so no pixels are decoded. Data that does not start with the
// two bytes FF D8 is turned away before the library sees it and gives a size of 0 by 0.
ImageSize JpegSize(const fs::path& path)
{
    std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8)
        return {};
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    // The library reads straight from this buffer and takes no copy, so bytes has to live until
    // the decompressor is destroyed.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    ImageSize size;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK)
        size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    jpeg_destroy_decompress(&info);
    return size;
}

// Chooses the reader by extension: ".png" goes to PngSize and everything else is taken for a JPEG.
// A file that is neither fails the JPEG check and gives 0 by 0.
ImageSize SizeOf(const fs::path& path)
{
    return path.extension() == ".png" ? PngSize(path) : JpegSize(path);
}

// The samples of the channels alternate: sample c of frame i is at i * channels + c, so in stereo
// the second channel of frame 3 is samples[7]. While ok is false the other fields may be
// incomplete, so callers assert ok first.
struct Decoded
{
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<short> samples; // interleaved
};

// The whole sound as the engine's Ogg reader gives it.
Decoded DecodeOgg(const std::string& file)
{
    Decoded d;
    OggReader reader;
    if (!reader.Open(file))
        return d;
    d.rate = static_cast<long>(reader.GetFormat().samplesPerSec);
    d.channels = reader.GetFormat().channels;
    std::vector<char> bytes(reader.GetDecodedSize());
    int got = bytes.empty() ? 0 : reader.Read(bytes.data(), static_cast<int>(bytes.size()), false);
    // The buffer is sized for the whole sound, so a read that returns fewer bytes means the stream
    // broke off. The channel count is checked as well because callers divide by it.
    d.ok = d.channels > 0 && got == static_cast<int>(bytes.size());
    // The bytes are 16-bit samples, two to a value, so 8 bytes become 4 samples. They are copied
    // with memcpy instead of being read through a cast pointer, which the aliasing rules do not
    // allow.
    d.samples.resize(bytes.size() / 2);
    std::memcpy(d.samples.data(), bytes.data(), d.samples.size() * 2);
    return d;
}

// The defaults make gaps visible: an entry without a Volume keeps -1 and fails the range check,
// while one without a Type keeps 0 and counts as not streamed.
struct SoundEntry
{
    std::string list, name, file;
    double volume = -1, type = 0;
};

// Turns one Lua sound list into entries. It uses non-fatal checks, since the fatal ones need a
// function returning void; a broken list is reported and gives what could be read, and the calling
// test goes on. A missing Name or File stays an empty string for the tests to find.
std::vector<SoundEntry> ReadSoundList(const char* file, const char* table)
{
    std::vector<SoundEntry> out;
    Script s(kFsdata / file);
    EXPECT_EQ(s.Error(), "") << file;
    lua_State* L = s.L();
    EXPECT_EQ(s.Global(table), LUA_TTABLE) << file << " has no table " << table;
    if (!lua_istable(L, -1))
        return out;
    EXPECT_TRUE(IsPositional(L)) << file;
    for (int i = 1;; ++i)
    {
        lua_rawgeti(L, -1, i);
        // The list ends at the first index that holds no table. The value read there still has to
        // be popped before the loop is left, so that the list itself is on top again for the last
        // pop.
        if (!lua_istable(L, -1))
        {
            lua_pop(L, 1);
            break;
        }
        SoundEntry e;
        e.list = file;
        if (Field(L, "Name") == LUA_TSTRING)
            e.name = lua_tostring(L, -1);
        lua_pop(L, 1);
        if (Field(L, "File") == LUA_TSTRING)
            e.file = lua_tostring(L, -1);
        lua_pop(L, 1);
        if (Field(L, "Volume") == LUA_TNUMBER)
            e.volume = lua_tonumber(L, -1);
        lua_pop(L, 1);
        int typeKind = Field(L, "Type");
        // Type may be left out, but a value of another kind, such as the string "1", is reported,
        // as it would otherwise silently count as 0.
        EXPECT_TRUE(typeKind == LUA_TNUMBER || typeKind == LUA_TNIL) << file << " entry " << i;
        if (typeKind == LUA_TNUMBER)
            e.type = lua_tonumber(L, -1);
        lua_pop(L, 1);
        out.push_back(e);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

// Joins both lists, so the tests see one set of names and a name used in both lists shows up as a
// duplicate.
std::vector<SoundEntry> AllSounds()
{
    std::vector<SoundEntry> all = ReadSoundList("audiolist.audio", "audiolist");
    std::vector<SoundEntry> game = ReadSoundList("audiolist1.audio", "audiolist1");
    all.insert(all.end(), game.begin(), game.end());
    return all;
}

// Gives each test fresh managers over the built folders on the test backend, and turns reader
// failures into test failures when it ends.
class DataSet : public testing::Test
{
protected:
    // The backend's graphics, audio, clock and reports are reset before any manager exists, so
    // nothing left by an earlier test counts against this one.
    void SetUp() override
    {
        testplatform::ResetGraphics();
        testplatform::ResetAudio();
        testplatform::ResetClock();
        testplatform::ClearReports();
        // A fatal failure here skips the test body, but TearDown still runs. That works because
        // resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(fs::is_directory(kMedia)) << "the build makes " << kMedia;
        ASSERT_TRUE(fs::is_directory(kFsdata)) << "the build makes " << kFsdata;
        // The managers in the order the application makes them; the game's search folders are
        // in place before the sound manager reads its list, found where the build put them.
        mLog = std::make_unique<LogManager>(0);
        mFiles = std::make_unique<FileSysManager>();
        builtdata::AddFolders(*mFiles);
        mTimer = std::make_unique<TimerManager>();
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mInput = std::make_unique<InputManager>(nullptr, nullptr);
        mSprites = std::make_unique<SpriteManager>();
        mSound = std::make_unique<SoundManager>(nullptr);
        mFonts = std::make_unique<FontManager>();
        mCursor = std::make_unique<CursorManager>();
    }
    void TearDown() override
    {
        // Checked before the managers go, so it covers SetUp and the test body but not reports
        // made during the teardown below. A test that provokes a report on purpose would have to
        // clear it before it ends.
        EXPECT_TRUE(testplatform::Reports().empty()) << "a reader reported a failure";
        // The order is spelled out because it differs from what the members' own destruction would
        // give, which is the reverse of their declaration. Here the fonts, sprites and cursor go
        // before the renderer, the sound manager goes after it, and the file system and log come
        // last.
        mFonts.reset();
        mSprites.reset();
        mCursor.reset();
        mInput.reset();
        mRenderer.reset();
        mSound.reset();
        mTimer.reset();
        mFiles.reset();
        mLog.reset();
        // The audio backend is reset only once the sound manager is gone, so no live manager is
        // left holding on to it.
        testplatform::ResetAudio();
    }

    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<TimerManager> mTimer;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<InputManager> mInput;
    std::unique_ptr<SpriteManager> mSprites;
    std::unique_ptr<SoundManager> mSound;
    std::unique_ptr<FontManager> mFonts;
    std::unique_ptr<CursorManager> mCursor;
};

// A null texture gives an empty vector rather than a crash. The texels come row by row, with alpha
// in the top byte of each value.
std::vector<std::uint32_t> Texels(Texture* texture)
{
    return texture ? testplatform::TextureTexels(texture->GetDeviceTexture()) : std::vector<std::uint32_t>{};
}

// Whether any texel of the rectangle is not fully transparent.
bool Inked(const std::vector<std::uint32_t>& texels, int width, int x1, int y1, int x2, int y2)
{
    // x2 and y2 are exclusive, so a rectangle from 0 to 3 covers three texels and an empty one
    // gives false. Nothing is checked against the size of the texture: callers must pass a
    // rectangle that lies on it.
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
        {
            // The row is widened to size_t before the multiplication, so the index is not computed
            // in int. The shift by 24 leaves just the alpha, so a fully transparent texel counts
            // as empty whatever its colour.
            if ((texels[static_cast<size_t>(y) * width + x] >> 24) != 0)
                return true;
        }
    return false;
}

TEST_F(DataSet, HoldsTheSharedContent)
{
    for (const char* name : {"config.cfg", "audiolist.audio", "audiolist1.audio", "cursor.lua", "font10.fnt",
                             "font15.fnt", "1level001.lev"})
        EXPECT_TRUE(fs::is_regular_file(kFsdata / name)) << name;
    for (const char* name :
         {"cursor.png", "icon.png", "gui_button.png", "gui_window.png", "font15.png", "win.ogg"})
    {
        EXPECT_TRUE(fs::is_regular_file(kMedia / name)) << name;
    }
    // This picture is looked for in the build folder itself, not in the run folder beside the
    // game's data.
    EXPECT_TRUE(fs::is_regular_file(fs::path(BRANNOX_BINARY_DIR) / "contact_sheet.png"));
}

// Compares each name with its lower-case copy. On a file system that tells case apart, a name that
// differs in case from the one a script uses would not be found.
TEST_F(DataSet, FileNamesAreLowerCase)
{
    for (const fs::path& folder : {kMedia, kFsdata})
        for (const fs::path& p : FilesIn(folder, [](const fs::path&) { return true; }))
        {
            std::string name = p.filename().string();
            std::string lower = name;
            // The lambda takes an unsigned char because std::tolower is undefined for negative
            // values, which a plain char can have for bytes above 127.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            EXPECT_EQ(name, lower);
        }
}

// Loads each script from both folders and walks all the globals it defines. Load errors are
// non-fatal here, so one broken script does not hide the others.
TEST_F(DataSet, EveryScriptRunsAndHoldsNoBoolean)
{
    auto scripts = FilesIn(kFsdata, IsLuaFile);
    auto more = FilesIn(kMedia, IsLuaFile);
    scripts.insert(scripts.end(), more.begin(), more.end());
    ASSERT_FALSE(scripts.empty());
    for (const fs::path& p : scripts)
    {
        Script s(p);
        EXPECT_EQ(s.Error(), "") << p.filename();
        WalkGlobals(s,
                    [&](const std::string& where, lua_State* L) {
                        EXPECT_NE(lua_type(L, -1), LUA_TBOOLEAN)
                            << p.filename() << ": " << where << " is a boolean";
                    });
    }
}

TEST_F(DataSet, ConfigListsSearchFoldersAndDefaultVolumes)
{
    Script s(kFsdata / "config.cfg");
    ASSERT_EQ(s.Error(), "");
    lua_State* L = s.L();
    ASSERT_EQ(s.Global("FileSysLocal"), LUA_TTABLE);
    EXPECT_TRUE(IsPositional(L));
    // The length is read from the table at -1 on each round, which works because the pop at the
    // end of the body brings the table back to the top.
    for (size_t i = 1; i <= lua_objlen(L, -1); ++i)
    {
        lua_rawgeti(L, -1, static_cast<int>(i));
        EXPECT_EQ(lua_type(L, -1), LUA_TSTRING) << "FileSysLocal[" << i << "]";
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    ASSERT_EQ(s.Global("DefaultSettings"), LUA_TTABLE);
    for (const char* key : {"Music", "Sound"})
    {
        ASSERT_EQ(Field(L, key), LUA_TNUMBER) << key;
        EXPECT_GE(lua_tonumber(L, -1), 0.0) << key;
        EXPECT_LE(lua_tonumber(L, -1), 1.0) << key;
        lua_pop(L, 1);
    }
}

TEST_F(DataSet, SoundListsGiveEverySoundANameAFileAndAVolume)
{
    std::vector<SoundEntry> sounds = AllSounds();
    ASSERT_FALSE(sounds.empty());
    // Holds the names of both lists. insert() gives false for a name already there, and since the
    // tests look sounds up by name, two entries sharing one could not be told apart.
    std::set<std::string> names;
    for (const SoundEntry& e : sounds)
    {
        SCOPED_TRACE(e.list + ": " + e.name);
        EXPECT_FALSE(e.name.empty());
        // std::all_of is true for an empty string, which is why the empty name has its own check
        // above.
        EXPECT_TRUE(std::all_of(e.name.begin(), e.name.end(),
                                [](char c)
                                { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }));
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        EXPECT_GE(e.volume, 0.0) << "no Volume: the sound would be silent";
        EXPECT_LE(e.volume, 1.0);
        EXPECT_FALSE(Find(e.file).empty()) << e.file << " is in no search folder";
    }
    // Every sound the build makes is listed, so none is forgotten.
    std::set<std::string> files;
    for (const SoundEntry& e : sounds)
        files.insert(e.file);
    for (const fs::path& p : FilesIn(kMedia, [](const fs::path& f) { return f.extension() == ".ogg"; }))
    {
        EXPECT_TRUE(files.count(p.filename().string())) << p.filename() << " is in no sound list";
    }
    for (const char* shared : {"button_over", "button_click", "destroy_item", "noclick", "win", "mainmenu"})
    {
        EXPECT_TRUE(names.count(shared)) << shared;
    }
}

TEST_F(DataSet, SoundsDecodeAt44100AndLongOnesAreStreamed)
{
    for (const SoundEntry& e : AllSounds())
    {
        SCOPED_TRACE(e.name);
        Decoded d = DecodeOgg(e.file);
        ASSERT_TRUE(d.ok) << "libvorbisfile cannot decode " << e.file;
        EXPECT_EQ(d.rate, 44100);
        ASSERT_FALSE(d.samples.empty());
        // The samples of all channels are counted together, so both divisions are needed: 882000
        // samples in stereo at 44100 are 441000 frames, or 10 s, and such a sound must have Type
        // 1.
        double seconds = static_cast<double>(d.samples.size()) / d.channels / d.rate;
        // Decoding a long sound whole at load is what streaming is for.
        if (seconds > 4.0)
        {
            EXPECT_EQ(e.type, 1.0) << seconds << " s long but not streamed";
        }
    }
}

// Measures each channel by itself: the root mean square of the steps between neighbouring samples
// says how fast the sound normally moves, and the jump from the last sample back to the first is
// held against that.
TEST_F(DataSet, StreamedLoopsJoinWithoutAClick)
{
    int loops = 0;
    for (const SoundEntry& e : AllSounds())
    {
        if (e.type != 1.0)
            continue;
        ++loops;
        SCOPED_TRACE(e.name);
        Decoded d = DecodeOgg(e.file);
        ASSERT_TRUE(d.ok);
        size_t frames = d.samples.size() / d.channels;
        // More than two frames are needed for a meaningful average, and this also keeps the
        // divisor frames - 1 away from zero.
        ASSERT_GT(frames, 2u);
        for (int c = 0; c < d.channels; ++c)
        {
            // The step from the last sample to the first must look like any other step of the sound.
            double sum = 0;
            for (size_t i = 1; i < frames; ++i)
            {
                // Steps are taken between samples of the same channel, one frame apart. Comparing
                // neighbours in the interleaved data would measure the difference between channels
                // instead.
                double step = d.samples[i * d.channels + c] - d.samples[(i - 1) * d.channels + c];
                sum += step * step;
            }
            double rms = std::sqrt(sum / (frames - 1));
            double join =
                std::fabs(static_cast<double>(d.samples[c]) - d.samples[(frames - 1) * d.channels + c]);
            // The limit follows the sound's own movement: with a typical step of 300 the join may
            // jump by 4 * 300 + 8 = 1208. The fixed 8 leaves some room for very quiet or slow
            // sounds, where the typical step is near 0.
            EXPECT_LE(join, 4 * rms + 8) << "channel " << c;
            // Both ends carry sound: a loop that fades to silence at its ends would gap instead.
            double edge = 0;
            for (size_t i = 0; i < 4410; ++i)
                edge = std::max(edge, std::fabs(static_cast<double>(d.samples[i * d.channels + c])));
            EXPECT_GT(edge, 100.0) << "channel " << c << " is silent at the loop point";
        }
    }
    // Without this the test would pass when no sound is marked as streamed, having compared
    // nothing.
    EXPECT_GT(loops, 0);
}

// Checks the numbers in the font scripts against each other and against the picture's size.
// Whether the glyphs show anything is left to the test that loads the fonts through the font
// manager.
TEST_F(DataSet, FontsStartAt32InAscendingOrderWithEqualHeights)
{
    auto fonts = FilesIn(kFsdata, [](const fs::path& p) { return p.extension() == ".fnt"; });
    ASSERT_GE(fonts.size(), 2u);
    for (const fs::path& p : fonts)
    {
        SCOPED_TRACE(p.filename().string());
        Script s(p);
        ASSERT_EQ(s.Error(), "");
        lua_State* L = s.L();
        ASSERT_EQ(s.Global("Image"), LUA_TSTRING);
        fs::path image = Find(lua_tostring(L, -1));
        lua_pop(L, 1);
        ASSERT_FALSE(image.empty());
        ImageSize size = SizeOf(image);
        ASSERT_GT(size.width, 0);
        ASSERT_EQ(s.Global("CharList"), LUA_TTABLE);
        EXPECT_TRUE(IsPositional(L));
        // One below the first allowed code, so the first glyph passes the same "codes must rise"
        // check as the rest. The comparison is strict, so a code listed twice fails too.
        int previous = 31;
        double height = -1;
        for (size_t i = 1; i <= lua_objlen(L, -1); ++i)
        {
            lua_rawgeti(L, -1, static_cast<int>(i));
            std::vector<double> g = Numbers(L, 5);
            lua_pop(L, 1);
            // Stops the test before g is indexed, as Numbers gives an empty vector for a malformed
            // entry. The five values are the code, left, top, width and height: {65, 10, 0, 8, 15}
            // covers x from 10 to 18 and y from 0 to 15.
            ASSERT_EQ(g.size(), 5u) << "entry " << i;
            int code = static_cast<int>(g[0]);
            if (i == 1)
            {
                EXPECT_EQ(code, 32);
            }
            EXPECT_GT(code, previous) << "codes must rise";
            EXPECT_LE(code, 255);
            previous = code;
            // The first glyph sets the height that the other glyphs, and the caret further down,
            // must share.
            if (height < 0)
                height = g[4];
            EXPECT_EQ(g[4], height) << "glyph " << code;
            EXPECT_GT(g[3], 0) << "glyph " << code << " takes no room";
            EXPECT_GE(g[1], 0);
            EXPECT_GE(g[2], 0);
            EXPECT_LE(g[1] + g[3], size.width) << "glyph " << code;
            EXPECT_LE(g[2] + g[4], size.height) << "glyph " << code;
        }
        lua_pop(L, 1);
        ASSERT_EQ(s.Global("Cursor"), LUA_TTABLE);
        std::vector<double> caret = Numbers(L, 4);
        ASSERT_EQ(caret.size(), 4u);
        // Unlike the glyphs, the caret gives its right and bottom edges instead of a width and
        // height, so they are compared directly and its height is the difference of values 3 and
        // 1.
        EXPECT_LE(caret[2], size.width);
        EXPECT_LE(caret[3], size.height);
        EXPECT_EQ(caret[3] - caret[1], height);
    }
}

TEST_F(DataSet, AlphaPartnersHaveTheSizeOfTheirJpeg)
{
    // Picks names that end in "_a.jpg" and have something before it. The ending is found by
    // comparing the position of its last occurrence with the length less 6.
    auto partners = FilesIn(
        kMedia, [](const fs::path& p)
        { return p.filename().string().size() > 6 && p.string().rfind("_a.jpg") == p.string().size() - 6; });
    ASSERT_FALSE(partners.empty());
    for (const fs::path& partner : partners)
    {
        std::string name = partner.filename().string();
        // Cuts the six characters of the ending off to get the main picture: "dialog_bk_a.jpg"
        // becomes "dialog_bk.jpg".
        fs::path jpeg = partner.parent_path() / (name.substr(0, name.size() - 6) + ".jpg");
        ASSERT_TRUE(fs::is_regular_file(jpeg)) << name << " has no JPEG";
        ImageSize a = JpegSize(partner), c = JpegSize(jpeg);
        EXPECT_GT(c.width, 0) << jpeg.filename();
        EXPECT_EQ(a.width, c.width) << name;
        EXPECT_EQ(a.height, c.height) << name;
    }
}

// Needs no knowledge of each script's layout: it looks at every string in it and judges by the key
// alone, so a reference is checked however deep it is nested. Names stored under other keys are
// not checked.
TEST_F(DataSet, ScriptsNameOnlyImagesFontsAndSoundsThatExist)
{
    std::set<std::string> sounds;
    for (const SoundEntry& e : AllSounds())
        sounds.insert(e.name);
    for (const fs::path& p : FilesIn(kFsdata, IsLuaFile))
    {
        Script s(p);
        WalkGlobals(s,
                    [&](const std::string& where, lua_State* L)
                    {
                        if (lua_type(L, -1) != LUA_TSTRING)
                            return;
                        // Takes what follows the last dot of the path. A plain global has no dot;
                        // rfind then gives npos, and adding 1 wraps it to 0, so the whole name is
                        // the key. That is how the global Image of a font script is checked as
                        // well.
                        std::string key = where.substr(where.rfind('.') + 1);
                        std::string value = lua_tostring(L, -1);
                        // The value "empty" is let through, as it does not name a file.
                        if (key == "Image" && value != "empty")
                        {
                            EXPECT_FALSE(Find(value).empty())
                                << p.filename() << ": " << where << " = " << value;
                        }
                        if (key == "Font")
                        {
                            // Fonts are looked for in fsdata alone, while images may lie in either
                            // search folder.
                            EXPECT_TRUE(fs::is_regular_file(kFsdata / value))
                                << p.filename() << ": " << where << " = " << value;
                        }
                        if (key == "SoundHover" || key == "SoundPressed")
                        {
                            EXPECT_TRUE(sounds.count(value))
                                << p.filename() << ": " << where << " = " << value;
                        }
                    });
    }
}

TEST_F(DataSet, CursorAnimatesFramesOfItsImage)
{
    Script s(kFsdata / "cursor.lua");
    ASSERT_EQ(s.Error(), "");
    lua_State* L = s.L();
    ASSERT_EQ(s.Global("cursor"), LUA_TTABLE);
    ASSERT_EQ(Field(L, "Image"), LUA_TSTRING);
    ImageSize size = SizeOf(Find(lua_tostring(L, -1)));
    lua_pop(L, 1);
    ASSERT_GT(size.width, 0);
    ASSERT_EQ(Field(L, "SrcRect"), LUA_TTABLE);
    std::vector<double> src = Numbers(L, 4);
    lua_pop(L, 1);
    ASSERT_EQ(src.size(), 4u);
    EXPECT_LE(src[2], size.width);
    EXPECT_LE(src[3], size.height);
    ASSERT_EQ(Field(L, "Animation"), LUA_TTABLE);
    std::map<std::string, double> anim;
    for (const char* key : {"FramesCols", "FramesRows", "NumFrames", "Speed", "Loop"})
    {
        ASSERT_EQ(Field(L, key), LUA_TNUMBER) << key;
        anim[key] = lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    EXPECT_GT(anim["NumFrames"], 1);
    // The sheet may have unused cells at its end but must have a cell for each frame: 4 columns
    // and 2 rows hold up to 8 frames.
    EXPECT_LE(anim["NumFrames"], anim["FramesCols"] * anim["FramesRows"]);
    EXPECT_GT(anim["Loop"], 0) << "the cursor cycles";
    EXPECT_GT(anim["Speed"], 0);
    // Whole-pixel frames, so no frame bleeds into its neighbour.
    EXPECT_EQ(std::fmod(src[2] - src[0], anim["FramesCols"]), 0.0);
}

TEST_F(DataSet, LevelFilesHaveTheFixedLayout)
{
    auto levels = FilesIn(kFsdata, [](const fs::path& p) { return p.extension() == ".lev"; });
    ASSERT_FALSE(levels.empty());
    for (const fs::path& p : levels)
    {
        SCOPED_TRACE(p.filename().string());
        int location = 0, number = 0;
        char tail[8] = {0};
        // The last %1s is there to check the extension: text after the final conversion would not
        // change the count sscanf returns. "1level001.lev" gives 1, 1 and "v", hence 3; a name
        // that breaks off before that gives less.
        ASSERT_EQ(std::sscanf(p.filename().c_str(), "%1dlevel%3d.le%1s", &location, &number, tail), 3);
        EXPECT_GE(location, 1);
        EXPECT_LE(location, 5);
        EXPECT_GE(number, 1);
        std::string bytes = ReadWholeFile(p);
        ASSERT_TRUE(bytes.size() == 810 || bytes.size() == 811) << bytes.size();
        // Reads a signed 32-bit number stored with the low byte first, by going from the highest
        // byte down: the bytes 2C 01 00 00 give 1 * 256 + 44 = 300.
        auto le = [&](size_t at)
        {
            uint32_t v = 0;
            for (int i = 3; i >= 0; --i)
                v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
            return static_cast<int32_t>(v);
        };
        EXPECT_GE(le(0), 0) << "time";
        EXPECT_GE(le(4), 3) << "colour field: at least one colour";
        EXPECT_GE(le(8), 0) << "wall style";
        for (size_t i = 544; i < 810; ++i)
        {
            EXPECT_LE(static_cast<unsigned char>(bytes[i]), 2) << "chain code at " << i;
        }
        if (bytes.size() == 811)
        {
            EXPECT_LE(static_cast<unsigned char>(bytes[810]), 1) << "closing byte";
        }
        // The rules shared with the level compiler come last, after the plain layout checks. An
        // empty answer means no rule is broken; otherwise the text of the fault appears in the
        // failure message.
        EXPECT_EQ(levelrules::LevelFault(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  "");
    }
}

TEST_F(DataSet, EveryPictureLoadsAsATextureOfItsOwnSize)
{
    auto pictures = FilesIn(kMedia,
                            [](const fs::path& p)
                            {
                                // Alpha partners are left out, since they are not loaded as
                                // pictures of their own: they supply the alpha of the JPEG they
                                // belong to and have their own size test.
                                std::string n = p.filename().string();
                                return p.extension() == ".png" ||
                                       (p.extension() == ".jpg" && n.rfind("_a.jpg") != n.size() - 6);
                            });
    ASSERT_FALSE(pictures.empty());
    TextureManager* textures = mRenderer->GetTextureManager();
    ASSERT_NE(textures, nullptr);
    for (const fs::path& p : pictures)
    {
        SCOPED_TRACE(p.filename().string());
        Texture* texture = textures->GetTexture(p.filename().string());
        ASSERT_NE(texture, nullptr);
        ImageSize size = SizeOf(p);
        // The size from the file's header must come out of the texture unchanged, because the
        // scripts give their rectangles in pixels of the picture.
        EXPECT_EQ(texture->GetWidth(), size.width);
        EXPECT_EQ(texture->GetHeight(), size.height);
        // Unloading inside the loop keeps the test from holding all the pictures of the data set
        // at once.
        textures->Unload(texture);
    }
}

TEST_F(DataSet, JpegWithPartnerTakesItsAlphaFromThePartner)
{
    Texture* texture = mRenderer->GetTextureManager()->GetTexture("dialog_bk.jpg");
    ASSERT_NE(texture, nullptr);
    const int w = static_cast<int>(texture->GetWidth()), h = static_cast<int>(texture->GetHeight());
    std::vector<std::uint32_t> texels = Texels(texture);
    // The size must be right before single texels are read, as the indices below are worked out
    // from w and h.
    ASSERT_EQ(texels.size(), static_cast<size_t>(w) * h);
    // The rounded corner outside the panel is clear, the middle of the panel opaque.
    EXPECT_LT(texels[0] >> 24, 16u);
    // Row h / 2 times the width plus w / 2 is the centre. The limits of 16 and 240 leave a margin
    // instead of asking for 0 and 255, because JPEG compression shifts values slightly.
    EXPECT_GT(texels[static_cast<size_t>(h / 2) * w + w / 2] >> 24, 240u);
    mRenderer->GetTextureManager()->Unload(texture);
}

TEST_F(DataSet, SoundManagerLoadsEveryListedSoundStreamingTheLoops)
{
    ASSERT_TRUE(mSound->HasDevice());
    // Only the game's list is loaded here; the sounds of the other list are expected to be there
    // from the sound manager's start. Both lists are then looked up by name.
    mSound->LoadScript("audiolist1.audio", "audiolist1");
    for (const SoundEntry& e : AllSounds())
    {
        SCOPED_TRACE(e.name);
        Sound* sound = mSound->GetByName(e.name, false);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->IsEnabled()) << e.file << " did not load";
        EXPECT_EQ(sound->IsStreamed(), e.type == 1.0);
    }
}

TEST_F(DataSet, FontsLoadThroughTheFontManagerWithInkInEveryGlyph)
{
    for (const fs::path& p : FilesIn(kFsdata, [](const fs::path& f) { return f.extension() == ".fnt"; }))
    {
        SCOPED_TRACE(p.filename().string());
        Font* font = mFonts->GetFont(p.filename().string());
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFirstCode(), 32);
        ASSERT_NE(font->GetSprite(), nullptr);
        Texture* texture = font->GetSprite()->GetTexture();
        ASSERT_NE(texture, nullptr) << "the font's image did not load";
        const int width = static_cast<int>(texture->GetWidth());
        std::vector<std::uint32_t> texels = Texels(texture);
        // Every letter, digit and sign draws something; blanks draw nothing and still take room.
        Script s(p);
        ASSERT_EQ(s.Global("CharList"), LUA_TTABLE);
        lua_State* L = s.L();
        for (size_t i = 1; i <= lua_objlen(L, -1); ++i)
        {
            lua_rawgeti(L, -1, static_cast<int>(i));
            std::vector<double> g = Numbers(L, 5);
            lua_pop(L, 1);
            ASSERT_EQ(g.size(), 5u);
            const int code = static_cast<int>(g[0]);
            EXPECT_TRUE(font->IsCharValid(static_cast<unsigned char>(code))) << code;
            // The space and the no-break space. The comparison below works both ways: a visible
            // character without ink fails, and so does a blank with some, for instance when its
            // rectangle reaches into a neighbour.
            const bool blank = code == 32 || code == 160;
            EXPECT_EQ(Inked(texels, width, static_cast<int>(g[1]), static_cast<int>(g[2]),
                            static_cast<int>(g[1] + g[3]), static_cast<int>(g[2] + g[4])),
                      !blank)
                << "glyph " << code;
        }
        // Windows-1252: the euro sign and the typographic quotes sit at 128 to 159, where the code
        // page leaves a few codes unassigned.
        for (int code : {0x80, 0x93, 0x94, 0x9C, 0xE9, 0xFF})
        {
            EXPECT_TRUE(font->IsCharValid(static_cast<unsigned char>(code))) << code;
        }
        for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        {
            EXPECT_FALSE(font->IsCharValid(static_cast<unsigned char>(code))) << code;
        }
        Vector2 size;
        font->GetTextSize("Hg", size, 1.0f, 1.0f, 1.0f);
        EXPECT_GT(size.x, 0.0f);
        EXPECT_GT(size.y, 0.0f);
    }
}

// Goes through the frames as the cursor manager cut them, not through the numbers in the script,
// so it also covers the step from the sheet to the frame rectangles.
TEST_F(DataSet, CursorAnimationHasItsHotSpotOnTheArrowTip)
{
    mCursor->SetCursor(1, "cursor.lua", "cursor");
    Animation* cursor = mCursor->GetAnimation();
    ASSERT_NE(cursor, nullptr);
    ASSERT_GT(cursor->GetFrameCount(), 1u);
    Texture* texture = cursor->GetTexture();
    ASSERT_NE(texture, nullptr);
    const int width = static_cast<int>(texture->GetWidth());
    std::vector<std::uint32_t> texels = Texels(texture);
    for (std::uint16_t i = 0; i < cursor->GetFrameCount(); ++i)
    {
        Rect frame = cursor->GetFrameRect(i);
        EXPECT_EQ(frame.x2 - frame.x1, cursor->GetFrameRect(0).x2 - cursor->GetFrameRect(0).x1) << i;
        // The cursor is drawn with its top-left corner at the pointer: the tip must be there.
        const int x = static_cast<int>(frame.x1), y = static_cast<int>(frame.y1);
        // Looks at the 3 by 3 texels in the frame's corner, so the tip may begin up to two pixels
        // in and still pass.
        EXPECT_TRUE(Inked(texels, width, x, y, x + 3, y + 3)) << "frame " << i;
    }
}

TEST_F(DataSet, SkinRectanglesLieOnTheirPictures)
{
    // The rectangles that layouts copy (data/style/skin.lua) must match what the drawing made.
    LuaScript skin;
    // This script is read from the source tree, not from the built folders, so it is run from its
    // text instead of being loaded by name.
    const std::string text = ReadWholeFile(fs::path(BRANNOX_SOURCE_DIR) / "data" / "style" / "skin.lua");
    ASSERT_EQ(skin.Run(text.c_str(), "skin.lua"), LuaScript::kLoaded);
    lua_State* L = skin.GetState();
    lua_getglobal(L, "Skin");
    ASSERT_TRUE(lua_istable(L, -1));
    TextureManager* textures = mRenderer->GetTextureManager();
    int parts = 0;
    // Two walks are nested here, over the parts and over the fields of each part. Each leaves its
    // key on the stack and pops only the value, so the body must leave the stack as it found it.
    // The keys read with lua_tostring have to be strings, because converting a number key in place
    // would upset lua_next.
    lua_pushnil(L);
    while (lua_next(L, -2))
    {
        const std::string part = lua_tostring(L, -2);
        SCOPED_TRACE(part);
        ++parts;
        ASSERT_EQ(Field(L, "Image"), LUA_TSTRING);
        Texture* texture = textures->GetTexture(lua_tostring(L, -1));
        lua_pop(L, 1);
        ASSERT_NE(texture, nullptr);
        const int w = static_cast<int>(texture->GetWidth()), h = static_cast<int>(texture->GetHeight());
        std::vector<std::uint32_t> texels = Texels(texture);
        lua_pushnil(L);
        while (lua_next(L, -2))
        {
            // Fields that are no tables, such as the Image name, are passed over; each table in a
            // part is taken for a rectangle of left, top, right and bottom.
            if (lua_istable(L, -1))
            {
                const std::string key = lua_tostring(L, -2);
                std::vector<double> r = Numbers(L, 4);
                ASSERT_EQ(r.size(), 4u) << key;
                EXPECT_GE(r[0], 0) << key;
                EXPECT_GE(r[1], 0) << key;
                EXPECT_LE(r[2], w) << key;
                EXPECT_LE(r[3], h) << key;
                EXPECT_LT(r[0], r[2]) << key;
                EXPECT_LT(r[1], r[3]) << key;
                // The checks above do not stop the test when they fail, so the right and bottom
                // edges are tested again before Inked reads texels it does not check against the
                // picture.
                if (r.size() == 4 && r[2] <= w && r[3] <= h)
                {
                    EXPECT_TRUE(Inked(texels, w, static_cast<int>(r[0]), static_cast<int>(r[1]),
                                      static_cast<int>(r[2]), static_cast<int>(r[3])))
                        << key << " shows nothing";
                }
            }
            lua_pop(L, 1);
        }
        textures->Unload(texture);
        lua_pop(L, 1);
    }
    // Guards against a skin table that is empty or nearly so, for which the loop would have little
    // or nothing to check.
    EXPECT_GT(parts, 5);
}

TEST_F(DataSet, LevelsLoadThroughTheLevelReaderWithAGoalAndTheSixColours)
{
    auto levels = FilesIn(kFsdata, [](const fs::path& p) { return p.extension() == ".lev"; });
    ASSERT_FALSE(levels.empty());
    for (const fs::path& p : levels)
    {
        SCOPED_TRACE(p.filename().string());
        int location = 0, number = 0;
        ASSERT_EQ(std::sscanf(p.filename().c_str(), "%1dlevel%3d", &location, &number), 2);
        // Each level gets its own field and panel, so no goal, time or figure count is carried
        // over from the level before.
        PlayField field;
        GoalPanel panel;
        // The panel is handed over before the level loads, so that the goal and the time set
        // during loading reach it and can be read below.
        field.Init(&panel);
        // Load is given the number of the level but not its location, which goes through this
        // global, so it must be set first.
        g_location = static_cast<std::uint8_t>(location);
        Level level;
        // File names count levels from 1 and Load from 0, so "1level001.lev" is location 1 and
        // index 0.
        level.Load(number - 1, &field, 1);
        // Looked at inside the loop as well as in TearDown, so that the failure carries the name
        // of the level that caused it.
        EXPECT_TRUE(testplatform::Reports().empty());
        EXPECT_GT(panel.goal, 0) << "a level without a goal is won at once";
        EXPECT_GT(panel.total, 100) << "the clock starts at 100 s of the level time";
        // The figure style has six colours.
        EXPECT_GE(field.GetFigures().mKindCount, 1);
        EXPECT_LE(field.GetFigures().mKindCount, 6);
    }
}

} // namespace
