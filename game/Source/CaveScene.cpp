/*
 * Plays a cave scene in numbered steps: fires light up, a door vanishes, a book appears, turns its
 * pages and at last grows to show typed text and the player's results. Load builds the sprites and
 * effects; SetStep prepares a step, Update advances it by the frame time, Render draws it, and
 * FinishStep jumps towards its end state. The steps share mTimer, mRise and mOnce, whose meaning
 * changes from step to step, so SetStep resets those a step depends on. The finale is a chain of
 * stages held back by early returns.
 */
#include "CaveScene.h"

#include "GameGlobals.h"
#include "Intro.h"
#include "SceneParticles.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/Colour.h"
#include "Util/Rect.h"

#include <algorithm>
#include <cstdio>

// The GUI manager owns the window, so nothing here deletes it. Label reaches the text controls
// through this pointer and gives null while it is null.
GuiContainer* g_bookContainer = nullptr;

namespace
{

const char* const kExtrasFile = "cave_bk_ex.lua";
const char* const kTextFile = "intro_text.gui";
const char* const kBookWindow = "BookTextLeft";

// Entry i is the heading of entry i in kValues; loops and timers rely on the shared order of name,
// rank and scores.
const char* const kTitles[3] = {"BookTextLeft_NameT", "BookTextLeft_RankT", "BookTextLeft_ScoresT"};
const char* const kValues[3] = {"BookTextLeft_Name", "BookTextLeft_Rank", "BookTextLeft_Scores"};

// Step 6: pages per second, the page held while it fades into the next, and the last page of
// step 7, at which the book opens wide.
constexpr float kPageRate = 8.0f;
// At 8 pages per second the count gets here from 0 in 2.5 seconds.
constexpr float kHeldPage = 20.0f;
constexpr float kLastPage = 30.0f;
// Step 7: the book rises this many pixels per second, up to kMaxRise.
constexpr float kRiseRate = 15.0f;
// At 15 pixels per second the full rise takes 6 seconds.
constexpr float kMaxRise = 90.0f;
// The big book starts at this scale, centred over the risen last page, and grows to fill the
// screen.
constexpr float kBigBookStartX = 0.18f;
constexpr float kBigBookStartY = 0.17f;
constexpr float kBigBookFull = 1.5f;

SpriteManager* Sprites()
{
    return SpriteManager::GetSingleton();
}

Sprite* Extra(const char* name)
{
    SpriteManager* sprites = Sprites();
    return sprites != nullptr ? sprites->CreateSprite(kExtrasFile, name) : nullptr;
}

Animation* ExtraAnimation(const char* name)
{
    SpriteManager* sprites = Sprites();
    return sprites != nullptr ? sprites->CreateAnimation(kExtrasFile, name) : nullptr;
}

// A missing control and one of another type both end as null, since dynamic_cast passes a null
// pointer through.
GuiTextLabel* Label(const char* name)
{
    if (g_bookContainer == nullptr)
        return nullptr;
    auto* text = dynamic_cast<GuiText*>(g_bookContainer->GetElement(name));
    return text != nullptr ? text->GetLabel() : nullptr;
}

void SetColour(Sprite* sprite, float r, float g, float b, float a)
{
    if (sprite != nullptr)
        sprite->SetColour(r, g, b, a);
}

// One of the paced statistics timers: it grows by dt and holds the sequence until it is above 1,
// then stays at 1. The sound plays in the frame in which it starts.
bool Paced(float& timer, float dt, const char* sound, void (*play)(const std::string&))
{
    // A timer at 0 has not started. Frames of 0.4 take it to 0.4, 0.8 and 1.2, which is cut back
    // to 1; in later frames dt lifts it above 1 again, so a finished timer lets the sequence pass.
    if (timer == 0.0f)
        play(sound);
    timer += dt;
    if (timer <= 1.0f)
        return false;
    timer = 1.0f;
    return true;
}

} // namespace

CaveScene::CaveScene() = default;

CaveScene::~CaveScene()
{
    // The copies are the list's; everything else belongs to its manager.
    mBursts.Clear();
}

