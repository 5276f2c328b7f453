// The cave scene: the fires and their darkness, the door, the pillars and the book's pages, and
// the finale's book with the player's name, rank and score written one after another, each after
// the burst before it has ended; the rank for every medal total, and a book window that lacks its
// controls.

#include "SceneFixture.h"

#include "../gui/GuiFixture.h"
#include "OggFixture.h"

#include "CaveScene.h"
#include "GameGlobals.h"

#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Particle/ParticleManager.h"
#include "Render/Sprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include "TestAudio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using scenetest::DrawnQuad;

const char* const kSounds[] = {"dulvek_fire", "knock",       "statue_l",
                               "statistics",  "statistics1", "statistics2"};

const std::string kLook = ", ParticlesQuota = 500, SizeList = { {100, 100, 0}, {100, 100, 100} }";

std::string Looping(const std::string& name)
{
    return name + " = { { Sprite = { Image = '" + name +
           ".png' }, PerSecond = 100, LifeTime = 100, Loop = 1" + kLook + " } }\n";
}

// Emits for the tenths of a second given; particles live a tenth.
std::string Ending(const std::string& name, int tenths)
{
    return name + " = { { Sprite = { Image = '" + name +
           ".png' }, PerSecond = 100, LifeTime = 10, Loop = 0, PartSysLifeTime = " + std::to_string(tenths) +
           kLook + " } }\n";
}

std::string TextControl(const std::string& name, int y)
{
    return "{ Type = 'text', Name = '" + name + "', Font = 'book.fnt', Caption = 'Title', TextArea = {500, " +
           std::to_string(y) + ", 700, " + std::to_string(y + 30) + "} },\n";
}

const char* const kAllControls[] = {"BookTextLeft_NameT", "BookTextLeft_Name",    "BookTextLeft_RankT",
                                    "BookTextLeft_Rank",  "BookTextLeft_ScoresT", "BookTextLeft_Scores"};

