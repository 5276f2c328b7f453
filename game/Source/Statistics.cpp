/*
 * Works out the figures of a won level and reveals them in the play screen's window over time.
 * UpdateStatistics runs a step counter on a beat of 0.2 s: a step shows a line, plays a sound or
 * just lets time pass, and the beat is held while medals are being counted out or the rank is
 * still shrinking. ShowStatisticsStep holds the script of the steps, UpdateMedals moves the medals
 * and the rank, and DrawMedals shows them from the same members.
 */
#include "Statistics.h"

#include "GameGlobals.h"
#include "GameScreen.h"
#include "SceneParticles.h"

#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"

#include <cmath>
#include <cstdio>

std::int32_t Statistics::TimeLeftPercent(float clockAngle, float clockSpeed, float clockStart,
                                         float levelTime)
{
    // Without a clock speed or a level time there is no share to give: nothing is left.
    if (clockSpeed == 0.0f || levelTime == 0.0f)
        return 1;
    // The distance of the angle from g_halfPi is divided by the speed, then scaled: a distance of
    // 1.5 at speed 0.5 gives 3, and with clockStart 40 and levelTime 2 the result is 3 * 40 / 2 +
    // 1 = 61.
    const float left = std::fabs(clockAngle - g_halfPi) / clockSpeed;
    return static_cast<std::int32_t>(left * clockStart / levelTime + 1.0f);
}

std::int32_t Statistics::Medal(std::int32_t percent)
{
    // The bounds rise, so the first that fits decides. The one added to the percentage counts
    // here: a share of 49.2 arrives as 50 and earns 4, not 3.
    if (percent < 10)
        return 1;
    if (percent < 30)
        return 2;
    if (percent < 50)
        return 3;
    if (percent < 70)
        return 4;
    return 5;
}

std::string Statistics::PercentText(std::int32_t percent)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%i%%", static_cast<int>(percent));
    return text;
}

std::string Statistics::TimeText(float seconds)
{
    // Fractions are cut off. 3725 s is 62 minutes, shown as 02, and 5 seconds: "02:05".
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>((whole / 60) % 60),
                  static_cast<int>(whole % 60));
    return text;
}

// The play screen's statistics window of a won level: its lines one by one, then the medals
// and the rank.

void GameScreen::HideStatistics()
{
    if (mStatisticsWindow == nullptr)
        return;
    for (const char* name : {"Statistics_Text_TimeLeft", "Statistics_TimeLeft", "Statistics_Text_YourTime",
                             "Statistics_YourTime", "Statistics_Text_LevScore", "Statistics_LevScore",
                             "Statistics_Text_TotScore", "Statistics_TotScore"})
        if (GuiElement* element = mStatisticsWindow->GetElement(name))
            element->SetVisible(false);
}

void GameScreen::Sparkle(const char* textName)
{
    if (mStatsParticle == nullptr || mStatisticsWindow == nullptr)
        return;
    auto* text = dynamic_cast<GuiText*>(mStatisticsWindow->GetElement(textName));
    if (text == nullptr)
        return;
    // Both emitters are placed at the height of the line before the copy is made, because the copy
    // is what mParticles plays; the member itself is moved again for the next line.
    const float y = text->GetLabel()->GetTextArea().y1 + 15.0f;
    mStatsParticle->SetPos(0, Vector2(250.0f, y));
    mStatsParticle->SetPos(1, Vector2(400.0f, y));
    mParticles.AddCopy(*mStatsParticle);
}

void GameScreen::ShowLine(const char* label, const char* value, const std::string& text)
{
    if (mStatisticsWindow == nullptr)
        return;
    if (GuiElement* element = mStatisticsWindow->GetElement(label))
        element->SetVisible(true);
    if (GuiElement* element = mStatisticsWindow->GetElement(value))
    {
        element->SetVisible(true);
        if (auto* shown = dynamic_cast<GuiText*>(element))
            shown->GetLabel()->SetCaption(text);
    }
}

void GameScreen::UpdateStatistics()
{
    if (g_gameState != GS_STATISTICS)
        return;
    const float dt = scenefx::FrameDelta();
    mParticles.Update(dt);

    const std::int32_t percent = Statistics::TimeLeftPercent(mTopPanel.GetClockAngle(), mTopPanel.mClockSpeed,
                                                             mTopPanel.mClockStart, mTopPanel.mLevelTime);
    mMedal = Statistics::Medal(percent);

    mStatsTimer += dt;
    // Two steps wait for the animation: 3 until the medals shown reach the medal earned, 4 until
    // the rank has its final size. The exact comparison with 1 works because UpdateMedals assigns
    // 1.0f once the scale falls below it.
    if ((mStatsStep == 3 && mMedalsShown != mMedal) || (mStatsStep == 4 && mRankScale != 1.0f))
        mStatsTimer = 0.0f;
    if (mStatsTimer > 0.2f)
    {
        // Once the lines are out the counter swings between 10 and 11. Neither has a case, so no
        // line is shown twice.
        if (mStatsStep > 10)
            mStatsStep = 10;
        mStatsTimer = 0.0f;
        ShowStatisticsStep(percent);
        mStatsStep += 1;
    }
    UpdateMedals(dt);
}

