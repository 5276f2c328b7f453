/*
 * Drives ReportAssert and the Singleton checks that report through it, then compares what they
 * leave behind: the text of Assert.txt, the reports the test platform recorded, and the registered
 * instance pointer.
 */
#include "Util/ReportAssert.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "Util/Singleton.h"

#include <gtest/gtest.h>

namespace
{

class ReportAssertTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Reports, answer and file all outlive a single test, so leftovers would spoil the counts
        // and texts checked below. Removing a missing file is no error.
        testplatform::ClearReports();
        testplatform::SetReportAnswer(platform::ReportAnswer::Ok);
        std::filesystem::remove("Assert.txt");
    }
};

TEST_F(ReportAssertTest, WritesExactTextWithCrLfAndShowsTheBox)
{
    EXPECT_EQ(ReportAssert("Brannox.dll", "sound==NULL (SoundManager::Add)", "engine/Source/Sound/X.cpp", 42),
              1);
    const std::string expected =
        "DLL Name:\r\n  Brannox.dll\r\n\r\nDeSrciption:\r\n  sound==NULL (SoundManager::Add)"
        "\r\n\r\nFile:\r\n  engine/Source/Sound/X.cpp\r\n\r\nLine:\r\n  42\r\n";
    EXPECT_EQ(ReadWholeFile("Assert.txt"), expected);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(testplatform::Reports()[0].caption, "ERROR NOTIFICATION...");
    EXPECT_EQ(
        testplatform::Reports()[0].text,
        BuildReportText("Brannox.dll", "sound==NULL (SoundManager::Add)", "engine/Source/Sound/X.cpp", 42));
}

TEST_F(ReportAssertTest, SecondReportReplacesTheFileAndLineFeedsInFieldsAreKept)
{
    // The longer report comes first, so its tail would show if the second did not replace the
    // whole file.
    ReportAssert("Brannox.dll", "a long first description", "first.cpp", 1000);
    ReportAssert("Game.exe", "two\nlines", "b.cpp", -7);
    EXPECT_EQ(ReadWholeFile("Assert.txt"), "DLL Name:\r\n  Game.exe\r\n\r\nDeSrciption:\r\n  "
                                           "two\r\nlines\r\n\r\nFile:\r\n  b.cpp\r\n\r\nLine:\r\n  -7\r\n");
}

TEST_F(ReportAssertTest, CancelEndsTheProcessWithMinusOne)
{
    // The exit happens in a child process, so the Cancel answer does not reach later tests. The
    // status keeps only the low eight bits, turning -1 into 255.
    EXPECT_EXIT(
        {
            testplatform::SetReportAnswer(platform::ReportAnswer::Cancel);
            ReportAssert("Brannox.dll", "x", "f.cpp", 1);
        },
        testing::ExitedWithCode(255), "");
}

struct Probe : Singleton<Probe>
{
    static Probe* GetSingleton() { return CheckedSingleton("Probe"); }
};

// Gives TwoBases a first base with a vtable pointer and data, so its Singleton part need not start
// at the object's own address.
struct SecondBase
{
    virtual ~SecondBase() = default;
    int pad = 0;
};

struct TwoBases : SecondBase, Singleton<TwoBases>
{
};

TEST_F(ReportAssertTest, SingletonReportsMissingAndSecondInstances)
{
    EXPECT_EQ(Probe::GetSingleton(), nullptr);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("Probe::mSingleton==NULL"), std::string::npos);
    {
        Probe first;
        EXPECT_EQ(Probe::GetSingleton(), &first);
        // A second instance is reported, yet it still takes over the pointer.
        Probe second;
        EXPECT_EQ(Probe::GetSingleton(), &second);
        EXPECT_NE(testplatform::Reports().back().text.find("Only one instance of this class is permitted."),
                  std::string::npos);
        // From here only the destructors can report: second goes first and clears the pointer,
        // then first finds it null.
        testplatform::ClearReports();
    }
    // The second destruction finds no instance registered.
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("The singleton instance is invalid."), std::string::npos);
    EXPECT_EQ(Singleton<Probe>::mSingleton, nullptr);
}

TEST_F(ReportAssertTest, SingletonPointsAtTheDerivedObjectBehindAnotherBase)
{
    TwoBases object;
    EXPECT_EQ(Singleton<TwoBases>::mSingleton, &object);
    EXPECT_TRUE(testplatform::Reports().empty());
}

} // namespace
