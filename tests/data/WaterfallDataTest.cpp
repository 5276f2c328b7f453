// The waterfall location's layer, sprite and particle files as the build makes them, run through
// the scene itself: they load without a report, step 0 shows every rock, the ray heads strike
// the rock heads away in their steps, the wipes leave nothing of the rocks, and the crystal of
// the last step forms and ends, so the play screen can leave the location.

#include "../game/SceneFixture.h"
#include "BuiltData.h"

#include "WaterfallScene.h"

#include "Particle/ParticleManager.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{

class WaterfallData : public builtdata::SceneOnData<scenetest::SceneFixture, WaterfallScene>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SceneOnData::SetUp());
        mSounds->LoadScript("audiolist1.audio", "audiolist1");
        scene = std::make_unique<WaterfallScene>();
        scene->Load();
        ASSERT_EQ(AllReports(), "");
    }
};

TEST_F(WaterfallData, EveryStepPlaysToItsEndWithoutAReport)
{
    scene->SetStep(0);
    RunUntil([] { return false; }, 0.5);
    // The backdrop, the pillar, three rocks, two heads, four rock heads and the forehead at least.
    EXPECT_GE(DrawPass([this] { scene->Render(); }).size(), 12u);

    scene->SetStep(1);
    EXPECT_LT(RunUntil([this] { return scene->GetCounter() == 4; }, 10.0), 10.0);

    scene->SetStep(2);
    EXPECT_LT(RunUntil([this] { return scene->GetRockHeadsShown() == 2 && scene->GetCounter() == 1; }, 20.0),
              20.0);
    scene->SetStep(3);
    EXPECT_LT(RunUntil([this] { return scene->GetRockHeadsShown() == 0 && scene->GetCounter() == 3; }, 20.0),
              20.0);

    // Offset 200 leaves nothing of a wiped rock or head: their pictures are at most 200 high. What
    // stays of the sheet is the pillar and the forehead and, after step 4, rocks 0 and 1 and head 1.
    const unsigned sheet = ImageSerial("waterfall_parts.png");
    ASSERT_NE(sheet, 0u);
    for (int step = 4; step <= 5; ++step)
    {
        scene->SetStep(step);
        RunUntil([this] { return scene->GetWipe2() == 200.0f; }, 10.0);
        EXPECT_EQ(scene->GetWipe2(), 200.0f) << step;
        std::size_t shown = 0;
        for (const scenetest::DrawnQuad& q : Of(sheet, DrawPass([this] { scene->Render(); })))
            shown += q.Bottom() > q.Top() && q.Right() > q.Left() ? 1 : 0;
        EXPECT_EQ(shown, step == 4 ? 5u : 2u) << step;
    }

    for (int step = 6; step <= 10; ++step)
    {
        scene->SetStep(step);
        RunUntil([] { return false; }, 3.0);
        scene->FinishStep();
        RunUntil([] { return false; }, 0.5);
    }

    scene->SetStep(11);
    EXPECT_TRUE(scene->IsFinaleRunning());
    EXPECT_LT(RunUntil([this] { return !scene->IsFinaleRunning(); }, 30.0), 30.0);
    EXPECT_EQ(AllReports(), "");
}

} // namespace