// The body runs once per scene: the arrays are filled with Add, so a second pass would append the
// shadows, fires and pages again.
void CaveScene::Load()
{
    if (mLoaded)
        return;
    mLoaded = true;

    if (GuiManager* gui = GuiManager::GetSingleton())
    {
        // The window belongs to the GUI manager, so one made under an earlier manager went with
        // it: the pointer is trusted only while the current manager holds that very window.
        GuiElement* known = gui->GetElement(kBookWindow);
        if (g_bookContainer == nullptr || known != static_cast<GuiElement*>(g_bookContainer))
        {
            auto* window = dynamic_cast<GuiContainer*>(known);
            g_bookContainer = window != nullptr ? window : gui->CreateContainer(kTextFile, kBookWindow);
        }
    }
    else
        g_bookContainer = nullptr;
    LoadBookText();

    {
        LuaScript script;
        script.Load(kExtrasFile, true);
        LuaStackGuard guard(script);
        float x = 0.0f;
        float y = 0.0f;
        const LuaObject pos = script.GetGlobal("book_pos");
        if (pos.IsTable() && pos.Get2Numbers(x, y))
            mBookPos.Set(x, y);
    }

    LoadLayers("cave_bk.lua", "cave_bk");
    mWaterfall = scenefx::MakeEffect("cave_waterfall");

    mStoneLayer = Extra("stone_layer");
    for (int i = 1; i <= kFires; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "shadow_%02d", i);
        mShadows.Add(Extra(name));
    }
    mDoor = Extra("door");
    mCeilingLayer = Extra("ceiling_layer");

    mPillarLayer = ExtraAnimation("pillar_layer");
    // Index 0 is the pillar that moves in step 5; index 1 takes its place when that step is
    // finished and stays through step 6 and the finale.
    mPillars.Add(ExtraAnimation("pillar_01"));
    mPillars.Add(ExtraAnimation("pillar_02"));
    mBookAppears = ExtraAnimation("book_01");
    mBigBook = Extra("BigBook");

    if (SpriteManager* sprites = Sprites())
        mCover = sprites->CreateSprite("empty");
    SetColour(mCover, 0.0f, 0.0f, 0.0f, 1.0f);

    for (int i = 1; i <= kFires; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "cave_fire%02d", i);
        mFires.Add(scenefx::MakeEffect(name));
    }
    mDoorBurst = scenefx::MakeEffect("cave_door");
    // Index 0 is the effect that follows the book in step 6 and the finale; index 1 is the flash
    // before the big book grows.
    mBookEffects.Add(scenefx::MakeEffect("cave_book"));
    mBookEffects.Add(scenefx::MakeEffect("cave_book1"));
    mLight = scenefx::MakeEffect("cave_light");

    for (int i = 1; i <= kBookFrames; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "book%02d.png", i);
        SpriteManager* sprites = Sprites();
        // A null is added too when there is no sprite manager, so that the index stays equal to
        // the page number: page 0 is book01.png and page 21 is book22.png.
        mFrames.Add(sprites != nullptr ? sprites->CreateSprite(name) : nullptr);
    }

    if (SpriteManager* sprites = Sprites())
        mMedal = sprites->CreateAnimation(kTextFile, "medals");
    mMedalSparks = scenefx::MakeEffect("win_medal");
    mBurstTemplate = scenefx::MakeEffect("win_text");

    std::fill(std::begin(mStatTimers), std::end(mStatTimers), 0.0f);
    ClearBookTexts();
}

// Runs in Load and again at the start of the finale, so it empties both arrays first and sets the
// typing back to the beginning. The font is looked up until one is found and then kept.
void CaveScene::LoadBookText()
{
    mBookLines.Clear();
    mRankTexts.Clear();
    LuaScript script;
    script.Load(kTextFile, true);
    LuaStackGuard guard(script);
    {
        LuaStackGuard fontGuard(script);
        const LuaObject font = script.GetGlobal("BookFont");
        if (font.IsString() && mBookFont == nullptr)
        {
            const char* name = font.ToString();
            FontManager* fonts = FontManager::GetSingleton();
            if (name != nullptr && fonts != nullptr)
                mBookFont = fonts->GetFont(name);
        }
    }
    // The order fixes the index RankText uses: the first string belongs to the highest medal
    // range.
    for (const char* rank : {"RankTxt01", "RankTxt02", "RankTxt03"})
    {
        LuaStackGuard rankGuard(script);
        const LuaObject text = script.GetGlobal(rank);
        if (text.IsString() && text.ToString() != nullptr)
            mRankTexts.Add(std::string(text.ToString()));
    }
    {
        LuaStackGuard linesGuard(script);
        ReadIntroLines(script.GetGlobal("BookText"), mBookLines);
    }
    mBookLine = 0;
    mBookTyped = 0;
    mTypeTimer = 0.0f;
}

