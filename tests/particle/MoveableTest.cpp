/*
 * Walks paths made of keyed points and checks where each step lands, how keys build up and how
 * paths load from Lua tables. A path holds running key values, either distances from AddPoint or
 * times from AddKey, and a position that Update raises by velocity times frame time. Update finds
 * the pair of keys around that position and blends their points. The table-driven cases go through
 * Build, while the later tests call the path directly or fill it through Load.
 */
#include "Util/Moveable.h"
#include "File/FileSysManager.h"
#include "Script/LuaScript.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The vectors from steps to positions run in parallel and are indexed without a check, so each
// needs one entry per step.
struct PathCase
{
    const char* name;
    // {x, y} points (distance keys) or {x, y, step} time keys.
    std::vector<std::vector<float>> keys;
    float velocity;
    bool loop;
    std::vector<float> steps;
    // After each step: the result, the point and the position.
    std::vector<bool> results;
    std::vector<Vector2> points;
    std::vector<float> positions;
};

Moveable Build(const PathCase& c)
{
    Moveable path;
    for (const std::vector<float>& key : c.keys)
    {
        // The length of an entry picks the kind of key, so an entry needs two or three numbers.
        // Distance and time keys share one running value.
        if (key.size() == 2)
            path.AddPoint(Vector2(key[0], key[1]));
        else
            path.AddKey(Vector2(key[0], key[1]), key[2]);
    }
    path.SetVelocity(c.velocity);
    path.SetLoop(c.loop);
    return path;
}

class MoveablePathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(MoveablePathTest, ReachesThePointsOfEachStep)
{
    const PathCase& c = GetParam();
    Moveable path = Build(c);
    // The point lives across the steps: when Update returns false it must still hold the previous
    // step's result. The start value has to equal kUntouched, which the empty path expects back.
    Vector2 point(-7.0f, -7.0f);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(path.Update(c.steps[i], point), c.results[i]);
        EXPECT_NEAR(point.x, c.points[i].x, 1e-3f);
        EXPECT_NEAR(point.y, c.points[i].y, 1e-3f);
        EXPECT_NEAR(path.GetPosition(), c.positions[i], 1e-4f);
    }
}

const Vector2 kUntouched(-7.0f, -7.0f);

// Reaching the last key counts as the end. Without loop the position stops there, the result is
// false and the point is left alone: line_once goes 25, 75, then 125 is cut to 100 and the point
// stays at 75. With loop the step still gives the last point and the position restarts at 0,
// dropping the excess: 50 + 60 = 110 gives 100, and the next step starts from 0. In
// corner_by_distance the keys are 0, 50 and 110, so position 80 lies 30 into the second leg.
INSTANTIATE_TEST_SUITE_P(
    Paths, MoveablePathTest,
    ::testing::Values(
        PathCase{
            "empty", {}, 100.0f, false, {0.5f, 1.0f}, {false, false}, {kUntouched, kUntouched}, {0.0f, 0.0f}},
        PathCase{"line_once",
                 {{0, 0}, {100, 0}},
                 100.0f,
                 false,
                 {0.25f, 0.5f, 0.5f, 0.1f},
                 {true, true, false, false},
                 {{25, 0}, {75, 0}, {75, 0}, {75, 0}},
                 {25.0f, 75.0f, 100.0f, 100.0f}},
        PathCase{"line_loop",
                 {{0, 0}, {100, 0}},
                 100.0f,
                 true,
                 {0.5f, 0.6f, 0.3f},
                 {true, true, true},
                 {{50, 0}, {100, 0}, {30, 0}},
                 {50.0f, 0.0f, 30.0f}},
        PathCase{"corner_by_distance",
                 {{0, 0}, {30, 40}, {30, 100}},
                 10.0f,
                 false,
                 {2.5f, 5.5f, 5.0f},
                 {true, true, false},
                 {{15, 20}, {30, 70}, {30, 70}},
                 {25.0f, 80.0f, 110.0f}},
        // Time keys: the first step of 20 puts position 0 before the first key, extrapolated back.
        PathCase{"time_keys_late_start",
                 {{10, 0, 20}, {20, 0, 10}},
                 1.0f,
                 false,
                 {0.0f, 10.0f, 15.0f, 5.0f},
                 {true, true, true, false},
                 {{-10, 0}, {0, 0}, {15, 0}, {15, 0}},
                 {0.0f, 10.0f, 25.0f, 30.0f}},
        PathCase{"single_key",
                 {{5, 6, 2}},
                 1.0f,
                 false,
                 {1.0f, 1.5f},
                 {true, false},
                 {{5, 6}, {5, 6}},
                 {1.0f, 2.0f}},
        PathCase{"single_key_loop",
                 {{5, 6, 2}},
                 1.0f,
                 true,
                 {1.0f, 1.5f, 0.5f},
                 {true, true, true},
                 {{5, 6}, {5, 6}, {5, 6}},
                 {1.0f, 0.0f, 0.5f}},
        // Equal key values: the later key starts the segment, no division by zero.
        PathCase{"repeated_point",
                 {{0, 0}, {0, 0}, {10, 0}},
                 1.0f,
                 false,
                 {0.0f, 4.0f},
                 {true, true},
                 {{0, 0}, {4, 0}},
                 {0.0f, 4.0f}}),
    [](const ::testing::TestParamInfo<PathCase>& testCase) { return std::string(testCase.param.name); });