class CaveSceneTest : public scenetest::LocationFixture<CaveScene>
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        testplatform::ResetAudio();
        g_bookContainer = nullptr;
        mName = g_currentUserName;
        mMedals = g_medalTotal;
        mScore = g_totalScore;

        for (const char* image : {"bk.png", "stone.png", "door.png", "ceiling.png", "pillars.png",
                                  "lectern.png", "bigbook.png", "medal.png"})
            WriteImage(image, 32, 32);
        std::string extras =
            "book_pos = {100, 200}\n"
            "stone_layer = { Image = 'stone.png', Pos = {0, 500} }\n"
            "door = { Image = 'door.png', Pos = {300, 200} }\n"
            "ceiling_layer = { Image = 'ceiling.png', Pos = {0, 0} }\n"
            "BigBook = { Image = 'bigbook.png' }\n"
            "pillar_layer = { Image = 'lectern.png', Pos = {90, 300} }\n"
            "pillar_01 = { Image = 'pillars.png', DrawClip = { Type = 2, "
            "{200, 300, 0, 0, 800, 300, 0}, {200, 268, 0, 0, 800, 300, 1} } }\n"
            "pillar_02 = { Image = 'pillars.png', DrawClip = { {200, 268, 0, 0, 800, 300, 0}, "
            "{200, 268, 0, 0, 800, 300, 1} } }\n"
            "book_01 = { Image = 'book01.png', DrawEx = { Type = 2, {108, 208, 1, 1, 0, 0, 0, 0}, "
            "{108, 208, 1, 1, 0, 0, 0, 1} } }\n";
        for (int i = 1; i <= 6; ++i)
        {
            const std::string name = "shadow" + std::to_string(i) + ".png";
            WriteImage(name, 32, 32);
            extras += "shadow_0" + std::to_string(i) + " = { Image = '" + name + "', Pos = {" +
                      std::to_string(100 * i) + ", 100} }\n";
        }
        Write("cave_bk_ex.lua", extras);
        Write("cave_bk.lua", "cave_bk = { { Type = 0, Image = 'bk.png' } }");
        for (int i = 1; i <= CaveScene::kBookFrames; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof name, "book%02d.png", i);
            WriteImage(name, 16, 16);
        }

        for (const char* name : {"cave_waterfall", "cave_light", "cave_book", "win_medal"})
            Effect(name, Looping(name));
        for (int i = 1; i <= 6; ++i)
            Effect("cave_fire0" + std::to_string(i), Looping("cave_fire0" + std::to_string(i)));
        Effect("cave_door", Ending("cave_door", 40));
        Effect("cave_book1", Ending("cave_book1", 5));
        Effect("win_text", Ending("win_text", 3));

        WriteImage("font.png", 256, 256);
        Write("book.fnt",
              guitest::FontScript("font.png", {{32, 4, 16}, {'a', 8, 16}, {'b', 8, 16}, {'c', 8, 16}}));
        WriteFullText(3);

        WriteSoundList(kSounds, 4);

        mGui = std::make_unique<GuiManager>();
        mFonts = std::make_unique<FontManager>();
        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
    }

    void TearDown() override
    {
        scene.reset();
        g_bookContainer = nullptr;
        mSounds.reset();
        mParticles.reset();
        mFonts.reset();
        mGui.reset();
        testplatform::ResetAudio();
        g_currentUserName = mName;
        g_medalTotal = mMedals;
        g_totalScore = mScore;
        SceneFixture::TearDown();
    }

    // The book's text file with the given controls in its window and the first ranks.
    static void WriteText(const std::vector<const char*>& controls, int ranks, bool lines = true)
    {
        std::string text =
            std::string("BookFont = 'book.fnt'\n") +
            (lines ? "BookText = { { Caption = 'abc', Pos = {10, 20} }, { Caption = 'ba' } }\n" : "") +
            "medals = { Image = 'medal.png', Pos = {600, 450}, Animation = {} }\n";
        const char* rankNames[] = {"Highest", "Middle", "Lowest"};
        for (int i = 0; i < ranks; ++i)
            text += "RankTxt0" + std::to_string(i + 1) + " = '" + rankNames[i] + "'\n";
        text += "BookTextLeft = { Pos = {0, 0},\n";
        int y = 50;
        for (const char* control : controls)
        {
            text += TextControl(control, y);
            y += 40;
        }
        Write("intro_text.gui", text + "}\n");
    }
    static void WriteFullText(int ranks)
    {
        WriteText(std::vector<const char*>(std::begin(kAllControls), std::end(kAllControls)), ranks);
    }

    void Make()
    {
        scene = std::make_unique<CaveScene>();
        scene->Load();
        ASSERT_EQ(AllReports(), "");
    }

    void Run(double seconds, double frame = 0.05)
    {
        const int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            Tick(frame);
            mGui->Update();
            scene->Update();
            // The scene shades a fading shadow as it draws.
            Frame();
        }
    }

    // Frames of a hundredth until done() holds (at most 10 s); the seconds it took.
    template <class F> double RunUntil(F&& done)
    {
        double t = 0.0;
        while (!done() && t < 10.0)
        {
            Run(0.01, 0.01);
            t += 0.01;
        }
        return t;
    }

    std::size_t Count(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        std::size_t n = 0;
        for (const DrawnQuad& q : Of(Serial(image), quads))
            n += q.HasArea() ? 1 : 0;
        return n;
    }

    // The alpha byte of the first quad of that image.
    unsigned Alpha(const std::string& image, const std::vector<DrawnQuad>& quads)
    {
        const std::vector<DrawnQuad> of = Of(Serial(image), quads);
        return of.empty() ? 256u : of.front().v[0].colour >> 24;
    }

    int Playing(const std::string& name)
    {
        Sound* sound = mSounds->GetByName(name, false);
        int playing = 0;
        for (int c = 0; sound != nullptr && c < sound->GetChannelCount(); ++c)
            playing += sound->IsPlaying(static_cast<std::uint16_t>(c)) ? 1 : 0;
        return playing;
    }

    std::string Caption(const char* name)
    {
        auto* text = g_bookContainer ? dynamic_cast<GuiText*>(g_bookContainer->GetElement(name)) : nullptr;
        return text ? text->GetLabel()->GetCaption() : "<missing>";
    }

    std::unique_ptr<GuiManager> mGui;
    std::unique_ptr<FontManager> mFonts;
    std::string mName;
    std::int32_t mMedals = 0;
    std::int32_t mScore = 0;
};