// Headings are hidden by an alpha of 0, so that RenderFinale can fade them in; values are emptied
// until WriteValue fills them.
void CaveScene::ClearBookTexts()
{
    for (const char* title : kTitles)
        if (GuiTextLabel* label = Label(title))
            label->SetColour(Colour(1.0f, 1.0f, 1.0f, 0.0f));
    for (const char* value : kValues)
        if (GuiTextLabel* label = Label(value))
            label->SetCaption("");
}

// The limits belong to the higher rank: exactly kRankMiddle medals give index 1 and exactly
// kRankHigh give index 0.
std::string CaveScene::RankText(std::int32_t medals) const
{
    const unsigned index = medals < kRankMiddle ? 2u : (medals < kRankHigh ? 1u : 0u);
    // Fewer rank strings than ranks: the missing rank shows nothing.
    return index < mRankTexts.mUsed ? mRankTexts.mData[index] : std::string();
}

float CaveScene::GetStatTimer(int index) const
{
    return index >= 0 && index < 7 ? mStatTimers[index] : 0.0f;
}

// Puts the shared timers and flags at their starting values for the step, restarts the effects it
// needs and plays its opening sound. EnterStep comes first, ahead of the settings particular to
// the step.
void CaveScene::SetStep(int step)
{
    EnterStep(step);
    switch (step)
    {
    case 0:
        ShadeShadows(0, kFires - 1, 1.0f);
        break;
    case 1:
        mFiresLit = 0;
        // Counts down from 1 to 0 and doubles as the alpha of the shadow that is fading, so the
        // shadow starts at full strength.
        mTimer = 1.0f;
        for (int i = 0; i <= 2; ++i)
            scenefx::Restart(scenefx::At(mFires, i));
        ShadeShadows(0, kFires - 1, 1.0f);
        PlayStepSound("dulvek_fire");
        break;
    case 2:
        mFiresLit = 3;
        mTimer = 1.0f;
        for (int i = 3; i <= 5; ++i)
            scenefx::Restart(scenefx::At(mFires, i));
        ShadeShadows(3, kFires - 1, 1.0f);
        PlayStepSound("dulvek_fire");
        break;
    case 3:
        scenefx::Restart(mLight);
        PlayStepSound("dulvek_l");
        break;
    case 4:
        mTimer = 1.0f;
        scenefx::Restart(mDoorBurst);
        PlayStepSound("dulvek_door");
        break;
    case 5:
        // Re-arms the sound that UpdateStep plays once when the pillar has stopped.
        mOnce = false;
        scenefx::Rewind(scenefx::At(mPillars, 0));
        scenefx::Rewind(mBookAppears);
        PlayStepSound("door");
        break;
    case 6:
        mTimer = 0.0f;
        // In this step mRise is the fade from the held page to the next, from 0 to 1; in the
        // finale it is a height in pixels.
        mRise = 0.0f;
        mOnce = false;
        scenefx::Restart(scenefx::At(mBookEffects, 0));
        PlayStepSound("dulvek_book");
        break;
    case kFinaleStep:
        LoadBookText();
        scenefx::Restart(mMedalSparks);
        scenefx::Restart(scenefx::At(mBookEffects, 1));
        // Step 6 ends with page 21 on show, so the pages go on turning from there.
        mTimer = 21.0f;
        mRise = 0.0f;
        // The effects put the middle of the book 64 pixels below its top edge; after the full rise
        // of 90 pixels that is 64 - 90 = -26.
        mBigBookPos.Set(mBookPos.x + 64.0f, mBookPos.y - 26.0f);
        mBigBookScale.Set(kBigBookStartX, kBigBookStartY);
        mBookLine = 0;
        mBookTyped = 0;
        mTypeTimer = 0.0f;
        std::fill(std::begin(mStatTimers), std::end(mStatTimers), 0.0f);
        mOnce = false;
        mCameraPlayed = false;
        ClearBookTexts();
        PlayStepSound("island_s");
        break;
    default:
        break;
    }
}