TEST(MoveableTest, KeysAccumulateTimeOrDistance)
{
    Moveable timed;
    timed.AddKey(Vector2(0, 0), 0.5f);
    timed.AddKey(Vector2(100, 0), 2.0f);
    EXPECT_FLOAT_EQ(timed.GetKey(0), 0.5f);
    EXPECT_FLOAT_EQ(timed.GetKey(1), 2.5f);

    // Setting a point turns time keys into distances from the first key's value.
    timed.SetValue(1, Vector2(3, 4));
    EXPECT_FLOAT_EQ(timed.GetKey(0), 0.5f);
    EXPECT_FLOAT_EQ(timed.GetKey(1), 5.5f);
    EXPECT_FLOAT_EQ(timed.GetValue(1).x, 3.0f);

    // An index past the keys changes no point but still recomputes.
    timed.AddKey(Vector2(3, 14), 1.0f);
    timed.SetValue(9, Vector2(50, 50));
    // The added key stood at 5.5 + 1 = 6.5 as a time; the recalculation makes it 5.5 plus the
    // distance of 10.
    EXPECT_FLOAT_EQ(timed.GetKey(2), 15.5f);
    EXPECT_EQ(timed.GetKeyCount(), 3);
}

TEST(MoveableTest, KeyCountStaysWithinSixteenBits)
{
    Moveable path;
    for (int i = 0; i < 70000; ++i)
        path.AddKey(Vector2(static_cast<float>(i), 0), 1.0f);
    // Keys past 65535 are dropped. A 16-bit count that wrapped would show 4464, and the last value
    // shows that the earlier keys were not overwritten.
    EXPECT_EQ(path.GetKeyCount(), 65535);
    EXPECT_FLOAT_EQ(path.GetValue(65534).x, 65534.0f);
}

TEST(MoveableTest, OutOfRangeIndicesReportAndGiveNeutralValues)
{
    // Reports are shared between tests, so they are emptied before counting and again at the end.
    testplatform::ClearReports();
    Moveable path;
    path.AddPoint(Vector2(8, 9));
    // With one key, index 1 is the first one outside. The value is read before the key, and the
    // reports are checked in that order.
    const Vector2 value = path.GetValue(1);
    const float key = path.GetKey(1);
    EXPECT_EQ(value.x, 0.0f);
    EXPECT_EQ(value.y, 0.0f);
    EXPECT_EQ(key, 0.0f);
    ASSERT_EQ(testplatform::Reports().size(), 2u);
    EXPECT_NE(testplatform::Reports()[0].text.find("index>size (Moveable::GetValue)"), std::string::npos);
    EXPECT_NE(testplatform::Reports()[1].text.find("index>size (Moveable::GetKey)"), std::string::npos);
    EXPECT_NE(testplatform::Reports()[0].text.find("Brannox.dll"), std::string::npos);
    testplatform::ClearReports();
}

