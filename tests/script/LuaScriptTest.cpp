/*
 * Runs Lua scripts through the wrapper and checks what can be read from them afterwards. A test
 * writes a script into its own media folder, loads it by bare name and reads globals as LuaObject
 * values, which refer to slots of the Lua stack. Reads push, so tests hold a LuaStackGuard that
 * puts the stack back, and several check the top to prove it. Failures come back as result codes,
 * and their text goes to reports, standard error or the log. Lists are walked with PushNil, Next
 * and Pop, in that order.
 */
#include "Script/LuaScript.h"
#include "File/FileSysManager.h"
#include "FolderFixture.h"
#include "Log/LogManager.h"
#include "ReportText.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Scripts are found through a file system started in a folder of each test's own.
class LuaScriptTest : public FolderFixture
{
protected:
    // The base class has to run first, since mFiles is used right after it. Adding "media" lets
    // scripts be found by bare name.
    void SetUp() override
    {
        FolderFixture::SetUp();
        mFiles->AddPath("media");
    }

    void WriteScript(const std::string& name, const std::string& text)
    {
        WriteWholeFile(mFolder / "media" / name, text);
    }

    // Loads text as a script of its own and keeps it for the test.
    LuaScript& Script(const std::string& text)
    {
        // The same file is overwritten on each call, and mScript keeps only the newest script. The
        // load is checked without stopping the test, so a broken script shows up here and again in
        // the values read later.
        WriteScript("test.lua", text);
        mScript = std::make_unique<LuaScript>();
        EXPECT_EQ(mScript->Load("test.lua", true), LuaScript::kLoaded);
        return *mScript;
    }

    std::unique_ptr<LuaScript> mScript;
};

// The file on disk has a lower-case name and the request does not, so the load works only if the
// name is lowered before the search.
TEST_F(LuaScriptTest, LoadLooksForTheLowerCasedName)
{
    WriteScript("sprites.lua", "Sprite = { Image = 'button.jpg' }");
    LuaScript script;
    EXPECT_EQ(script.Load("Sprites.LUA", true), LuaScript::kLoaded);
    // Declared before the objects are read, so that the slots they push are dropped when the test
    // ends.
    LuaStackGuard guard(script);
    LuaObject sprite = script.GetGlobal("Sprite");
    ASSERT_TRUE(sprite.IsTable());
    EXPECT_STREQ(sprite.Get("Image").ToString(), "button.jpg");
    EXPECT_TRUE(testplatform::Reports().empty());
}

// The second argument of Load decides whether a missing file becomes a report; the result code is
// the same either way. The report carries the lowered name.
TEST_F(LuaScriptTest, MissingFileIsReportedOnlyWhenAsked)
{
    LuaScript script;
    EXPECT_EQ(script.Load("Missing.GUI", true), LuaScript::kNotFound);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(ReportDescription(testplatform::Reports()[0]), "File not load: missing.gui");

    testplatform::ClearReports();
    EXPECT_EQ(script.Load("audiolist.audio", false), LuaScript::kNotFound);
    EXPECT_TRUE(testplatform::Reports().empty());
    // A failed load leaves an open state in which globals simply read as nil.
    EXPECT_TRUE(script.GetGlobal("Anything").IsNil());
}

TEST_F(LuaScriptTest, BrokenScriptsFailAsAResultAndKeepWhatRanBefore)
{
    // A syntax error stops the script before its first line runs, while a run-time error keeps the
    // globals set so far; firstSet tells the two apart. The byte-order mark is a separate literal
    // because the F of First would otherwise be read as part of the hex escape. The texts are
    // passed as C strings, so the precompiled chunk is cut at its first zero byte and five bytes
    // reach the file.
    const struct
    {
        const char* text;
        bool firstSet;
    } cases[] = {
        {"First = 1\nSecond = {", false},                   // syntax error: nothing runs
        {"First = 1\nlocal x = nil + 1\nSecond = 2", true}, // run-time error after First
        {"First = 1\nerror({})\nSecond = 2", true},         // an error value that is no text
        {"\xEF\xBB\xBF"
         "First = 1\nSecond = 2",
         false},                                            // a byte-order mark is no Lua
        {"#!/usr/bin/lua\nFirst = 1\nSecond = 2", false},   // nor is a first line for a shell
        {"\x1bLua\x51\x00\x01\x04\x04\x04\x08\x00", false}, // precompiled chunks are refused
    };
    for (const auto& c : cases)
    {
        WriteScript("broken.lua", c.text);
        // A fresh state for each case, so First cannot be left over from the one before.
        LuaScript script;
        EXPECT_EQ(script.Load("broken.lua", true), LuaScript::kScriptError) << c.text;
        LuaStackGuard guard(script);
        EXPECT_EQ(script.GetGlobal("First").IsNumber(), c.firstSet) << c.text;
        EXPECT_TRUE(script.GetGlobal("Second").IsNil()) << c.text;
    }
    EXPECT_TRUE(testplatform::Reports().empty());
}