// Sets the timers to values from which the usual update and drawing code shows the end of the
// step, and stops its sounds. mStepFinished is set first and keeps several later sounds and
// effects from starting.
void CaveScene::FinishStep()
{
    mStepFinished = true;
    switch (mStep)
    {
    case 1:
        // With 0 here and the last fire chosen, the next update that takes time off goes below 0:
        // mFiresLit goes from 2 to 3, is cut back to 2, and the timer gets its end mark of 2. No
        // sound plays, as the step is finished.
        mTimer = 0.0f;
        mFiresLit = 2;
        StopStepSound("dulvek_fire");
        ShadeShadows(0, 2, 0.0f);
        break;
    case 2:
        mTimer = 0.0f;
        mFiresLit = 5;
        StopStepSound("dulvek_fire");
        ShadeShadows(3, 5, 0.0f);
        break;
    case 3:
        StopStepSound("dulvek_l");
        break;
    case 4:
        mTimer = 0.0f;
        StopStepSound("dulvek_door");
        break;
    case 5:
        StopStepSound("door");
        break;
    case 6:
        // Skips the turning of the pages; the fade to the next page still runs in UpdateStep.
        mTimer = kHeldPage;
        StopStepSound("dulvek_book");
        StopStepSound("statue_l");
        break;
    default:
        break;
    }
}

// Entry 6 becomes 1 when the score is written, the last act of the statistics.
bool CaveScene::IsFinaleRunning()
{
    return mStep == kFinaleStep && mStatTimers[6] != 1.0f;
}

void CaveScene::ShadeShadows(int first, int last, float alpha)
{
    for (int i = first; i <= last; ++i)
        SetColour(scenefx::At(mShadows, i), 0.0f, 0.0f, 0.0f, alpha);
}

void CaveScene::DrawShadows(int first)
{
    for (int i = std::max(first, 0); i < kFires; ++i)
        scenefx::DrawAtOwnPos(scenefx::At(mShadows, i));
}

void CaveScene::RunFires(int last, float dt)
{
    for (int i = 0; i <= last && i < kFires; ++i)
        scenefx::Run(scenefx::At(mFires, i), dt);
}

void CaveScene::DrawFires(int last)
{
    for (int i = 0; i <= last && i < kFires; ++i)
        scenefx::Draw(scenefx::At(mFires, i));
}

// The position is cut to whole pixels, so a slowly rising book moves one pixel at a time. A page
// without a sprite draws nothing.
void CaveScene::DrawFrame(int frame, const Vector2& pos)
{
    if (Sprite* sprite = scenefx::At(mFrames, frame))
        sprite->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y));
}

void CaveScene::Update()
{
    UpdateStepKey();
    const float dt = scenefx::FrameDelta();
    Scene::Update();
    scenefx::Run(mWaterfall, dt);
    UpdateStep(dt);
}

