// The cave location's layer, sprite, particle and text files as the build makes them: every name
// the scene looks up exists with what its step waits on (once-only tracks, ending or looping
// emitters, single points), and the scene plays from step 0 to the end of its finale, with the
// player's name, rank and score written into the book, without a report.

#include "../game/SceneFixture.h"
#include "BuiltData.h"

#include "CaveScene.h"
#include "GameGlobals.h"

#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/SoundManager.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

class CaveData : public builtdata::SceneOnData<scenetest::SceneFixture, CaveScene>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SceneOnData::SetUp());
        mGui = std::make_unique<GuiManager>();
        mFonts = std::make_unique<FontManager>();
        g_bookContainer = nullptr;
        scene = std::make_unique<CaveScene>();
        scene->Load();
        ASSERT_EQ(AllReports(), "");
    }

    void TearDown() override
    {
        scene.reset();
        g_bookContainer = nullptr;
        mSounds.reset();
        mParticles.reset();
        mFonts.reset();
        mGui.reset();
        SceneFixture::TearDown();
    }

    template <class F> double RunUntil(F&& done, double limit)
    {
        double t = 0.0;
        while (!done() && t < limit)
        {
            Tick(1.0 / 60.0);
            mGui->Update();
            scene->Update();
            t += 1.0 / 60.0;
        }
        return t;
    }

    std::string Caption(const char* name)
    {
        auto* text = g_bookContainer ? dynamic_cast<GuiText*>(g_bookContainer->GetElement(name)) : nullptr;
        return text ? text->GetLabel()->GetCaption() : "<missing>";
    }

    std::unique_ptr<GuiManager> mGui;
    std::unique_ptr<FontManager> mFonts;
};

// True when the script defines the global as a table.
bool HasTable(const std::string& file, const std::string& name)
{
    LuaScript script;
    script.Load(file, false);
    LuaStackGuard guard(script);
    return script.GetGlobal(name).IsTable();
}

TEST_F(CaveData, EveryNameTheCaveLooksUpIsThereWithWhatItsStepsWaitOn)
{
    for (const char* name :
         {"stone_layer", "door", "ceiling_layer", "BigBook", "shadow_01", "shadow_02", "shadow_03",
          "shadow_04", "shadow_05", "shadow_06", "pillar_layer", "pillar_01", "pillar_02", "book_01"})
        EXPECT_TRUE(HasTable("cave_bk_ex.lua", name)) << name;
    for (const char* name : {"BookTextLeft", "BookText", "medals"})
        EXPECT_TRUE(HasTable("intro_text.gui", name)) << name;

    // The big book starts centred over the risen last page, where it then grows from.
    const Vector2 book = scene->GetBookPos();
    EXPECT_GT(book.x + book.y, 0.0f);
    EXPECT_LE(book.x + 64.0f, 400.0f);
    EXPECT_LE(book.y - 26.0f, 300.0f);

    // The rising pillars play once and stop; the others have a key track to be drawn with.
    Animation* rising = mSprites->CreateAnimation("cave_bk_ex.lua", "pillar_01");
    EXPECT_EQ(rising->GetTrackMode(), 2);
    EXPECT_GE(rising->GetDrawClipKeyCount(), 2u);
    for (const char* name : {"pillar_02", "book_01"})
    {
        Animation* a = mSprites->CreateAnimation("cave_bk_ex.lua", name);
        EXPECT_GT(a->GetDrawExKeyCount() + a->GetDrawScaleKeyCount() + a->GetDrawClipKeyCount(), 0u) << name;
    }
    EXPECT_GE(mSprites->CreateAnimation("intro_text.gui", "medals")->GetFrameCount(), 1u);

    // Every animation layer is drawn with its key track; the cave has a waving mesh and layers
    // that start later.
    bool mesh = false;
    bool delayed = false;
    for (const SceneLayer& layer : scene->GetLayers())
    {
        mesh = mesh || layer.mType == SceneLayer::kMesh;
        delayed = delayed || layer.mDelay > 0.0f;
        if (layer.mType == SceneLayer::kSprite || layer.mType == SceneLayer::kMesh ||
            layer.mType == SceneLayer::kLeaves)
            continue;
        auto* a = static_cast<Animation*>(layer.mObject);
        EXPECT_GT(a->GetDrawExKeyCount() + a->GetDrawScaleKeyCount() + a->GetDrawClipKeyCount(), 0u);
    }
    EXPECT_TRUE(mesh);
    EXPECT_TRUE(delayed);

    // The 31 book frames and the big book, sized so the last frame hands over to it.
    for (int i = 1; i <= CaveScene::kBookFrames; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "book%02d.png", i);
        ASSERT_TRUE(fs::exists(builtdata::Run() / "media" / name)) << name;
        Sprite* frame = mSprites->CreateSprite(name);
        EXPECT_EQ(frame->GetSrcRect().x2 - frame->GetSrcRect().x1, 128.0f) << name;
        EXPECT_EQ(frame->GetSrcRect().y2 - frame->GetSrcRect().y1, 128.0f) << name;
    }
    Sprite* big = mSprites->CreateSprite("cave_bk_ex.lua", "BigBook");
    EXPECT_NEAR((big->GetSrcRect().x2 - big->GetSrcRect().x1) * 0.18f, 128.0f, 2.0f);
    EXPECT_NEAR((big->GetSrcRect().y2 - big->GetSrcRect().y1) * 0.17f, 128.0f, 2.0f);

    // Effects that run for good loop; those the steps wait on end; those the scene places have no
    // path.
    struct Effect
    {
        std::string name;
        bool loops;
        bool placed;
    };
    std::vector<Effect> effects = {{"cave_waterfall", true, false}, {"cave_light", true, false},
                                   {"cave_door", false, false},     {"cave_book", true, true},
                                   {"cave_book1", false, false},    {"win_text", false, true},
                                   {"win_medal", true, true}};
    for (int i = 1; i <= 6; ++i)
        effects.push_back({"cave_fire0" + std::to_string(i), true, false});
    for (const Effect& e : effects)
    {
        ASSERT_TRUE(fs::exists(builtdata::Run() / "fsdata" / (e.name + ".particle"))) << e.name;
        ParticleSystem* system = mParticles->CreateParticleSystem(e.name + ".particle", e.name);
        ASSERT_GT(system->GetCount(), 0u) << e.name;
        for (std::uint16_t k = 0; k < system->GetCount(); ++k)
        {
            BaseParticleSystem* emitter = system->GetBaseParticleSystem(k);
            EXPECT_EQ(emitter->IsLoop(), e.loops) << e.name << " " << k;
            if (e.placed)
            {
                EXPECT_EQ(emitter->GetMoveable().GetKeyCount(), 0u) << e.name;
            }
        }
    }
    EXPECT_EQ(mParticles->CreateParticleSystem("cave_book.particle", "cave_book")->GetCount(), 1u);

    // The book's text: a font, three ranks, lines, and the six controls of the statistics.
    EXPECT_NE(scene->GetBookFont(), nullptr);
    EXPECT_EQ(scene->GetRankTexts().mUsed, 3u);
    EXPECT_GT(scene->GetBookLines().mUsed, 0u);
    ASSERT_NE(g_bookContainer, nullptr);
    for (const char* name : {"BookTextLeft_NameT", "BookTextLeft_RankT", "BookTextLeft_ScoresT",
                             "BookTextLeft_Name", "BookTextLeft_Rank", "BookTextLeft_Scores"})
        EXPECT_NE(dynamic_cast<GuiText*>(g_bookContainer->GetElement(name)), nullptr) << name;
    EXPECT_EQ(AllReports(), "");
}