TEST_F(CaveSceneTest, FiresLightOnePerSecondEachUncoveringItsPartAndAFinishedStepShowsThemAtOnce)
{
    Make();
    scene->SetStep(0);
    std::vector<DrawnQuad> quads = Frame();
    for (const char* image : {"bk.png", "stone.png", "door.png", "shadow1.png", "shadow6.png"})
        EXPECT_EQ(Count(image, quads), 1u) << image;
    EXPECT_EQ(Count("cave_waterfall.png", quads), 0u);
    Run(0.2);
    EXPECT_GT(Count("cave_waterfall.png", Frame()), 0u);

    scene->SetStep(1);
    EXPECT_EQ(Playing("dulvek_fire"), 1);
    // Fire 0 burns from the start while its shadow fades; the next lights after each second.
    Run(0.5);
    quads = Frame();
    EXPECT_EQ(scene->GetFiresLit(), 0);
    EXPECT_GT(Count("cave_fire01.png", quads), 0u);
    EXPECT_EQ(Count("cave_fire02.png", quads), 0u);
    EXPECT_NEAR(Alpha("shadow1.png", quads), 0.5 * 255, 8);
    Run(1.0);
    quads = Frame();
    EXPECT_EQ(scene->GetFiresLit(), 1);
    EXPECT_EQ(Count("shadow1.png", quads), 0u);
    EXPECT_EQ(Count("shadow2.png", quads), 1u);
    EXPECT_EQ(Playing("dulvek_fire"), 2);

    scene->FinishStep();
    EXPECT_EQ(Playing("dulvek_fire"), 0);
    Run(0.1);
    quads = Frame();
    EXPECT_EQ(scene->GetFiresLit(), 2);
    EXPECT_EQ(scene->GetTimer(), 2.0f);
    EXPECT_GT(Count("cave_fire03.png", quads), 0u);
    EXPECT_EQ(Alpha("shadow3.png", quads), 0u);
    EXPECT_EQ(Alpha("shadow4.png", quads), 255u);
    Run(3.0);
    EXPECT_EQ(scene->GetFiresLit(), 2);

    // Step 2 lights the other three; the first three keep burning.
    scene->SetStep(2);
    Run(3.2);
    quads = Frame();
    EXPECT_EQ(scene->GetFiresLit(), 5);
    EXPECT_GT(Count("cave_fire01.png", quads), 0u);
    EXPECT_GT(Count("cave_fire06.png", quads), 0u);
    // The last shadow has faded to what its last frame left.
    EXPECT_LE(Alpha("shadow6.png", quads), 16u);
}