TEST(MoveableTest, CopyWalksLikeItsSource)
{
    Moveable source;
    source.AddPoint(Vector2(0, 0));
    source.AddPoint(Vector2(40, 30));
    source.AddPoint(Vector2(40, 90));
    source.SetVelocity(33.0f);
    source.SetLoop(true);
    Vector2 ignored;
    source.Update(0.7f, ignored);

    Moveable copy;
    // A key already in the target shows that assignment replaces the list instead of adding to it.
    copy.AddPoint(Vector2(1000, 1000));
    copy = source;
    Moveable constructed(source);
    EXPECT_EQ(copy.GetKeyCount(), 3);
    // The path is 110 long and a step is 33 * 0.37 = 12.21, so twenty steps from 23.1 pass the end
    // twice and cover the restart as well.
    for (int i = 0; i < 20; ++i)
    {
        // Different start values reveal a walk that fails to write its point.
        Vector2 a(1, 1), b(2, 2), c(3, 3);
        const bool ra = source.Update(0.37f, a);
        EXPECT_EQ(copy.Update(0.37f, b), ra);
        EXPECT_EQ(constructed.Update(0.37f, c), ra);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
    }
}

class MoveableLoadTest : public ::testing::Test
{
protected:
    LuaObject Run(const std::string& text, const char* name)
    {
        // An ASSERT needs a function returning void, so a script that fails to load is only noted
        // here and the test goes on.
        EXPECT_EQ(mScript.Run(text.c_str(), "path"), LuaScript::kLoaded);
        return mScript.GetGlobal(name);
    }
    LuaScript mScript;
};

TEST_F(MoveableLoadTest, List2PointsWinOverList3AndBadEntriesAreSkipped)
{
    const LuaObject table = Run("P = { Velocity = 50, Loop = 1,"
                                "  List2 = { {0, 0}, 'x', {3}, {3, 4}, {3, 'a'}, {6, 8, 99} },"
                                "  List3 = { {1, 1, 1} } }",
                                "P");
    Moveable path;
    path.SetPosition(12.0f);
    path.Load(table);
    EXPECT_FLOAT_EQ(path.GetVelocity(), 50.0f);
    EXPECT_TRUE(path.IsLoop());
    // Three entries survive: {0, 0}, {3, 4} and {6, 8, 99}, whose third number is ignored. The
    // keys are distances, 0, 5 and 10, which also shows that List3 was not read.
    ASSERT_EQ(path.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(path.GetKey(1), 5.0f);
    EXPECT_FLOAT_EQ(path.GetKey(2), 10.0f);
    EXPECT_FLOAT_EQ(path.GetValue(2).x, 6.0f);
    // Reading keeps the position.
    EXPECT_FLOAT_EQ(path.GetPosition(), 12.0f);
}

TEST_F(MoveableLoadTest, List3TimeStepsReplaceTheKeys)
{
    const LuaObject table =
        Run("P = { Loop = 2, List2 = 5, List3 = { {1, 2, 20}, {3, 4}, {5, 6, 10} } }", "P");
    Moveable path;
    path.AddPoint(Vector2(9, 9));
    path.SetLoop(true);
    path.Load(table);
    // Loop is on only for exactly 1; the velocity is left alone.
    EXPECT_FALSE(path.IsLoop());
    EXPECT_FLOAT_EQ(path.GetVelocity(), 100.0f);
    // List2 is no table, so List3 is used. It replaces the point added before, {3, 4} is skipped
    // for want of a time step, and the steps add up to 20 and 30.
    ASSERT_EQ(path.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(path.GetKey(0), 20.0f);
    EXPECT_FLOAT_EQ(path.GetKey(1), 30.0f);
}

TEST_F(MoveableLoadTest, WithoutListsTheKeysStay)
{
    // Neither value has the right type: the text leaves the velocity at its default, and true is
    // not the number 1, so loop is off.
    const LuaObject table = Run("P = { Velocity = 'fast', Loop = true }", "P");
    Moveable path;
    path.AddPoint(Vector2(1, 1));
    path.Load(table);
    EXPECT_EQ(path.GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(path.GetVelocity(), 100.0f);
    EXPECT_FALSE(path.IsLoop());
}

TEST(MoveableFileTest, LoadsANamedTableOfAScript)
{
    WriteWholeFile(TestScratchFolder() / "menu_path.lua",
                   "Title = { List2 = { {0, 0}, {0, 10} } }\nOther = 3\n");
    // The manager is not handed to Load, but it exists before both calls and outlives them.
    FileSysManager files;
    Moveable path;
    path.Load("menu_path.lua", "Title");
    EXPECT_EQ(path.GetKeyCount(), 2);
    Moveable none;
    // The global exists but is a number, so the path stays empty.
    none.Load("menu_path.lua", "Other");
    EXPECT_EQ(none.GetKeyCount(), 0);
}

} // namespace