void GameScreen::ShowStatisticsStep(std::int32_t percent)
{
    // Steps without a case are pauses: after step 3 the beat passes 4, 5 and 6 silently before the
    // time line at 7.
    switch (mStatsStep)
    {
    case 1:
        ShowLine("Statistics_Text_TimeLeft", "Statistics_TimeLeft", Statistics::PercentText(percent));
        PlaySound("statistics");
        Sparkle("Statistics_TimeLeft");
        break;
    case 2:
        PlaySound("statistics2");
        break;
    case 3:
        PlaySound("statistics1");
        break;
    case 7:
        ShowLine("Statistics_Text_YourTime", "Statistics_YourTime", Statistics::TimeText(g_levelTime));
        PlaySound("statistics");
        Sparkle("Statistics_YourTime");
        break;
    case 8:
        ShowLine("Statistics_Text_LevScore", "Statistics_LevScore", std::to_string(mTopPanel.mLevelScore));
        PlaySound("statistics");
        Sparkle("Statistics_LevScore");
        break;
    case 9:
        ShowLine("Statistics_Text_TotScore", "Statistics_TotScore", std::to_string(mTopPanel.mTotalScore));
        PlaySound("statistics");
        Sparkle("Statistics_TotScore");
        break;
    default:
        break;
    }
}

void GameScreen::UpdateMedals(float dt)
{
    if (mStatsStep > 2)
    {
        mMedalsAlpha += 0.9f * dt;
        // This is also the gate for the medals: once the alpha is full, the next frame's dt lifts
        // it over 1 again, so the medal timer keeps running.
        if (mMedalsAlpha > 1.0f)
        {
            mMedalsAlpha = 1.0f;
            mMedalTimer += dt;
            if (mMedalTimer > 0.2f)
            {
                mMedalTimer = 0.0f;
                // mMedalsShown does not yet count the new medal, so it is the index of its slot:
                // the third medal bursts at x + 53 * 2 + 28.
                if (mMedalsShown < mMedal)
                {
                    ParticleSystem* medal = mMedalParticles.mUsed > 0 ? mMedalParticles[0] : nullptr;
                    if (medal)
                    {
                        medal->SetPos(
                            Vector2(mMedalsPos.x + 53.0f * mMedalsShown + 28.0f, mMedalsPos.y + 28.0f));
                        mParticles.AddCopy(*medal);
                    }
                }
                // The count goes one too far and is pulled back, so each new medal has a sound and
                // none follows the last: with a medal of 3 it runs 1, 2, 3 with sound, then 4
                // silently becomes 3 again.
                mMedalsShown += 1;
                if (mMedalsShown <= mMedal)
                    PlaySound("medal");
                if (mMedalsShown > mMedal)
                    mMedalsShown = mMedal;
            }
        }
    }
    if (mStatsStep > 3)
    {
        mRankScale -= dt;
        if (mRankScale < 1.0f)
            mRankScale = 1.0f;
    }
}

void GameScreen::DrawMedals()
{
    if (mMedalsAnim)
    {
        mMedalsAnim->SetColour(1.0f, 1.0f, 1.0f, mMedalsAlpha);
        for (int i = 0; i < 5; ++i)
            mMedalsAnim->DrawFrame(static_cast<int>(mMedalsPos.x + 53.0f * i), static_cast<int>(mMedalsPos.y),
                                   i < mMedalsShown ? 1 : 0);
    }
    // The rank fades in as it shrinks: scale 1.5 gives alpha 0.5, scale 1 gives 1. At least one
    // medal is needed because the frame is the count less one, and -1 would wrap to 65535 in 16
    // bits.
    if (mRankAnim && mRankScale < 2.0f && mMedalsShown > 0)
    {
        mRankAnim->SetColour(1.0f, 1.0f, 1.0f, 2.0f - mRankScale);
        mRankAnim->DrawFrameEx(mRankAnim->GetPos().x, mRankAnim->GetPos().y,
                               static_cast<std::uint16_t>(mMedalsShown - 1), mRankScale, mRankScale, 0.0f,
                               0.0f, 0.0f);
    }
}