// A script that never ends, eats memory or backtracks without end fails at a limit, is told on
// standard error as one line naming it, keeps what ran before, and leaves a state that the
// readers can still use.
TEST_F(LuaScriptTest, ScriptsThatNeverEndOrEatMemoryFailAtTheirLimits)
{
    // The pcall case shows that a script cannot catch the instruction limit and carry on, the
    // coroutine case that a new thread does not escape it. Pattern matching runs inside a single
    // library call, where no Lua instructions are counted, so it needs a limit of its own. The
    // optional a's in the match case could be tried in about 2^30 combinations.
    const struct
    {
        const char* text;
        const char* told;
    } cases[] = {
        {"while true do end", "instruction limit reached"},
        {"while true do pcall(function() while true do end end) end", "instruction limit reached"},
        {"while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
         "instruction limit reached"},
        {"local t = {} for i = 1, 1e9 do t[i] = {i} end", "not enough memory"},
        {"local s = string.rep('x', 2^30)", "not enough memory"},
        {"local s = string.rep('a', 5000) local x = s:find('.-.-.-b')", "pattern too costly"},
        {"local x = string.rep('a', 30):match(string.rep('a?', 30) .. string.rep('a', 30) .. 'b')",
         "pattern too costly"},
        {"for w in string.rep('ab ', 3000):gmatch('%w*.*.*;') do end", "pattern too costly"},
    };
    for (const auto& c : cases)
    {
        // First and Second enclose the costly line: First must survive the failure and Second must
        // not be reached.
        WriteScript("hungry.lua", std::string("First = 1\n") + c.text + "\nSecond = 2");
        LuaScript script;
        ::testing::internal::CaptureStderr();
        const int result = script.Load("hungry.lua", true);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, LuaScript::kScriptError) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(told.rfind("hungry.lua: Lua error: ", 0), 0u) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
        LuaStackGuard guard(script);
        EXPECT_TRUE(script.GetGlobal("First").IsNumber()) << c.text;
        EXPECT_TRUE(script.GetGlobal("Second").IsNil()) << c.text;
        // The name is 1 << 20 = 1048576 characters long, so the lookup itself needs memory. Even
        // after a script that ran into the memory limit it must read as nil instead of failing.
        EXPECT_TRUE(script.GetGlobal(std::string(1 << 20, 'k')).IsNil()) << c.text;
    }

    // Patterns of data sizes, plain searches and ordinary work stay as they were.
    LuaScript& script = Script(R"lua(
        Key, Value = ("key=value"):match("(%w+)=(%w+)")
        Joined, Count = string.gsub("a,b,c", ",", ";")
        Words = 0
        for w in ("one two three"):gmatch("%a+") do Words = Words + 1 end
        Plain = string.rep("a", 100000):find("a.", 1, true) or 0
        Sum = 0
        for i = 1, 1000000 do Sum = Sum + i end
        Big = #string.rep("x", 1000000)
    )lua");
    LuaStackGuard guard(script);
    EXPECT_STREQ(script.GetGlobal("Key").ToString(), "key");
    EXPECT_STREQ(script.GetGlobal("Value").ToString(), "value");
    EXPECT_STREQ(script.GetGlobal("Joined").ToString(), "a;b;c");
    // The second result of gsub is the number of replacements, here the two commas.
    EXPECT_EQ(script.GetGlobal("Count").ToNumber(), 2.0);
    EXPECT_EQ(script.GetGlobal("Words").ToNumber(), 3.0);
    // The fourth argument of find asks for a plain search, where "a." is two literal characters
    // that do not occur, so the script falls back to 0. As a pattern it would match at 1.
    EXPECT_EQ(script.GetGlobal("Plain").ToNumber(), 0.0);
    // The sum is 1000000 * 1000001 / 2. The million rounds also show that ordinary loops stay
    // below the instruction limit.
    EXPECT_EQ(script.GetGlobal("Sum").ToNumber(), 500000500000.0);
    EXPECT_EQ(script.GetGlobal("Big").ToNumber(), 1000000.0);
}

