/*
 * Checks where log lines go for each combination of flags: to the file, to the log window, to both
 * or nowhere. Each test builds its own LogManager on the stack, prints through it and compares the
 * file's bytes or the dialog records kept by the test platform. Many managers live in an inner
 * block, so that they are destroyed before the final checks. The log file has a fixed relative
 * name, so the tests share it and the set-up removes it first.
 */
#include "Log/LogManager.h"
#include "Log/LogDialog.h"
#include "TestDialog.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

// Clears the clock, reports and dialog records, which outlive a single test. No manager is created
// here because the flags differ from test to test.
class LogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetClock();
        testplatform::ClearReports();
        testplatform::ResetDialogs();
        // A missing file is no error for this call, and it also deletes an empty directory of that
        // name.
        std::filesystem::remove("log.log");
    }
};

TEST_F(LogTest, FlagsZeroCreateNothingAndDropEveryLine)
{
    {
        LogManager log(0);
        log.Print("dropped %d", 1);
        // Even with no output at all, the manager registers itself as the singleton, and its
        // destructor clears the pointer again.
        EXPECT_EQ(LogManager::GetSingleton(), &log);
    }
    EXPECT_FALSE(std::filesystem::exists("log.log"));
    EXPECT_EQ(LogManager::mSingleton, nullptr);
    EXPECT_TRUE(testplatform::Reports().empty());
    EXPECT_TRUE(testplatform::Dialogs().empty());
}

TEST_F(LogTest, FileHoldsOnlyTheLinesOfTheCurrentRunWithTimeStamps)
{
    // The old content must vanish when the manager opens the file, which shows that it is
    // truncated and not appended to.
    WriteWholeFile("log.log", "an earlier run\r\n");
    {
        LogManager log(LogManager::kLogFile);
        testplatform::SetLocalTime(9, 5, 31);
        log.Print("Loading %s (%d of %d)", "media/x.png", 3, 12);
        testplatform::SetLocalTime(23, 59, 0);
        // The percent sign arrives as an argument, so it must come out unchanged and not be read
        // as a format a second time.
        log.Print("%s", "100% done");
        // The file is flushed at every line.
        EXPECT_EQ(ReadWholeFile("log.log"),
                  "09:05:31: Loading media/x.png (3 of 12)\r\n23:59:00: 100% done\r\n");
        EXPECT_EQ(log.GetLogDialog(), nullptr);
    }
    EXPECT_EQ(ReadWholeFile("log.log"), "09:05:31: Loading media/x.png (3 of 12)\r\n23:59:00: 100% done\r\n");
}

TEST_F(LogTest, LinesAreCutAfter4095Characters)
{
    testplatform::SetLocalTime(0, 0, 0);
    // The second line is one character longer than the limit and loses its final y, so both lines
    // come out equal. The time stamp and the line end are added outside the 4095 characters.
    const std::string whole(4095, 'x');
    {
        LogManager log(LogManager::kLogFile);
        log.Print("%s", whole.c_str());
        log.Print("%sy", whole.c_str());
    }
    const std::string expected = "00:00:00: " + whole + "\r\n" + "00:00:00: " + whole + "\r\n";
    EXPECT_EQ(ReadWholeFile("log.log"), expected);
}

TEST_F(LogTest, LineFeedsInsideALineAreStoredAsTextLineEnds)
{
    testplatform::SetLocalTime(1, 2, 3);
    {
        LogManager log(LogManager::kLogFile);
        // One Print gives one time stamp, so the part after the line feed starts without one.
        log.Print("first\nsecond");
    }
    EXPECT_EQ(ReadWholeFile("log.log"), "01:02:03: first\r\nsecond\r\n");
}

TEST_F(LogTest, OnlyTheMainLogFileTakesLines)
{
    {
        LogManager log(LogManager::kLogFile);
        // The extra log is opened successfully, yet the line goes to the main file alone. The
        // block ends before the files are read, so the manager is gone by then.
        ASSERT_NE(log.AddLog("other.log"), nullptr);
        log.Output("line");
    }
    EXPECT_EQ(ReadWholeFile("other.log"), "");
    EXPECT_NE(ReadWholeFile("log.log").find("line"), std::string::npos);
}

TEST_F(LogTest, FileThatCannotBeOpenedTakesNoLines)
{
    // A directory with the log's name makes opening the file fail. Printing must then do nothing,
    // raise no report and leave the directory as it was.
    std::filesystem::create_directory("log.log");
    {
        LogManager log(LogManager::kLogFile);
        log.Print("nowhere");
    }
    EXPECT_TRUE(std::filesystem::is_directory("log.log"));
    EXPECT_TRUE(testplatform::Reports().empty());
    std::filesystem::remove("log.log");
}

