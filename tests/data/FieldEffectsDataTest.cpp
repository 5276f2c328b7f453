// The play field's particle files and effect pictures as the build makes them, loaded through the
// field's own effects: every template is there, its pictures lie on their images, and the
// timings the rules rely on hold (flyers emit until they arrive, the frost sparkle's first
// emitter ends while the sparkle still lives, the glows last).

#include "BuiltData.h"

#include "FlyingParticle.h"
#include "GameGlobals.h"
#include "PlayField.h"
#include "Trail.h"

#include "File/FileSysManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class FieldEffectsData : public builtdata::FieldFixture
{
protected:
    PlayFieldEffects& Fx() { return mField->GetEffects(); }

    // Steps a running copy until it dies or seconds have passed; the seconds it lived.
    static float Lifetime(ParticleSystem& system, float seconds, float dt = 0.02f)
    {
        float t = 0.0f;
        while (system.IsAlive() && t < seconds)
        {
            system.Update(dt);
            t += dt;
        }
        return t;
    }
};

} // namespace

TEST_F(FieldEffectsData, EveryTemplateLoadsWithEmittersWhosePicturesLieOnTheirImages)
{
    EXPECT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    PlayFieldEffects& fx = Fx();
    const std::vector<std::pair<const char*, ParticleSystem*>> templates = {
        {"cross_h", fx.mCrossH},       {"cross_v", fx.mCrossV},
        {"cross_c", fx.mCrossC},       {"clearfigure", fx.mClearFigure},
        {"blast", fx.mBlast},          {"tocaps", fx.mToCaps},
        {"fill_field", fx.mFillField}, {"selfigure", fx.mSelFigure},
        {"blastwall", fx.mBlastWall},  {"tips", fx.mTips},
        {"no_moves", fx.mNoMoves},     {"arrowhint", fx.mArrowHint},
        {"blastdown", fx.mBlastDown},  {"blast_light", fx.mBlastLight},
        {"freeze", fx.mFreeze},        {"movefigure", fx.mMoveFigure},
        {"colorfig", fx.mColorFig},
    };
    std::vector<std::pair<std::string, ParticleSystem*>> all(templates.begin(), templates.end());
    for (const Array<ParticleSystem*>* list :
         {&fx.mFreezeTemplates, &fx.mGlowTemplates, &fx.mFlashTemplates, &fx.mChainTemplates})
    {
        ASSERT_GE(list->mUsed, 2u);
        for (unsigned int i = 0; i < list->mUsed; ++i)
            all.emplace_back("array entry", (*list)[i]);
    }
    EXPECT_EQ(fx.mFreezeTemplates.mUsed, 3u);
    EXPECT_EQ(fx.mFlashTemplates.mUsed, 3u);
    EXPECT_EQ(fx.mChainTemplates.mUsed, 3u);

    for (const auto& [name, system] : all)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(system, nullptr);
        ASSERT_GT(system->GetCount(), 0);
        for (std::uint16_t i = 0; i < system->GetCount(); ++i)
        {
            const Animation* picture = system->GetBaseParticleSystem(i)->GetAnimation();
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(picture->GetTexture(), nullptr) << picture->GetImageName();
            const Rect r = picture->GetSrcRect();
            EXPECT_GT(r.x2, r.x1);
            EXPECT_GT(r.y2, r.y1);
            EXPECT_LE(r.x2, picture->GetTextureWidth()) << picture->GetImageName();
            EXPECT_LE(r.y2, picture->GetTextureHeight()) << picture->GetImageName();
        }
    }
    // The removed figure and the time bonus show a frame of the figure sheet.
    ASSERT_GE(fx.mClearFigure->GetCount(), 2);
    EXPECT_EQ(fx.mClearFigure->GetBaseParticleSystem(1)->GetAnimation()->GetImageName(), "figures.png");
    EXPECT_EQ(fx.mMoveFigure->GetBaseParticleSystem(0)->GetAnimation()->GetImageName(), "figures.png");
    // Switched off until no move is left.
    EXPECT_FALSE(fx.mNoMoves->IsAlive());
}

TEST_F(FieldEffectsData, FlyersEmitUntilTheyArriveAndThenDieOut)
{
    for (FlyingParticle* source : {Fx().mToCaps, Fx().mMoveFigure})
    {
        FlyingParticle flyer;
        flyer = *source;
        EXPECT_GE(Lifetime(flyer, 3.0f), 3.0f);
        flyer.SetLoop(false);
        EXPECT_LT(Lifetime(flyer, 5.0f), 5.0f);
    }
}

TEST_F(FieldEffectsData, FrostSparkleEndsItsFirstEmitterWhileItStillLivesAndThenEnds)
{
    ParticleSystem sparkle;
    sparkle.CopyFrom(*Fx().mFreeze);
    ASSERT_GE(sparkle.GetCount(), 2);
    float t = 0.0f;
    while (sparkle.IsAlive(0) && t < 10.0f)
    {
        sparkle.Update(0.02f);
        t += 0.02f;
    }
    EXPECT_TRUE(sparkle.IsAlive()) << "the frost would never spread";
    // A new cycle waits for it to end.
    EXPECT_LT(Lifetime(sparkle, 10.0f), 10.0f);
}

TEST_F(FieldEffectsData, GlowsAndTheGoalParticleLastAndBurstsEnd)
{
    for (ParticleSystem* source : {Fx().mGlowTemplates[0], Fx().mGlowTemplates[1], Fx().mColorFig})
    {
        ParticleSystem glow;
        glow.CopyFrom(*source);
        EXPECT_GE(Lifetime(glow, 5.0f), 5.0f);
    }
    for (ParticleSystem* source : {Fx().mBlast, Fx().mCrossH, Fx().mClearFigure, Fx().mArrowHint, Fx().mTips})
    {
        ParticleSystem burst;
        burst.CopyFrom(*source);
        EXPECT_LT(Lifetime(burst, 10.0f), 10.0f);
    }
}

TEST_F(FieldEffectsData, BeamRibbonHasItsPicture)
{
    Trail trail;
    trail.Init("line01.png", 20, 2.0f, 0, 20);
    ASSERT_NE(trail.mMesh, nullptr);
    EXPECT_NE(trail.mMesh->GetTexture(), nullptr);
    EXPECT_TRUE(testplatform::Reports().empty());
}
