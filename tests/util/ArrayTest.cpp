/*
 * Pins down how Array grows, shrinks, clears, reports bad indexes and logs, largely by reading its
 * public mData, mCapacity and mUsed. Bad accesses leave captured reports in the test platform, and
 * named arrays write to Array.log in the working folder. Both outlast a single test, so the
 * fixture clears them before each one.
 */
#include "Util/Array.h"
#include "ReportText.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "Util/Vector2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

// Gives an empty string when nothing was reported, so a missing report fails the text comparison
// instead of reading back() of an empty list.
std::string LastDescription()
{
    const auto& reports = testplatform::Reports();
    return reports.empty() ? std::string() : ReportDescription(reports.back());
}

class ArrayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ClearReports();
        std::filesystem::remove("Array.log");
    }
};

TEST_F(ArrayTest, GrowsToTwiceUsedPlusOne)
{
    Array<int> a;
    EXPECT_EQ(a.mData, nullptr);
    EXPECT_EQ(a.mCapacity, 0u);
    EXPECT_EQ(a.mUsed, 0u);
    // A full array grows to twice mUsed plus one: 0 gives 1, 1 gives 3, 3 gives 7 and 7 gives 15.
    // The adds in between keep the capacity.
    const unsigned int capacities[] = {1, 3, 3, 7, 7, 7, 7, 15, 15};
    for (unsigned int i = 0; i < sizeof(capacities) / sizeof(capacities[0]); ++i)
    {
        a.Add(static_cast<int>(i * 10));
        EXPECT_EQ(a.mUsed, i + 1);
        EXPECT_EQ(a.mCapacity, capacities[i]) << "after add " << i + 1;
    }
    for (unsigned int i = 0; i < a.mUsed; ++i)
        EXPECT_EQ(a[i], static_cast<int>(i * 10));
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(ArrayTest, AddingOwnElementWhileFullStoresTheRightValue)
{
    Array<std::string> a;
    a.Add("first");
    a.Add("second");
    a.Add("third");
    ASSERT_EQ(a.mCapacity, a.mUsed);
    // Here a[0] refers into the full buffer that this add must replace, so the value has to
    // survive the growth. The next add finds room, 4 of 7 slots being used.
    a.Add(a[0]);
    a.Add(a[2]);
    ASSERT_EQ(a.mUsed, 5u);
    EXPECT_EQ(a[3], "first");
    EXPECT_EQ(a[4], "third");
    EXPECT_EQ(a[0], "first");
}

TEST_F(ArrayTest, ReallocateKeepsOrCutsElements)
{
    Array<Vector2> a;
    for (int i = 0; i < 5; ++i)
        a.Add(Vector2(static_cast<float>(i), static_cast<float>(-i)));
    a.Reallocate(20);
    EXPECT_EQ(a.mCapacity, 20u);
    EXPECT_EQ(a.mUsed, 5u);
    EXPECT_EQ(a[4].y, -4.0f);
    // Slots past mUsed of a type with a constructor are constructed elements.
    EXPECT_EQ(a.mData[19].x, 0.0f);

    a.Reallocate(2);
    EXPECT_EQ(a.mCapacity, 2u);
    EXPECT_EQ(a.mUsed, 2u);
    EXPECT_EQ(a[1].x, 1.0f);
    a.Add(Vector2(9.0f, 9.0f));
    // Growth follows the cut size, not the earlier 20: 2 * 2 + 1 = 5.
    EXPECT_EQ(a.mCapacity, 5u);
    EXPECT_EQ(a[2].x, 9.0f);
}

TEST_F(ArrayTest, ClearFreesEverything)
{
    Array<std::string> a;
    a.Clear();
    EXPECT_EQ(a.mData, nullptr);
    a.Add("x");
    a.Add("y");
    a.Clear();
    EXPECT_EQ(a.mData, nullptr);
    EXPECT_EQ(a.mCapacity, 0u);
    EXPECT_EQ(a.mUsed, 0u);
    a.Add("z");
    EXPECT_EQ(a[0], "z");
    // An array without a name writes no log, even when it reallocates and clears.
    EXPECT_FALSE(std::filesystem::exists("Array.log"));
}

TEST_F(ArrayTest, IndexAtOrPastCountIsReportedAndStaysInsideItsOwnMemory)
{
    Array<int> a;
    a.Add(11);
    a.Add(22);
    EXPECT_EQ(a[1], 22);
    EXPECT_TRUE(testplatform::Reports().empty());

    // Two adds leave a capacity of 3, so slot 2 exists in the buffer; the check must compare with
    // mUsed, not mCapacity.
    int& outside = a[2];
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_EQ(LastDescription(), "index>size index=2mUsed=2 ");
    EXPECT_NE(testplatform::Reports().back().text.find("engine/Source/Util/Array.h"), std::string::npos);
    // The reference is a scratch element, never a slot of the buffer.
    EXPECT_TRUE(&outside < a.mData || &outside >= a.mData + a.mCapacity);
    EXPECT_EQ(outside, 0);
    outside = 99;
    EXPECT_EQ(a[0], 11);
    EXPECT_EQ(a[1], 22);

    // A negative index converts to a huge unsigned one and is caught too.
    (void)a[static_cast<unsigned int>(-1)];
    EXPECT_EQ(LastDescription(), "index>size index=4294967295mUsed=2 ");
    // The scratch element is reset for each bad access.
    EXPECT_EQ(a[5], 0);

    Array<std::string> empty;
    EXPECT_EQ(empty[0], "");
    EXPECT_EQ(LastDescription(), "index>size index=0mUsed=0 ");
}

TEST_F(ArrayTest, NamedArrayLogsReallocationAndClear)
{
    {
        Array<int> a("Points");
        a.Add(1);
        a.Add(2);
        (void)a[3];
        EXPECT_EQ(LastDescription(), "index>size index=3mUsed=2 Points");
    }
    // Read after the block, since the destructor writes the last line. The two Reallocate lines
    // come from growing 0 to 1 and 1 to 3; the bad index adds none.
    EXPECT_EQ(ReadWholeFile("Array.log"), "Reallocate = Points\r\nReallocate = Points\r\nPoints\r\n");
}

} // namespace