TEST_F(LogTest, FlagsOpenTheirWindowsInOrderWithTheirLayouts)
{
    // The flags are bits, so the order in which they are combined says nothing about the order in
    // which the windows open.
    LogManager log(LogManager::kLogWindow | LogManager::kOutputWindow | LogManager::kTraceWindow);
    // This is a reference to the live records, so the lines printed further down show up in it
    // without another call.
    const auto& dialogs = testplatform::Dialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    struct Expected
    {
        int resource;
        const char* title;
        int x, width, listId, listWidth;
    };
    // The log window first, then the trace window, then the output window.
    const Expected expected[] = {{104, "Log Dialog", 0, 190, 1004, 176},
                                 {101, "Trace Dialog", 400, 191, 1002, 177},
                                 {103, "Output Dialog", 200, 190, 1003, 176}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const testplatform::DialogRecord& d = dialogs[i];
        SCOPED_TRACE(d.title);
        EXPECT_EQ(d.layout.resource, expected[i].resource);
        EXPECT_EQ(d.title, expected[i].title);
        EXPECT_EQ(d.layout.x, expected[i].x);
        EXPECT_EQ(d.layout.y, 0);
        EXPECT_EQ(d.layout.width, expected[i].width);
        EXPECT_EQ(d.layout.height, 230);
        EXPECT_EQ(d.layout.listId, expected[i].listId);
        EXPECT_EQ(d.layout.listX, 7);
        EXPECT_EQ(d.layout.listY, 7);
        EXPECT_EQ(d.layout.listWidth, expected[i].listWidth);
        EXPECT_EQ(d.layout.listHeight, 216);
        EXPECT_TRUE(d.initAnswer);
        EXPECT_TRUE(d.shown);
    }
    EXPECT_EQ(log.GetLogDialog()->mWindow, dialogs[0].handle);
    EXPECT_EQ(log.GetTraceDialog()->mWindow, dialogs[1].handle);
    EXPECT_EQ(log.GetOutputDialog()->mWindow, dialogs[2].handle);

    // Only the log window takes lines; the other two never fill.
    log.Print("first %d", 1);
    log.Print("second");
    EXPECT_EQ(dialogs[0].lines, (std::vector<std::string>{"first 1", "second"}));
    // The selection is the index of the newest line, here 1 after two lines.
    EXPECT_EQ(dialogs[0].selection, 1);
    EXPECT_EQ(log.GetLogDialog()->mLines, 2);
    EXPECT_TRUE(dialogs[1].lines.empty());
    EXPECT_TRUE(dialogs[2].lines.empty());
    EXPECT_FALSE(std::filesystem::exists("log.log"));
}

TEST_F(LogTest, FlagsThreeSendEveryLineToTheWindowAndTheFile)
{
    testplatform::SetLocalTime(8, 7, 6);
    // The limit counts the terminating zero, so a line holds one character less. The extra z is
    // cut off in the window and in the file alike.
    const std::string whole(LogManager::kLineLimit - 1, 'w');
    {
        LogManager log(LogManager::kLogFile | LogManager::kLogWindow);
        log.Print("%s", "50% of 2");
        log.Print("%sz", whole.c_str());
    }
    const auto& dialogs = testplatform::Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // The window gets the bare text, while the file gets the same text behind a time stamp.
    EXPECT_EQ(dialogs[0].lines, (std::vector<std::string>{"50% of 2", whole}));
    EXPECT_EQ(ReadWholeFile("log.log"), "08:07:06: 50% of 2\r\n08:07:06: " + whole + "\r\n");
    // Deleting the manager leaves the window to the user.
    EXPECT_TRUE(dialogs[0].shown);
    EXPECT_FALSE(dialogs[0].destroyed);
}

TEST_F(LogTest, ClosedLogWindowTakesNoLinesAndOtherMessagesAreNotHandled)
{
    LogManager log(LogManager::kLogWindow);
    const platform::DialogHandle window = log.GetLogDialog()->mWindow;
    log.Print("before");

    // Neither another command nor another message closes it.
    EXPECT_FALSE(testplatform::SendToDialog(window, platform::WM_COMMAND, 1004, 0));
    EXPECT_FALSE(testplatform::SendToDialog(window, platform::WM_PAINT, 0, 0));
    EXPECT_FALSE(testplatform::Dialogs()[0].destroyed);

    // The high word of the command (its notification) does not matter.
    EXPECT_TRUE(testplatform::SendToDialog(window, platform::WM_COMMAND,
                                           platform::MakeLong(platform::IDCANCEL, 1), 0));
    EXPECT_TRUE(testplatform::Dialogs()[0].destroyed);
    // The dialog object stays after its window is destroyed, so printing goes on without a failure
    // and the line is dropped.
    log.Print("after");
    EXPECT_EQ(testplatform::Dialogs()[0].lines, std::vector<std::string>{"before"});
    ASSERT_NE(log.GetLogDialog(), nullptr);
}

TEST_F(LogTest, OkClosesEveryKindOfLogWindow)
{
    LogManager log(LogManager::kOutputWindow | LogManager::kTraceWindow);
    EXPECT_EQ(log.GetLogDialog(), nullptr);
    // Iterates over a copy because each message changes the live records. The loop below reads the
    // live ones again, as the copies would not show that the windows were destroyed.
    for (const testplatform::DialogRecord& d :
         std::vector<testplatform::DialogRecord>(testplatform::Dialogs()))
        EXPECT_TRUE(testplatform::SendToDialog(d.handle, platform::WM_COMMAND, platform::IDOK, 0));
    for (const testplatform::DialogRecord& d : testplatform::Dialogs())
        EXPECT_TRUE(d.destroyed) << d.title;
}

TEST_F(LogTest, WithoutADisplayTheLogWindowTakesNoLinesButTheFileDoes)
{
    testplatform::SetDialogsAvailable(false);
    {
        LogManager log(LogManager::kLogFile | LogManager::kLogWindow);
        ASSERT_NE(log.GetLogDialog(), nullptr);
        // The dialog object exists even when no window could be made; its handle is then 0. The
        // line must still reach the file.
        EXPECT_EQ(log.GetLogDialog()->mWindow, 0u);
        log.Print("kept");
    }
    EXPECT_TRUE(testplatform::Dialogs().empty());
    EXPECT_NE(ReadWholeFile("log.log").find(": kept\r\n"), std::string::npos);
}

} // namespace