TEST_F(CaveSceneTest, TheDoorGoesAfterFourSecondsAndPillarsAndBookStandInItsPlace)
{
    Make();
    // Resumed at step 3: every fire and the light show, no shadow.
    scene->SetStep(3);
    Run(0.2);
    std::vector<DrawnQuad> quads = Frame();
    EXPECT_GT(Count("cave_fire04.png", quads), 0u);
    EXPECT_GT(Count("cave_light.png", quads), 0u);
    EXPECT_EQ(Count("shadow1.png", quads) + Count("shadow6.png", quads), 0u);
    EXPECT_EQ(Count("door.png", quads), 1u);
    EXPECT_EQ(Count("ceiling.png", quads), 1u);

    scene->SetStep(4);
    Run(3.8);
    quads = Frame();
    EXPECT_EQ(Count("door.png", quads), 1u);
    EXPECT_GT(Count("cave_door.png", quads), 0u);
    Run(0.4);
    EXPECT_EQ(Count("door.png", Frame()), 0u);

    // The pillars rise for a second and knock once when they stop; the book appears with them.
    scene->SetStep(5);
    Run(0.5);
    quads = Frame();
    EXPECT_EQ(Count("pillars.png", quads), 1u);
    EXPECT_EQ(Count("book01.png", quads), 1u);
    EXPECT_EQ(Count("lectern.png", quads), 1u);
    EXPECT_EQ(Playing("knock"), 0);
    Run(0.7);
    EXPECT_EQ(Playing("knock"), 1);
    Run(0.5);
    EXPECT_EQ(Playing("knock"), 1);
    scene->FinishStep();
    quads = Frame();
    EXPECT_EQ(Count("book01.png", quads), 1u);
    EXPECT_EQ(Count("door.png", quads), 0u);

    // Eight pages a second up to page 20, which then fades into page 21 over a second.
    scene->SetStep(6);
    Run(1.0);
    EXPECT_NEAR(scene->GetTimer(), 8.0f, 0.5f);
    EXPECT_EQ(Count("book09.png", Frame()), 1u);
    Run(2.0);
    EXPECT_EQ(scene->GetTimer(), 20.0f);
    quads = Frame();
    EXPECT_EQ(Count("book21.png", quads), 1u);
    EXPECT_EQ(Count("book22.png", quads), 1u);
    EXPECT_GT(Count("cave_book.png", quads), 0u);
    EXPECT_EQ(Playing("statue_l"), 1);
    Run(1.2);
    EXPECT_EQ(scene->GetRise(), 1.0f);
    EXPECT_EQ(Alpha("book21.png", Frame()), 0u);
}

TEST_F(CaveSceneTest, TheFinaleWritesNameRankAndScoreEachAfterTheLastBurstAndEndsWithTheScore)
{
    Make();
    // A name is shown as it stands, format characters and all.
    g_currentUserName = "%s%n%x";
    g_medalTotal = 60;
    g_totalScore = 4321;
    scene->SetStep(7);
    EXPECT_TRUE(scene->IsFinaleRunning());
    EXPECT_EQ(Caption("BookTextLeft_Name"), "");
    const Vector2 start = scene->GetBigBookPos();
    EXPECT_FLOAT_EQ(start.x, 164.0f);
    EXPECT_FLOAT_EQ(start.y, 174.0f);

    // The book rises 90 pixels in 6 s, then turns its last pages, then flashes and grows.
    Run(5.9);
    EXPECT_LT(scene->GetRise(), 90.0f);
    EXPECT_EQ(scene->GetBigBookScale().x, 0.18f);
    Run(1.5);
    EXPECT_EQ(scene->GetTimer(), 30.0f);
    EXPECT_LT(RunUntil([this] { return scene->GetBigBookScale().x == 1.5f; }), 3.0);
    EXPECT_EQ(scene->GetBigBookPos().y, 300.0f);
    EXPECT_EQ(Caption("BookTextLeft_Name"), "");

    // The lines are typed, then the name is written with its burst.
    EXPECT_LT(RunUntil([this] { return scene->GetBookLine() == 2; }), 0.5);
    EXPECT_EQ(scene->GetBookLines().mData[0].mShown, "abc");
    EXPECT_EQ(scene->GetBookLines().mData[1].mShown, "ba");
    // Each value a second after the burst before it has ended (the title fading in meanwhile).
    EXPECT_NEAR(RunUntil([this] { return Caption("BookTextLeft_Name") != ""; }), 1.0, 0.1);
    EXPECT_EQ(Caption("BookTextLeft_Name"), "%s%n%x");
    EXPECT_EQ(scene->GetBurstCount(), 1u);
    const double burst = RunUntil([this] { return scene->GetBurstCount() == 0; });
    EXPECT_NEAR(burst, 0.35, 0.1);
    EXPECT_EQ(Caption("BookTextLeft_Rank"), "");
    EXPECT_NEAR(RunUntil([this] { return Caption("BookTextLeft_Rank") != ""; }), 1.0, 0.1);
    EXPECT_EQ(Caption("BookTextLeft_Rank"), "Middle");
    EXPECT_EQ(Caption("BookTextLeft_Scores"), "");
    EXPECT_TRUE(scene->IsFinaleRunning());
    // The medal's second and the score title's second follow the rank's burst.
    EXPECT_NEAR(RunUntil([this] { return !scene->IsFinaleRunning(); }), 2.4, 0.15);
    EXPECT_EQ(Caption("BookTextLeft_Scores"), "4321");
    EXPECT_FALSE(scene->IsFinaleRunning());
    EXPECT_EQ(scene->GetStatTimer(4), 1.0f);

    // Only the book is left on a black cover: the big book, the medal and the bursts over it.
    const std::vector<DrawnQuad> quads = Frame();
    EXPECT_EQ(Count("bigbook.png", quads), 1u);
    EXPECT_EQ(Count("medal.png", quads), 1u);
    EXPECT_EQ(Count("pillars.png", quads), 0u);

    // The step key goes past the finale: the layers, the waterfall and the foreground only.
    testplatform::SetKey(CaveScene::kStepKey, true);
    Run(0.05);
    testplatform::SetKey(CaveScene::kStepKey, false);
    EXPECT_EQ(scene->GetStep(), 8);
    const std::vector<DrawnQuad> after = Frame();
    EXPECT_EQ(Count("bigbook.png", after) + Count("door.png", after) + Count("shadow1.png", after), 0u);
    EXPECT_EQ(Count("stone.png", after), 1u);
}