void CaveScene::UpdateStep(float dt)
{
    switch (mStep)
    {
    case 1:
    case 2:
        RunFires(mFiresLit, dt);
        // 2 marks that the group's fires are done. It lies outside the countdown from 1, so it
        // cannot be taken for a fade in progress.
        if (mTimer != 2.0f)
        {
            mTimer -= dt;
            if (mTimer < 0.0f)
            {
                mTimer = 1.0f;
                if (!mStepFinished)
                    PlayStepSound("dulvek_fire");
                ++mFiresLit;
                // Step 1 lights the fires 0 to 2 and step 2 the fires 3 to 5, one after the other,
                // about a second apart.
                const int last = mStep == 1 ? 2 : 5;
                if (mFiresLit > last)
                {
                    mFiresLit = last;
                    mTimer = 2.0f;
                }
            }
        }
        break;
    case 3:
        RunFires(kFires - 1, dt);
        scenefx::Run(mLight, dt);
        break;
    case 4:
        // A quarter per second makes the door last 4 seconds, since RenderStep draws it while the
        // timer is above 0.
        mTimer = std::max(mTimer - 0.25f * dt, 0.0f);
        RunFires(kFires - 1, dt);
        if (!mStepFinished)
            scenefx::Run(mDoorBurst, dt);
        scenefx::Run(mLight, dt);
        break;
    case 5:
        RunFires(kFires - 1, dt);
        scenefx::Run(mLight, dt);
        scenefx::Run(scenefx::At(mPillars, 0), dt);
        scenefx::Run(mBookAppears, dt);
        if (!mOnce && scenefx::HasStopped(scenefx::At(mPillars, 0)))
        {
            mOnce = true;
            PlayStepSound("knock");
        }
        break;
    case 6:
        RunFires(kFires - 1, dt);
        scenefx::Run(mLight, dt);
        scenefx::Run(scenefx::At(mPillars, 1), dt);
        // Time is added before the test, so a timer held at 20 passes the limit again in the next
        // frame. That keeps the effect and the fade running although the page stands still.
        mTimer += kPageRate * dt;
        if (mTimer > kHeldPage)
        {
            scenefx::Run(scenefx::At(mBookEffects, 0), dt);
            if (!mOnce)
            {
                mOnce = true;
                if (!mStepFinished)
                    PlayStepSound("statue_l");
            }
            mTimer = kHeldPage;
            mRise = std::min(mRise + dt, 1.0f);
        }
        break;
    case kFinaleStep:
        UpdateFinale(dt);
        break;
    default:
        break;
    }
}

// The stages follow one another: the book rises for 6 seconds, turns from page 21 to 30 in a
// little over one, and sets off the flash. When the flash has ended the big book grows, then the
// text is typed, and after that the statistics run. Fires, light, pillar and sparks keep running
// throughout.
void CaveScene::UpdateFinale(float dt)
{
    RunFires(kFires - 1, dt);
    scenefx::Run(mLight, dt);
    scenefx::Run(scenefx::At(mBookEffects, 0), dt);
    scenefx::Run(scenefx::At(mPillars, 1), dt);

    ParticleSystem* flash = scenefx::At(mBookEffects, 1);
    mRise += kRiseRate * dt;
    if (mRise > kMaxRise)
    {
        mRise = kMaxRise;
        mTimer += kPageRate * dt;
        // The last page is held in the same way as the full rise, so the flash gets its time in
        // the frames that follow.
        if (mTimer > kLastPage)
        {
            mTimer = kLastPage;
            scenefx::Run(flash, dt);
            if (!mOnce)
            {
                mOnce = true;
                PlayStepSound("door_crystal");
            }
        }
    }

    if (!scenefx::HasEnded(flash))
        return;
    // The book grows once its flash is over.
    if (mBigBookScale.x == kBigBookStartX && !mCameraPlayed)
    {
        mCameraPlayed = true;
        PlayStepSound("camera01");
    }
    mBigBookPos.x = std::min(mBigBookPos.x + 10.0f * dt, 400.0f);
    mBigBookPos.y = std::min(mBigBookPos.y + 100.0f * dt, 300.0f);
    // Growing by 1 per second, the width goes from 0.18 to 1.5 in 1.32 seconds.
    mBigBookScale.x = std::min(mBigBookScale.x + dt, kBigBookFull);
    mBigBookScale.y = std::min(mBigBookScale.y + dt, kBigBookFull);
    // The exact comparison works because std::min returns the limit itself once it is reached.
    if (mBigBookScale.x != kBigBookFull)
        return;

    TypeIntroLines(mBookLines, mBookLine, mBookTyped, mTypeTimer, dt);
    // The text is complete when the line index has reached the line count. The negative test comes
    // first, because the cast would turn -1 into a huge number that looks complete.
    if (mBookLine < 0 || static_cast<unsigned>(mBookLine) < mBookLines.mUsed)
        return;
    mBursts.Update(dt);
    UpdateStatistics(dt);
    if (mStatTimers[4] == 1.0f)
        scenefx::Run(mMedalSparks, dt);
}

// Shows a result and sets off a burst at its text area. Without a burst template the caption still
// appears, and no burst delays the next stage.
void CaveScene::WriteValue(const char* control, const std::string& caption, float dy)
{
    GuiTextLabel* label = Label(control);
    if (label == nullptr)
        return;
    // The caption is shown as it stands: a player's name is text, never a format.
    label->SetCaption(caption);
    if (mBurstTemplate == nullptr)
        return;
    const Rect& area = label->GetTextArea();
    // The template is moved first, so that the copy added next starts at this control.
    mBurstTemplate->SetPos(Vector2(area.x1 + 80.0f, area.y1 + dy));
    mBursts.AddCopy(*mBurstTemplate);
}