TEST_F(LuaScriptTest, MissingListsAndScriptErrorsGoToTheLog)
{
    WriteScript("broken.lua", "A = 1\nlocal x = nil + 1\n");
    {
        // The log exists only inside this block, so it is closed before the file is read back.
        // While it exists, both failures are written to it.
        LogManager log(LogManager::kLogFile);
        LuaScript script;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(script.Load("AudioList.audio", false), LuaScript::kNotFound);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "audiolist.audio: file not found\n");
        EXPECT_EQ(script.Load("broken.lua", true), LuaScript::kScriptError);
    }
    const std::string log = ReadWholeFile("log.log");
    EXPECT_NE(log.find(": File not load: audiolist.audio\r\n"), std::string::npos) << log;
    EXPECT_NE(
        log.find(": Lua error in broken.lua: broken.lua:2: attempt to perform arithmetic on a nil value"),
        std::string::npos)
        << log;
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(LuaScriptTest, TextEndsAtTheFirstZeroByte)
{
    // The length is given because the literal holds a zero byte: 5 + 1 + 5 = 11 characters.
    // Without it the string would already end at the zero, and the second assignment would not
    // reach the file.
    LuaScript& script = Script(std::string("A = 1\0A = 2", 11));
    LuaStackGuard guard(script);
    EXPECT_EQ(script.GetGlobal("A").ToNumber(), 1.0);
}

TEST_F(LuaScriptTest, ScriptsCannotReachCommandsFilesOrCode)
{
    // Each attempt is made under pcall so that one refusal does not hide the next.
    LuaScript& script = Script(R"(
        local function try(f) local ok = pcall(f) return ok and 1 or 0 end
        Tried = {
            try(function() os.execute("touch pwned_execute") end),
            try(function() io.open("pwned_open", "w"):write("x") end),
            try(function() require("pwned") end),
            try(function() dofile("other.lua") end),
            try(function() loadfile("other.lua")() end),
            try(function() loadstring("Pwned = 1")() end),
            try(function() load(function() return nil end)() end),
            try(function() package.loadlib("libc.so.6", "system") end),
            try(function() debug.getregistry() end),
            try(function() newproxy(true) end),
            try(function() module("pwned") end),
        }
        Still = { string.format("%d", 7), table.concat({"a", "b"}), math.floor(2.5), tostring(3) }
    )");
    WriteScript("other.lua", "Pwned = 1");
    LuaStackGuard guard(script);
    LuaObject tried = script.GetGlobal("Tried");
    ASSERT_TRUE(tried.IsTable());
    // The helper in the script stores 1 for a call that succeeded and 0 for one that raised an
    // error, so all eleven entries have to be 0.
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(tried.GetAt(i).ToNumber(), 0.0) << "attempt " << i << " succeeded";
    EXPECT_TRUE(script.GetGlobal("Pwned").IsNil());
    EXPECT_FALSE(fs::exists("pwned_execute"));
    EXPECT_FALSE(fs::exists("pwned_open"));

    // Shutting out the dangerous functions must not take the harmless ones along: string, table,
    // math and tostring still work.
    LuaObject still = script.GetGlobal("Still");
    EXPECT_STREQ(still.GetAt(1).ToString(), "7");
    EXPECT_STREQ(still.GetAt(2).ToString(), "ab");
    EXPECT_EQ(still.GetAt(3).ToNumber(), 2.0);
    EXPECT_STREQ(still.GetAt(4).ToString(), "3");
}

