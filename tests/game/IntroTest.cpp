// The typed story: reading the line lists, the typewriter's ticks, the pen that follows the
// typed text and the press that ends the story on the map.

#include "MapFixture.h"
#include "OggFixture.h"

#include "Sound/Sound.h"
#include "TestAudio.h"

#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleSystem.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

namespace
{

class IntroTest : public maptest::MapFixture
{
protected:
    // Presses the left button in one frame (the frame of the click) and lets it go in the next;
    // the mode of the click's frame.
    int Press()
    {
        Pointer(400, 300);
        guitest::GuiFixture::Button(true);
        Step();
        const int mode = map.GetMode();
        guitest::GuiFixture::Button(false);
        Step();
        return mode;
    }

    std::string Shown(unsigned line) const { return map.GetIntroLines().mData[line].mShown; }
};

TEST_F(IntroTest, LinesTakeMissingCaptionsAndPositionsFromTheLineBefore)
{
    WriteFile("lines.lua", R"(
        Lines = { { Caption = "one", Pos = {10, 20} }, { Pos = {30, 40} }, 7, { Caption = "three" },
                  { Caption = 5, Pos = {1} } })");
    LuaScript script;
    script.Load("lines.lua", true);
    LuaStackGuard guard(script);
    Array<IntroLine> lines;
    ReadIntroLines(script.GetGlobal("Lines"), lines);
    ASSERT_EQ(lines.mUsed, 4u);
    const std::pair<const char*, Vector2> expected[] = {
        {"one", {10, 20}}, {"one", {30, 40}}, {"three", {30, 40}}, {"5", {30, 40}}};
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(lines.mData[i].mCaption, expected[i].first) << i;
        EXPECT_FLOAT_EQ(lines.mData[i].mPos.x, expected[i].second.x) << i;
        EXPECT_FLOAT_EQ(lines.mData[i].mPos.y, expected[i].second.y) << i;
        EXPECT_EQ(lines.mData[i].mShown, "") << i;
    }

    Array<IntroLine> none;
    ReadIntroLines(script.GetGlobal("Missing"), none);
    EXPECT_EQ(none.mUsed, 0u);
}

TEST_F(IntroTest, ATickShowsOneMoreCharacterAndALineTakesOneTickMoreThanItsLength)
{
    mSounds.reset();
    testplatform::ResetAudio();
    WriteFile("tone.ogg", EncodeOgg(TestSignal(4410, 1, 44100), 1, 44100));
    WriteFile("audiolist.audio",
              R"(audiolist = { { Name = "intro_text1", File = "tone.ogg", Volume = 1, Cache = 4 } })");
    mSounds = std::make_unique<SoundManager>(nullptr);
    Sound* typing = mSounds->GetByName("intro_text1", true);
    ASSERT_NE(typing, nullptr);
    auto playing = [&]
    {
        int count = 0;
        for (std::uint16_t channel = 0; channel < 4; ++channel)
            count += typing->IsPlaying(channel) ? 1 : 0;
        return count;
    };

    Array<IntroLine> lines;
    IntroLine first;
    first.mCaption = "abc";
    lines.Add(first);
    IntroLine empty;
    lines.Add(empty);
    std::int32_t index = 0;
    std::int32_t typed = 0;
    float timer = 0.0f;

    // At 60 frames a second a tick takes two frames.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 8; ++frame)
        if (TypeIntroLines(lines, index, typed, timer, 1.0f / 60.0f))
            seen.push_back(lines.mData[0].mShown);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc"}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(typed, 0);
    // Once per line, on its first tick.
    EXPECT_EQ(playing(), 1);

    // An empty line still takes its tick; then nothing is left.
    EXPECT_TRUE(TypeIntroLines(lines, index, typed, timer, 0.05f));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(playing(), 2);
    EXPECT_FALSE(TypeIntroLines(lines, index, typed, timer, 0.05f));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(lines.mData[0].mShown, "abc");
}

TEST_F(IntroTest, APressEndsTheStoryOnlyOnceEveryLineIsTyped)
{
    WriteStory(R"({ { Caption = "abc", Pos = {100, 200} }, { Caption = "ba" } })");
    map.Load();
    map.SetMode(1);
    ASSERT_EQ(map.GetIntroLines().mUsed, 2u);
    Step();
    Step();
    Step();
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(map.GetMode(), 1);
    // Ticks in every second frame: the fifth frame has had two.
    EXPECT_EQ(Shown(0), "a");

    for (int i = 0; i < 4 && map.GetIntroLine() == 0; ++i)
        Step();
    ASSERT_EQ(map.GetIntroLine(), 1);
    Step();
    Step();
    ASSERT_EQ(Shown(1), "");
    Step();
    Step();
    ASSERT_EQ(Shown(1), "b");
    // The pen stands 10 to the right of the typed text and 20 below the line's top.
    Vector2 size;
    map.GetIntroFont()->GetTextSize("b", size, 1.0f, 1.0f, 1.0f);
    ASSERT_GT(size.x, 0.0f);
    ASSERT_NE(map.GetIntroPen(), nullptr);
    const Vector2 pen = map.GetIntroPen()->GetBaseParticleSystem(0)->GetPos();
    EXPECT_FLOAT_EQ(pen.x, 100.0f + size.x + 10.0f);
    EXPECT_FLOAT_EQ(pen.y, 220.0f);
    EXPECT_FLOAT_EQ(map.GetIntroLines().mData[1].mPos.x, 100.0f);
    EXPECT_FLOAT_EQ(map.GetIntroLines().mData[1].mPos.y, 200.0f);

    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(Shown(1), "ba");
    EXPECT_EQ(map.GetMode(), 1);
    EXPECT_EQ(Press(), 2);
}

TEST_F(IntroTest, WithoutLinesTheFirstPressEndsTheStory)
{
    WriteStory("{}");
    map.Load();
    map.SetMode(1);
    EXPECT_EQ(map.GetIntroLines().mUsed, 0u);
    EXPECT_EQ(Press(), 2);
}

TEST_F(IntroTest, TheStoryFadesOverTheCaveAndTheCameraMoveFollows)
{
    map.Load();
    map.SetMode(1);
    for (int i = 0; i < 20; ++i)
        Step();
    ASSERT_EQ(Press(), 2);
    const int cave = Cave()->updates;
    Step();
    EXPECT_EQ(Cave()->updates, cave + 1);
    EXPECT_LT(map.GetIntroAlpha(), 1.0f);
    RunWhileMode(2, 30.0);
    EXPECT_EQ(map.GetMode(), 3);
    // The camera closes in for two seconds.
    const double camera = RunWhileMode(3, 5.0);
    EXPECT_NEAR(camera, 2.0, 0.05);
    EXPECT_EQ(map.GetMode(), 4);
}

} // namespace