// Runs from the top in each frame and returns at the first stage that is not over. Timers 0, 2 and
// 5 pace the three headings and timer 4 the medal; entries 1, 3 and 6 are flags that go from 0 to
// 1 when the name, the rank and the score are written.
void CaveScene::UpdateStatistics(float dt)
{
    float* t = mStatTimers;
    if (!Paced(t[0], dt, "statistics2", PlayStepSound))
        return;
    if (t[1] == 0.0f)
    {
        t[1] = 1.0f;
        WriteValue(kValues[0], g_currentUserName, 5.0f);
        PlayStepSound("statistics");
    }
    // The next heading waits until the bursts of the value just written are gone.
    if (mBursts.GetCount() != 0)
        return;
    if (!Paced(t[2], dt, "statistics2", PlayStepSound))
        return;
    if (t[3] == 0.0f)
    {
        t[3] = 1.0f;
        WriteValue(kValues[1], RankText(g_medalTotal), 0.0f);
        PlayStepSound("statistics");
    }
    if (mBursts.GetCount() != 0)
        return;
    // The medal comes in between the rank and the score; RenderFinale takes its alpha and size
    // from this timer.
    if (!Paced(t[4], dt, "statistics1", PlayStepSound))
        return;
    if (!Paced(t[5], dt, "statistics2", PlayStepSound))
        return;
    if (t[6] == 0.0f)
    {
        t[6] = 1.0f;
        WriteValue(kValues[2], std::to_string(g_totalScore), 0.0f);
        PlayStepSound("statistics");
    }
}

// The layers, the waterfall and the stone are drawn first, so what belongs to the step lies on top
// of them.
void CaveScene::Render()
{
    Scene::Render();
    scenefx::Draw(mWaterfall);
    scenefx::DrawAtOwnPos(mStoneLayer);
    RenderStep();
}

void CaveScene::RenderStep()
{
    switch (mStep)
    {
    case 0:
        DrawShadows(0);
        scenefx::DrawAtOwnPos(mDoor);
        break;
    case 1:
    case 2:
        if (mTimer != 2.0f)
            SetColour(scenefx::At(mShadows, mFiresLit), 0.0f, 0.0f, 0.0f, mTimer);
        // Shadows below mFiresLit belong to fires that are already burning, so they are left out;
        // the one at mFiresLit is fading and the later ones are still dark.
        DrawShadows(mFiresLit);
        scenefx::DrawAtOwnPos(mDoor);
        DrawFires(mFiresLit);
        break;
    case 3:
        DrawFires(kFires - 1);
        scenefx::Draw(mLight);
        scenefx::DrawAtOwnPos(mDoor);
        scenefx::DrawAtOwnPos(mCeilingLayer);
        break;
    case 4:
        if (mTimer > 0.0f)
            scenefx::DrawAtOwnPos(mDoor);
        DrawFires(kFires - 1);
        if (!mStepFinished)
            scenefx::Draw(mDoorBurst);
        scenefx::Draw(mLight);
        scenefx::DrawAtOwnPos(mCeilingLayer);
        break;
    case 5:
        DrawFires(kFires - 1);
        scenefx::Draw(mLight);
        // The finished step swaps both animations for the standing pillar and the first page,
        // which is where step 6 takes over.
        if (!mStepFinished)
        {
            scenefx::Draw(scenefx::At(mPillars, 0));
            scenefx::Draw(mBookAppears);
        }
        else
        {
            scenefx::Draw(scenefx::At(mPillars, 1));
            DrawFrame(0, mBookPos);
        }
        scenefx::DrawAtOwnPos(mPillarLayer);
        scenefx::DrawAtOwnPos(mCeilingLayer);
        break;
    case 6:
    {
        DrawFires(kFires - 1);
        scenefx::Draw(mLight);
        scenefx::Draw(scenefx::At(mPillars, 1));
        ParticleSystem* sparks = scenefx::At(mBookEffects, 0);
        if (sparks != nullptr)
            sparks->SetPos(Vector2(mBookPos.x + 64.0f, mBookPos.y + 64.0f));
        // Equality holds once the timer has been set to the constant. The next page is drawn
        // first, so that it shows through as the held page on top fades out.
        if (mTimer == kHeldPage)
        {
            scenefx::Draw(sparks);
            DrawFrame(21, mBookPos);
        }
        const int page = static_cast<int>(mTimer);
        // While the pages turn mRise is 0 and the page is opaque; at a rise of 0.25 the held page
        // has an alpha of 0.75.
        SetColour(scenefx::At(mFrames, page), 1.0f, 1.0f, 1.0f, 1.0f - mRise);
        DrawFrame(page, mBookPos);
        scenefx::DrawAtOwnPos(mPillarLayer);
        scenefx::DrawAtOwnPos(mCeilingLayer);
        break;
    }
    case kFinaleStep:
        RenderFinale();
        break;
    default:
        break;
    }
}

