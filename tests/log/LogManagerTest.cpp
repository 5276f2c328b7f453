#include "Log/LogManager.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

class LogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetClock();
        testplatform::ClearReports();
        std::filesystem::remove("log.log");
    }
};

TEST_F(LogTest, FlagsZeroCreateNothingAndDropEveryLine)
{
    {
        LogManager log(0);
        log.Print("dropped %d", 1);
        EXPECT_EQ(LogManager::GetSingleton(), &log);
    }
    EXPECT_FALSE(std::filesystem::exists("log.log"));
    EXPECT_EQ(LogManager::mSingleton, nullptr);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(LogTest, FileHoldsOnlyTheLinesOfTheCurrentRunWithTimeStamps)
{
    WriteWholeFile("log.log", "an earlier run\r\n");
    {
        LogManager log(LogManager::kLogFile);
        testplatform::SetLocalTime(9, 5, 31);
        log.Print("Loading %s (%d of %d)", "media/x.png", 3, 12);
        testplatform::SetLocalTime(23, 59, 0);
        log.Print("%s", "100% done");
        // The file is flushed at every line.
        EXPECT_EQ(ReadWholeFile("log.log"),
                  "09:05:31: Loading media/x.png (3 of 12)\r\n23:59:00: 100% done\r\n");
    }
    EXPECT_EQ(ReadWholeFile("log.log"), "09:05:31: Loading media/x.png (3 of 12)\r\n23:59:00: 100% done\r\n");
}

TEST_F(LogTest, LinesAreCutAfter4095Characters)
{
    testplatform::SetLocalTime(0, 0, 0);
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
        log.Print("first\nsecond");
    }
    EXPECT_EQ(ReadWholeFile("log.log"), "01:02:03: first\r\nsecond\r\n");
}

TEST_F(LogTest, OnlyTheMainLogFileTakesLines)
{
    {
        LogManager log(LogManager::kLogFile);
        ASSERT_NE(log.AddLog("other.log"), nullptr);
        log.Output("line");
    }
    EXPECT_EQ(ReadWholeFile("other.log"), "");
    EXPECT_NE(ReadWholeFile("log.log").find("line"), std::string::npos);
}

TEST_F(LogTest, FileThatCannotBeOpenedTakesNoLines)
{
    std::filesystem::create_directory("log.log");
    {
        LogManager log(LogManager::kLogFile);
        log.Print("nowhere");
    }
    EXPECT_TRUE(std::filesystem::is_directory("log.log"));
    EXPECT_TRUE(testplatform::Reports().empty());
    std::filesystem::remove("log.log");
}

} // namespace