TEST_F(LuaScriptTest, CallingAMissingLibraryFailsTheScript)
{
    WriteScript("exec.lua", "Before = 1\nos.execute('touch pwned')\nAfter = 1");
    LuaScript script;
    EXPECT_EQ(script.Load("exec.lua", true), LuaScript::kScriptError);
    LuaStackGuard guard(script);
    EXPECT_TRUE(script.GetGlobal("Before").IsNumber());
    EXPECT_TRUE(script.GetGlobal("After").IsNil());
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(LuaScriptTest, TypeTestsAndConversions)
{
    LuaScript& script = Script(R"(
        T = { Num = 2.5, NumText = "10", Text = "abc", Flag = true, Sub = {}, Neg = -2.7,
              Huge = 1e20, Tiny = -1e20, NaN = 0/0 }
    )");
    LuaStackGuard guard(script);
    LuaObject t = script.GetGlobal("T");
    ASSERT_TRUE(t.IsTable());

    // The tests follow Lua's own conversions: a number also counts as a string, and text counts as
    // a number if it reads as one, as "10" does and "abc" does not. Keys are case sensitive,
    // unlike file names, so "num" is absent.
    const struct
    {
        const char* key;
        bool table, nil, number, string;
    } types[] = {
        {"Num", false, false, true, true},   {"NumText", false, false, true, true},
        {"Text", false, false, false, true}, {"Flag", false, false, false, false},
        {"Sub", true, false, false, false},  {"Absent", false, true, false, false},
        {"num", false, true, false, false},
    };
    for (const auto& c : types)
    {
        LuaObject value = t.Get(c.key);
        EXPECT_EQ(value.IsTable(), c.table) << c.key;
        EXPECT_EQ(value.IsNil(), c.nil) << c.key;
        EXPECT_EQ(value.IsNumber(), c.number) << c.key;
        EXPECT_EQ(value.IsString(), c.string) << c.key;
    }

    EXPECT_EQ(t.Get("NumText").ToNumber(), 10.0);
    EXPECT_EQ(t.Get(std::string("Num")).ToNumber(), 2.5);
    // Values without a numeric reading give 0 and those without a text reading give null, not an
    // empty string. Callers have to check before using the text.
    EXPECT_EQ(t.Get("Flag").ToNumber(), 0.0);
    EXPECT_EQ(t.Get("Text").ToNumber(), 0.0);
    EXPECT_EQ(t.Get("Sub").ToString(), nullptr);
    EXPECT_EQ(t.Get("Absent").ToString(), nullptr);
    EXPECT_EQ(t.Get("Flag").ToString(), nullptr);
    EXPECT_STREQ(t.Get("Num").ToString(), "2.5");

    // Conversion cuts towards zero, so -2.7 gives -2 and not -3. Values beyond the range of int
    // are clamped to its ends and NaN gives 0, because a plain cast of either is undefined in C++.
    const struct
    {
        const char* key;
        int value;
    } ints[] = {{"Num", 2},        {"Neg", -2}, {"NumText", 10}, {"Huge", INT_MAX},
                {"Tiny", INT_MIN}, {"NaN", 0},  {"Flag", 0},     {"Absent", 0}};
    for (const auto& c : ints)
        EXPECT_EQ(t.Get(c.key).ToInt(), c.value) << c.key;
}

TEST_F(LuaScriptTest, ReadingThroughValuesThatAreNoTablesGivesAbsentValues)
{
    LuaScript& script = Script("Number = 5\nText = 'x'\nFlag = false\nT = { 1, 2, 3 }");
    LuaStackGuard guard(script);
    // One value of each kind that cannot be indexed, with false and an absent global among them,
    // since those are easily confused with each other.
    const char* globals[] = {"Number", "Text", "Flag", "Missing"};
    for (const char* name : globals)
    {
        LuaObject value = script.GetGlobal(name);
        EXPECT_TRUE(value.Get("Pos").IsNil()) << name;
        EXPECT_TRUE(value.GetAt(1).IsNil()) << name;
        EXPECT_TRUE(value.Get("Pos").Get("Deeper").GetAt(3).IsNil()) << name;
        // Four different start values, so that a reader which writes before it fails would be
        // noticed.
        float a = 7.0f, b = 8.0f, c = 9.0f, d = 10.0f;
        EXPECT_FALSE(value.Get("SrcRect").Get4Numbers(a, b, c, d)) << name;
        EXPECT_FALSE(value.Get4Numbers(a, b, c, d)) << name;
        EXPECT_EQ(a, 7.0f);
        EXPECT_EQ(d, 10.0f);
    }
    // A default object names nothing and reads as nil.
    LuaObject none;
    // An object without a state behind it has to answer the same questions as a nil value, without
    // touching any stack.
    EXPECT_TRUE(none.IsNil());
    EXPECT_FALSE(none.IsTable());
    EXPECT_TRUE(none.Get("x").IsNil());
    EXPECT_EQ(none.ToString(), nullptr);
}

TEST_F(LuaScriptTest, NumberReadersNeedEveryElementToBeANumber)
{
    LuaScript& script = Script(R"(
        Colour = { 1, 0.5, 0.25, 1 }
        Three = { 1, 2, 3 }
        Texts = { "1", "2.5", "-3", "4e1" }
        Mixed = { 1, 2, true, 4 }
        Nine = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }
        Named = { x = 1, y = 2 }
    )");
    LuaStackGuard guard(script);
    // Seven globals are read below and each keeps one slot. The number readers must pop the
    // elements they push, which is why the test ends at top + 7.
    const int top = script.GetTop();

    float a = -1, b = -1, c = -1, d = -1;
    ASSERT_TRUE(script.GetGlobal("Colour").Get4Numbers(a, b, c, d));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.25f);
    EXPECT_EQ(d, 1.0f);

    // The failed readers must leave all four at -1: Three has no fourth element, Mixed has true in
    // third place, and Named has no positions at all.
    a = b = c = d = -1;
    EXPECT_FALSE(script.GetGlobal("Three").Get4Numbers(a, b, c, d));
    EXPECT_FALSE(script.GetGlobal("Mixed").Get4Numbers(a, b, c, d));
    EXPECT_FALSE(script.GetGlobal("Named").Get2Numbers(a, b));
    EXPECT_EQ(a, -1.0f);
    EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(c, -1.0f);
    EXPECT_EQ(d, -1.0f);

    // Text elements are accepted when they read as numbers; "4e1" is 40.
    ASSERT_TRUE(script.GetGlobal("Texts").Get4Numbers(a, b, c, d));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.5f);
    EXPECT_EQ(c, -3.0f);
    EXPECT_EQ(d, 40.0f);

    // Nine holds ten elements, so surplus entries do not make a reader fail. The readers run from
    // short to long over the same array, which ends up as 1 to 9.
    float n[9] = {};
    LuaObject nine = script.GetGlobal("Nine");
    ASSERT_TRUE(nine.Get2Numbers(n[0], n[1]));
    ASSERT_TRUE(nine.Get3Numbers(n[0], n[1], n[2]));
    ASSERT_TRUE(nine.Get5Numbers(n[0], n[1], n[2], n[3], n[4]));
    ASSERT_TRUE(nine.Get6Numbers(n[0], n[1], n[2], n[3], n[4], n[5]));
    ASSERT_TRUE(nine.Get9Numbers(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(n[i], static_cast<float>(i + 1));
    // Colour has four elements and six are asked for. The 0 in front and the 42 at the end show
    // that even the elements that exist are not stored.
    float six[6] = {0, 0, 0, 0, 0, 42};
    EXPECT_FALSE(script.GetGlobal("Colour").Get6Numbers(six[0], six[1], six[2], six[3], six[4], six[5]));
    EXPECT_EQ(six[0], 0.0f);
    EXPECT_EQ(six[5], 42.0f);

    // Each reader pushed its one table and nothing else.
    EXPECT_EQ(script.GetTop(), top + 7);
}

// The walk every description reader uses: entries in list order, non-tables skipped.
std::vector<std::string> WalkNames(LuaScript& script, const LuaObject& list)
{
    std::vector<std::string> names;
    // Attached to the caller's state, so walker and script share one stack and the list's slot is
    // valid for both.
    LuaScript walker(script.GetState());
    // A nil key asks Next for the first entry. Next takes the key off and pushes the following key
    // with its value; at the end it leaves neither, so the walk is balanced.
    walker.PushNil();
    while (walker.Next(list.GetStackIndex()) != 0)
    {
        {
            // Drops what reading the entry pushed. The key and value lie below the guard's mark
            // and stay.
            LuaStackGuard entryGuard(walker);
            // The value is on top at this point, with its key one slot below.
            LuaObject entry = walker.MakeObject(walker.GetTop());
            if (entry.IsTable())
            {
                LuaObject name = entry.Get("Name");
                names.push_back(name.IsString() ? name.ToString() : "?");
            }
        }
        // Removes the value and leaves the key, which the following Next needs to find its place.
        walker.Pop();
    }
    return names;
}

TEST_F(LuaScriptTest, ListWalkFollowsPositionsAndSkipsNonTables)
{
    LuaScript& script = Script(R"(
        List = { { Name = "a" }, 5, { Name = "b" }, "text", { Name = "c" }, { Other = 1 }, false }
        Flat = { 1, 2, "three", true }
        Empty = {}
        Number = 3
    )");
    LuaStackGuard guard(script);
    const int top = script.GetTop();

    LuaObject list = script.GetGlobal("List");
    // Seven entries give four names: 5, "text" and false are skipped, and the table without a Name
    // is listed as "?".
    EXPECT_EQ(WalkNames(script, list), (std::vector<std::string>{"a", "b", "c", "?"}));
    EXPECT_EQ(script.GetTop(), top + 1);
    EXPECT_TRUE(WalkNames(script, script.GetGlobal("Flat")).empty());
    EXPECT_TRUE(WalkNames(script, script.GetGlobal("Empty")).empty());
    // A walk over a value that is no table, or one that is absent, ends at once.
    EXPECT_TRUE(WalkNames(script, script.GetGlobal("Number")).empty());
    EXPECT_TRUE(WalkNames(script, script.GetGlobal("Missing")).empty());
    // Five globals were read and each holds a slot, the nil of Missing included. The walks
    // themselves added nothing.
    EXPECT_EQ(script.GetTop(), top + 5);
}

TEST_F(LuaScriptTest, NamedEntriesAreAllVisitedOnce)
{
    LuaScript& script = Script(R"(
        Named = { first = { Name = "x" }, second = { Name = "y" }, third = { Name = "z" }, skip = 1 }
    )");
    LuaStackGuard guard(script);
    std::vector<std::string> names = WalkNames(script, script.GetGlobal("Named"));
    // Lua promises no order for named keys, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(LuaScriptTest, WalkWithAForgottenPopEndsInsteadOfFailing)
{
    LuaScript& script = Script("List = { {}, {}, {} }");
    LuaStackGuard guard(script);
    LuaObject list = script.GetGlobal("List");
    LuaScript walker(script.GetState());
    walker.PushNil();
    int steps = 0;
    // Without the Pop the value, a table, stands where the key should be.
    while (walker.Next(list.GetStackIndex()) != 0)
        ++steps;
    // The first Next pushes key 1 and its table. The second takes that table for a key, which List
    // does not have; plain Lua would raise an error there, while the wrapper ends the walk.
    EXPECT_EQ(steps, 1);
    // Keys converted to text in place are no keys of the table any more either.
    LuaScript& numbered = Script("List = { 10, 20, 30 }");
    LuaStackGuard numberedGuard(numbered);
    LuaObject numberedList = numbered.GetGlobal("List");
    LuaScript numberedWalker(numbered.GetState());
    numberedWalker.PushNil();
    steps = 0;
    while (numberedWalker.Next(numberedList.GetStackIndex()) != 0)
    {
        (void)numberedWalker.MakeObject(-2).ToString();
        // Leaves the key on top, by now the text "1" and no longer the number 1. The list has no
        // such key, so the next step ends the walk after one round.
        numberedWalker.Pop();
        ++steps;
    }
    EXPECT_EQ(steps, 1);
    // Popping an empty stack and walking nothing change nothing.
    LuaScript empty;
    // On an empty stack Pop must not go below zero, and index 1 given to Next names no value at
    // all.
    empty.Pop();
    EXPECT_EQ(empty.GetTop(), 0);
    EXPECT_EQ(empty.Next(1), 0);
    EXPECT_EQ(empty.GetTop(), 0);
}

TEST_F(LuaScriptTest, NestedTablesFarDeeperThanTheGuaranteedStack)
{
    LuaScript& script = Script(R"(
        local t = { Leaf = 7, Pos = { 3, 4 } }
        for i = 1, 25 do t = { t, Level = i } end
        Deep = t
        local u = { Leaf = 9 }
        for i = 1, 20000 do u = { u } end
        Deeper = u
    )");
    LuaStackGuard guard(script);
    const int top = script.GetTop();
    {
        LuaStackGuard reader(script);
        LuaObject t = script.GetGlobal("Deep");
        // The last table wrapped is the outermost, so levels count down from 25. Each round leaves
        // two values on the stack, about 50 in all, while Lua guarantees a C caller only 20 slots;
        // the wrapper has to ask for more.
        for (int level = 25; level >= 1; --level)
        {
            ASSERT_EQ(t.Get("Level").ToInt(), level);
            t = t.GetAt(1);
        }
        EXPECT_EQ(t.Get("Leaf").ToNumber(), 7.0);
        float x = 0, y = 0;
        EXPECT_TRUE(t.Get("Pos").Get2Numbers(x, y));
        EXPECT_EQ(x, 3.0f);
        EXPECT_EQ(y, 4.0f);
    }
    EXPECT_EQ(script.GetTop(), top);
    {
        // Past what the stack can hold the values read as absent; nothing breaks.
        LuaStackGuard reader(script);
        LuaObject u = script.GetGlobal("Deeper");
        int depth = 0;
        // Each step down keeps another slot until the stack can grow no further and the read gives
        // nil. The bound of 30000 only stops the loop should that not happen.
        while (u.IsTable() && depth < 30000)
        {
            u = u.GetAt(1);
            ++depth;
        }
        // Fewer than 20000 levels shows that the stack's limit ended the walk and not the
        // innermost table; more than 20 shows that the stack did grow first.
        EXPECT_LT(depth, 20000);
        EXPECT_GT(depth, 20);
        EXPECT_TRUE(u.IsNil());
        EXPECT_TRUE(u.Get("Leaf").IsNil());
        // Deep exists, but with the stack full even a global reads as absent. Once the guard has
        // freed the slots, the same read succeeds again at the end of the test.
        EXPECT_TRUE(script.GetGlobal("Deep").IsNil());
        float x = 1, y = 2;
        EXPECT_FALSE(u.Get2Numbers(x, y));
    }
    EXPECT_EQ(script.GetTop(), top);
    LuaObject deep = script.GetGlobal("Deep");
    EXPECT_TRUE(deep.IsTable());
}

TEST_F(LuaScriptTest, GlobalsAreReadWithoutMetamethods)
{
    // Both __index functions raise an error when called, and the reads below are made outside any
    // pcall, where a Lua error would end the program. The values must therefore be fetched raw.
    LuaScript& script = Script(R"(
        Real = 1
        setmetatable(_G, { __index = function() error("trap") end })
        T = setmetatable({}, { __index = function() error("trap") end })
    )");
    LuaStackGuard guard(script);
    EXPECT_TRUE(script.GetGlobal("Missing").IsNil());
    EXPECT_EQ(script.GetGlobal("Real").ToNumber(), 1.0);
    EXPECT_TRUE(script.GetGlobal("T").Get("x").IsNil());
    EXPECT_TRUE(script.GetGlobal("T").GetAt(1).IsNil());
}

TEST_F(LuaScriptTest, GuardsPutTheStackBackAndAttachedScriptsLeaveTheStateOpen)
{
    LuaScript& script = Script("T = { A = { B = { C = 1 } } }");
    const int top = script.GetTop();
    {
        LuaStackGuard guard(script);
        LuaObject c = script.GetGlobal("T").Get("A").Get("B").Get("C");
        EXPECT_EQ(c.ToNumber(), 1.0);
        // Each link of the chain keeps its value on the stack: T, A, B and C make four.
        EXPECT_EQ(script.GetTop(), top + 4);
        {
            // Leaving this block destroys an attached script. The state belongs to the first one
            // and must stay open, as the reads after it show.
            LuaScript attached(script.GetState());
            LuaStackGuard inner(attached);
            attached.PushNil();
            attached.PushNil();
        }
        EXPECT_EQ(script.GetTop(), top + 4);
        // An object whose value the guard dropped names nothing any more.
        {
            LuaStackGuard inner(script);
            // The new value is pushed at top + 5 and dropped with the inner guard, so c then
            // refers to a slot above the top. A fresh object for that slot has to read as nil.
            c = script.GetGlobal("T");
        }
        EXPECT_EQ(script.GetTop(), top + 4);
        EXPECT_TRUE(script.MakeObject(top + 5).IsNil());
    }
    EXPECT_EQ(script.GetTop(), top);
    EXPECT_TRUE(script.GetGlobal("T").IsTable());
}

} // namespace