void CaveScene::RenderFinale()
{
    // While the big book is still growing, the cave stays visible behind it.
    if (mBigBookScale.x < kBigBookFull)
    {
        DrawFires(kFires - 1);
        scenefx::Draw(mLight);
        scenefx::Draw(scenefx::At(mPillars, 1));
        ParticleSystem* sparks = scenefx::At(mBookEffects, 0);
        if (sparks != nullptr)
            sparks->SetPos(Vector2(mBookPos.x + 64.0f, mBookPos.y - mRise + 64.0f));
        scenefx::Draw(sparks);
        // From the last page on, the big book drawn below stands in for the small one.
        if (mTimer != kLastPage)
            DrawFrame(static_cast<int>(mTimer), Vector2(mBookPos.x, mBookPos.y - mRise));
        scenefx::DrawAtOwnPos(mPillarLayer);
        scenefx::DrawAtOwnPos(mCeilingLayer);
    }
    else if (mCover != nullptr)
    {
        // Only the book remains.
        mCover->SetColour(0.0f, 0.0f, 0.0f, 1.0f);
        mCover->DrawScale(0, 0, 800, 600);
    }

    // The drawing below, from the big book to the medal, belongs to the time after the last page
    // has been reached.
    if (mTimer != kLastPage)
        return;
    if (mBigBook != nullptr)
        mBigBook->DrawEx(mBigBookPos.x, mBigBookPos.y, mBigBookScale.x, mBigBookScale.y, 0.0f, 0.0f, 0.0f);
    scenefx::Draw(scenefx::At(mBookEffects, 1));
    // Each heading takes its pacing timer as alpha, so it fades in over the second during which
    // the statistics wait for it.
    const float titleAlphas[3] = {mStatTimers[0], mStatTimers[2], mStatTimers[5]};
    for (int i = 0; i < 3; ++i)
        if (GuiTextLabel* label = Label(kTitles[i]))
            label->SetColour(Colour(1.0f, 1.0f, 1.0f, titleAlphas[i]));
    if (mBookFont != nullptr)
        for (unsigned i = 0; i < mBookLines.mUsed; ++i)
            mBookFont->DrawText(mBookLines.mData[i].mPos, mBookLines.mData[i].mShown, 1.0f,
                                Colour(1.0f, 1.0f, 1.0f, 1.0f));
    if (g_bookContainer != nullptr)
        g_bookContainer->Render();
    const float t4 = mStatTimers[4];
    // The sparks wait for the medal to be fully in place and are drawn before it, so they lie
    // behind it.
    if (t4 == 1.0f && mMedalSparks != nullptr && mMedal != nullptr)
    {
        mMedalSparks->SetPos(mMedal->GetPos());
        mMedalSparks->Draw();
    }
    if (mMedal != nullptr)
    {
        // The medal shrinks into place as it fades in: a timer of 0.5 gives half alpha and a scale
        // of 1.5, and 1 gives full alpha at normal size.
        mMedal->SetColour(1.0f, 1.0f, 1.0f, t4);
        const Vector2 pos = mMedal->GetPos();
        mMedal->DrawFrameEx(pos.x, pos.y, 0, 2.0f - t4, 2.0f - t4, 0.0f, 0.0f, 0.0f);
    }
    mBursts.Draw();
}
