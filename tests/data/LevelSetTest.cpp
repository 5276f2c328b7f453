// The shipped level set against the play screen: every level the screen asks for, by its own
// level bounds, is in the built data and loads without a report, nothing else is shipped, and the
// levels that carry a tutorial hint hold what their hint window talks about.

#include "BuiltData.h"
#include "GoalPanel.h"
#include "ShippedLevels.h"

#include "FigureKind.h"
#include "FigureState.h"
#include "GameGlobals.h"
#include "Level.h"
#include "LevelPanel.h"
#include "PlayField.h"

#include "File/FileSysManager.h"
#include "Particle/ParticleManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace
{

class LevelSet : public builtdata::FieldFixture
{
protected:
    void SetUp() override { SetUpField(&mPanel, true); }

    void TearDown() override
    {
        FieldFixture::TearDown();
        g_location = 1;
        g_noRefill = 0;
    }

    // Loads a level of the set; false when it reported anything.
    bool Load(int location, int level)
    {
        testplatform::ClearReports();
        g_location = static_cast<std::uint8_t>(location);
        mLevel.Load(level, mField.get(), 1);
        return testplatform::Reports().empty();
    }

    // The number of field cells for which the test holds.
    int Count(const std::function<bool(const Figure&, int ground)>& test)
    {
        int n = 0;
        for (int c = 0; c < Ground::kColumns; ++c)
            for (int r = 0; r < Ground::kRows; ++r)
                n += test(*mField->GetFigures().CellAt(c + 1, r + 1), mField->GetGround().GetCell(c, r)) ? 1
                                                                                                         : 0;
        return n;
    }

    GoalPanel mPanel;
    Level mLevel;
};

} // namespace

TEST_F(LevelSet, EveryLevelThePlayScreenAsksForLoadsAndNoOtherIsShipped)
{
    std::set<std::string> asked;
    for (const auto& [location, level] : shippedlevels::Levels())
    {
        const std::string name = Level::FileName(location, level);
        SCOPED_TRACE(name);
        asked.insert(name);
        mPanel.goal = -1;
        mPanel.total = -1;
        EXPECT_TRUE(Load(location, level)) << testplatform::Reports()[0].text;
        EXPECT_GT(mPanel.goal, 0) << "a level without a goal is won at once";
        EXPECT_GT(mPanel.total, 100.0f) << "the clock starts at 100 s of the level time";
    }
    // The five locations hold levels, and the last level of each is the one before the bound.
    for (int location = 1; location <= shippedlevels::kLocations; ++location)
        EXPECT_TRUE(asked.count(Level::FileName(location, 0))) << location;
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(builtdata::Run() / "fsdata"))
        if (entry.path().extension() == ".lev")
            shipped.insert(entry.path().filename().string());
    EXPECT_EQ(shipped, asked);
}

TEST_F(LevelSet, TutorialLevelsHoldWhatTheirHintsTeach)
{
    // The first level's second hint stands beside the first of these cells still to clear.
    ASSERT_TRUE(Load(1, 0));
    for (const auto& [c, r] : {std::pair<int, int>{13, 6}, {14, 8}, {15, 10}})
        EXPECT_GT(mField->GetGround().GetCell(c, r), 1) << "target at " << c << ", " << r;

    auto state = [](int s) { return [s](const Figure& f, int) { return f.mState == s; }; };
    auto kind = [](int low, int high)
    { return [=](const Figure& f, int) { return f.mKind >= low && f.mKind <= high; }; };
    struct Taught
    {
        int location, level;
        const char* what;
        std::function<bool(const Figure&, int)> test;
    };
    const Taught taught[] = {
        {1, 1, "a bonus to set off (\"Level02_1\")", state(FS_BLAST)},
        {1, 2, "frost pieces (\"Level03\")", kind(KIND_FROST_FIRST, 255)},
        {1, 7, "walls (\"Level08\")", kind(KIND_WALL_FIRST, KIND_FROST_FIRST - 1)},
        {1, 8, "drop pieces (\"Level09\")", kind(KIND_DROP, KIND_DROP)},
        {1, 10, "marked ground (\"Level011_1\")", [](const Figure&, int g) { return g > 1; }},
        {2, 2, "flash bonuses (\"Level13\")", state(FS_FLASH)},
        {2, 6, "cross bonuses (\"Level17\")", state(FS_CROSS)},
    };
    for (const Taught& t : taught)
    {
        ASSERT_TRUE(Load(t.location, t.level)) << Level::FileName(t.location, t.level);
        EXPECT_GT(Count(t.test), 0) << Level::FileName(t.location, t.level) << " has no " << t.what;
    }
    // The bonuses and frost are not shown before their hints.
    ASSERT_TRUE(Load(1, 0));
    EXPECT_EQ(Count(kind(KIND_DROP, 255)), 0);
    EXPECT_EQ(Count([](const Figure& f, int) { return f.mState != FS_NONE; }), 0);
}