TEST_F(CaveData, EveryStepPlaysToTheEndOfTheFinaleWithTheStatisticsWritten)
{
    const std::string name = g_currentUserName;
    const std::int32_t medals = g_medalTotal;
    const std::int32_t total = g_totalScore;
    g_currentUserName = "Rowan";
    g_medalTotal = 75;
    g_totalScore = 123456;

    scene->SetStep(0);
    RunUntil([] { return false; }, 0.5);
    // The backdrop and its layers, the waterfall, the foreground, six shadows and the door.
    EXPECT_GE(DrawPass([this] { scene->Render(); }).size(), scene->GetLayers().size() + 8u);

    scene->SetStep(1);
    EXPECT_LT(RunUntil([this] { return scene->GetFiresLit() == 2 && scene->GetTimer() == 2.0f; }, 10.0),
              10.0);
    scene->SetStep(2);
    EXPECT_LT(RunUntil([this] { return scene->GetFiresLit() == 5 && scene->GetTimer() == 2.0f; }, 10.0),
              10.0);
    for (int step = 3; step <= 5; ++step)
    {
        scene->SetStep(step);
        RunUntil([] { return false; }, 5.0);
        scene->FinishStep();
    }
    scene->SetStep(6);
    EXPECT_LT(RunUntil([this] { return scene->GetRise() == 1.0f; }, 10.0), 10.0);

    scene->SetStep(7);
    EXPECT_TRUE(scene->IsFinaleRunning());
    EXPECT_LT(RunUntil(
                  [this]
                  {
                      DrawPass([this] { scene->Render(); });
                      return !scene->IsFinaleRunning();
                  },
                  90.0),
              90.0);
    EXPECT_EQ(Caption("BookTextLeft_Name"), "Rowan");
    EXPECT_EQ(Caption("BookTextLeft_Rank"), scene->GetRankTexts().mData[1]);
    EXPECT_EQ(Caption("BookTextLeft_Scores"), "123456");
    EXPECT_EQ(AllReports(), "");

    g_currentUserName = name;
    g_medalTotal = medals;
    g_totalScore = total;
}

} // namespace