TEST_F(CaveSceneTest, TheRankFollowsTheMedalTotalAndAMissingRankStringShowsNothing)
{
    WriteFullText(2);
    Make();
    const struct
    {
        std::int32_t medals;
        const char* rank;
    } cases[] = {{59, ""}, {60, "Middle"}, {149, "Middle"}, {150, "Highest"}, {-5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(scene->RankText(c.medals), c.rank) << c.medals;
    EXPECT_EQ(AllReports(), "");
}

TEST_F(CaveSceneTest, AWindowWithoutItsValueControlsAndABookWithoutLinesStillEndTheFinale)
{
    WriteText({"BookTextLeft_NameT", "BookTextLeft_Name"}, 3, false);
    Make();
    g_currentUserName = "Ann";
    scene->SetStep(7);
    // Without lines the name's second begins as soon as the book has grown.
    RunUntil([this] { return scene->GetBigBookScale().x == 1.5f; });
    EXPECT_EQ(scene->GetBookLines().mUsed, 0u);
    EXPECT_NEAR(RunUntil([this] { return Caption("BookTextLeft_Name") != ""; }), 1.0, 0.1);
    EXPECT_EQ(Caption("BookTextLeft_Name"), "Ann");
    // No rank or score control: no caption and no burst, and the sequence goes on.
    EXPECT_LT(RunUntil([this] { return !scene->IsFinaleRunning(); }), 5.0);
    EXPECT_EQ(scene->GetBurstCount(), 0u);
    EXPECT_EQ(AllReports(), "");
}

TEST_F(CaveSceneTest, TheBookWindowOfAnEarlierGuiManagerIsNotUsed)
{
    Make();
    GuiContainer* first = g_bookContainer;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mGui->GetElement("BookTextLeft"), first);
    // The GUI manager goes with its windows, and a new one takes its place.
    scene.reset();
    mGui.reset();
    mGui = std::make_unique<GuiManager>();
    Make();
    ASSERT_NE(g_bookContainer, nullptr);
    EXPECT_EQ(mGui->GetElement("BookTextLeft"), g_bookContainer);
    ASSERT_NE(dynamic_cast<GuiText*>(g_bookContainer->GetElement("BookTextLeft_Name")), nullptr);
    // A second scene in the same run shares the window.
    CaveScene second;
    second.Load();
    EXPECT_EQ(mGui->GetElement("BookTextLeft"), g_bookContainer);
    EXPECT_EQ(AllReports(), "");
}

} // namespace
