#include "TopPanel.h"

#include "GameGlobals.h"

#include "App/TimerManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Animation.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Rect.h"
#include "Util/StringUtil.h"

#include <cmath>

namespace
{

constexpr const char* kLayout = "gamegui.gui";
constexpr float kPi = 3.14159265f;
// The warning runs in the last half radian of the sweep.
constexpr float kWarningSpan = 0.5f;
// Pixels per second.
constexpr float kSlideSpeed = 100.0f;
constexpr float kFillSpeed = 200.0f;
// The bubbles rise from the bottom of the capsule to the top of the fill.
constexpr float kBubbleX = 770.0f;
constexpr float kBubbleBottom = 480.0f;
constexpr float kBubbleRate = 20.0f;
constexpr float kRestartX = 578.0f;
constexpr float kRestartY = 539.0f;
constexpr float kRestartSlideFactor = 3.5f;

// The first emitter, asked for only where there is one, so an effect without emitters is not
// a failure report in every frame.
BaseParticleSystem* FirstEmitter(const ParticleSystem* system)
{
    return system != nullptr && system->GetCount() > 0 ? system->GetBaseParticleSystem(0) : nullptr;
}

void SetText(GuiContainer* window, const char* name, const std::string& text)
{
    if (window == nullptr)
        return;
    if (auto* label = dynamic_cast<GuiText*>(window->GetElement(name)))
        label->GetLabel()->SetCaption(text);
}

} // namespace

void TopPanel::Init()
{
    mLevelScore = g_levelScore;
    mTotalScore = g_totalScore;

    if (!mLoaded)
    {
        mLoaded = true;
        GuiManager* gui = GuiManager::GetSingleton();
        if (gui != nullptr)
        {
            mWindow = gui->CreateContainer(kLayout, "TopPanel");
            mRestartWindow = gui->CreateContainer(kLayout, "RestartLevel");
        }
        ParticleManager* particles = ParticleManager::GetSingleton();
        if (particles != nullptr)
        {
            mCapsuleEffect = particles->CreateParticleSystem("capsule.particle", "capsule");
            for (const char* name : {"panel_clock", "panel_clock1", "panel_clock2"})
                mClockEffects.Add(particles->CreateParticleSystem(std::string(name) + ".particle", name));
            mClockEffects[0]->SetActive(false);
        }
        SpriteManager* sprites = SpriteManager::GetSingleton();
        if (sprites != nullptr)
        {
            mCapsuleAnim = sprites->CreateAnimation(kLayout, "Capsule");
            mCapsulePos = mCapsuleAnim->GetPos();
            const Rect body = mCapsuleAnim->GetFrameRect(1);
            const Rect marker = mCapsuleAnim->GetFrameRect(3);
            const Rect margins = mCapsuleAnim->GetFrameRect(4);
            mCapsuleFull = (body.y2 - body.y1) - margins.x2 - margins.y2;
            mMarkerOffset = (marker.y2 - marker.y1) * 0.5f;
            mClockSprite = sprites->CreateSprite(kLayout, "GameTime");
            mArrowSprite = sprites->CreateSprite(kLayout, "GameTimeArrow");
        }
        if (SoundManager* sounds = SoundManager::GetSingleton())
            mWarningSound = sounds->GetByName("time_warning", false);
        if (particles != nullptr)
            mWarningEffect = particles->CreateParticleSystem("time_warning.particle", "time_warning");
    }

    mGlow = 0.2f;
    mGlowRate = -0.05f;
    if (BaseParticleSystem* emitter = FirstEmitter(mCapsuleEffect))
    {
        emitter->GetColourList(mGlowColour, mGlowKeyTime, 1);
        SetGlowKey();
    }
    mMaxSlide = 800.0f - mCapsulePos.x;
    mSlide = mMaxSlide;
    mActive = false;
    mCapsuleValue = 0.0f;
    mCapsuleTarget = 0.0f;
    mCapsuleMax = 15.0f;
    mCapsuleDrawn = mCapsuleFull;
    mClockSpeed = 0.0f;
    mClockAngle = -g_halfPi;
}

void TopPanel::SetGlowKey()
{
    if (BaseParticleSystem* emitter = FirstEmitter(mCapsuleEffect))
        emitter->SetColourList(Colour(mGlowColour.r, mGlowColour.g, mGlowColour.b, mGlow), mGlowKeyTime, 1);
}

void TopPanel::Update()
{
    const float dt =
        TimerManager::GetSingleton() != nullptr ? TimerManager::GetSingleton()->GetDelta() : 0.0f;

    mParticles.Update(dt);

    bool warning = false;
    if (mSlide == 0.0f && mClockRunning)
    {
        const float speed = g_expertMode == 1 ? mClockSpeed * 1.5f : mClockSpeed;
        mClockAngle += dt * speed;
        if (mClockAngle > g_halfPi)
            mClockAngle = g_halfPi;
        warning = mClockAngle > g_halfPi - kWarningSpan;
    }
    if (warning)
    {
        // Asked in every such frame; it starts only while a channel is free.
        if (mWarningSound != nullptr)
            mWarningSound->Play(true);
        if (mWarningEffect != nullptr)
        {
            mWarningEffect->SetActive(true);
            mWarningEffect->Update(dt);
        }
    }
    else
    {
        if (mWarningSound != nullptr)
            mWarningSound->StopAll();
        if (mWarningEffect != nullptr)
            mWarningEffect->SetActive(false);
    }

    if (mSlide == 0.0f)
    {
        mGlow += dt * mGlowRate;
        if (mGlow > 1.0f)
        {
            mGlow = 1.0f;
            mGlowRate = -0.05f;
        }
        if (mGlow < 0.2f)
            mGlow = 0.2f;
        SetGlowKey();
    }

    // A goal of 0 (or less) has nothing to fill: the capsule stays drawn empty.
    mCapsuleTarget = mCapsuleMax > 0.0f ? mCapsuleFull - (1.0f / mCapsuleMax) * mCapsuleFull * mCapsuleValue
                                        : mCapsuleFull;
    if (mCapsuleTarget < mCapsuleDrawn)
    {
        mCapsuleDrawn -= kFillSpeed * dt;
        if (mCapsuleDrawn < mCapsuleTarget)
            mCapsuleDrawn = mCapsuleTarget;
    }

    if (mCapsuleEffect != nullptr)
    {
        // While the panel slides the bubbles travel with it and stand still in time.
        const bool in = mSlide == 0.0f;
        mCapsuleEffect->SetMoveParticles(!in);
        mCapsuleEffect->Update(in ? dt : 0.0f);
    }

    if (mClockEffects.mUsed > 0 && mClockEffects[0] != nullptr)
        mClockEffects[0]->Update(dt);

    UpdateTexts();

    if (mActive)
    {
        mSlide -= kSlideSpeed * dt;
        if (mSlide < 0.0f)
            mSlide = 0.0f;
    }
    else
    {
        mSlide += kSlideSpeed * dt;
        if (mSlide > mMaxSlide)
            mSlide = mMaxSlide;
    }

    if (mWindow != nullptr)
    {
        mWindow->SetPos(Vector2(0.0f, -mSlide));
        mWindow->Update();
    }
    if (mRestartWindow != nullptr)
    {
        mRestartWindow->SetPos(Vector2(kRestartX + kRestartSlideFactor * mSlide, kRestartY));
        mRestartWindow->Update();
    }
}

void TopPanel::UpdateTexts()
{
    SetText(mWindow, "Game_Score", IntToString(mTotalScore));
    SetText(mWindow, "Game_Level", IntToString(g_location) + "-" + IntToString(g_level + 1));
}

void TopPanel::Draw()
{
    if (!mLoaded || mSlide == mMaxSlide)
        return;

    if (mClockSprite != nullptr)
        mClockSprite->DrawEx(mClockSprite->GetPos().x, -mSlide, 1.0f, 1.0f, mClockAngle, 0.0f, 0.0f);
    if (mWindow != nullptr)
        mWindow->Render();
    if (mArrowSprite != nullptr)
        mArrowSprite->DrawEx(mArrowSprite->GetPos().x, -mSlide, 1.0f, 1.0f, mClockAngle, 0.0f,
                             mArrowSprite->GetSrcRect().y2 * 0.5f - 3.0f);

    DrawCapsule();

    if (mSlide == 0.0f)
    {
        if (mClockEffects.mUsed > 0 && mClockEffects[0] != nullptr)
            mClockEffects[0]->Draw();
        if (mWarningEffect != nullptr)
            mWarningEffect->Draw();
    }

    if (mRestartWindow != nullptr)
        mRestartWindow->Render();
}

void TopPanel::DrawCapsule()
{
    if (mCapsuleAnim == nullptr)
        return;
    const Vector2& p = mCapsulePos;
    const float s = mSlide;
    const float d = mCapsuleDrawn;
    const Rect f1 = mCapsuleAnim->GetFrameRect(1);
    const Rect f2 = mCapsuleAnim->GetFrameRect(2);
    const Rect f4 = mCapsuleAnim->GetFrameRect(4);
    const float k = f4.x2;
    const Vector2 v(p.x + s + f4.x1, p.y + f4.y1);
    const float fillTop = v.y + k + d;

    // The empty body above the fill.
    mCapsuleAnim->DrawFrameClip(v.x, v.y, 1, Rect(v.x, v.y, v.x + f1.x2 - f1.x1, fillTop));
    // The fill: the full body's column from the fill's top edge down to the bottom margin.
    mCapsuleAnim->DrawSrc(SpriteTruncate(v.x), SpriteTruncate(fillTop),
                          Rect(f2.x1, k + d, f2.x2, f4.y2 + mCapsuleFull + k));
    mCapsuleAnim->DrawFrame(SpriteTruncate(p.x + s), SpriteTruncate(p.y + k + d - mMarkerOffset), 3);
    mCapsuleAnim->DrawFrame(SpriteTruncate(p.x + s), SpriteTruncate(p.y), 0);

    if (mCapsuleEffect == nullptr)
        return;
    if (BaseParticleSystem* emitter = FirstEmitter(mCapsuleEffect))
    {
        emitter->GetMoveable().SetValue(0, Vector2(kBubbleX + s, kBubbleBottom));
        emitter->GetMoveable().SetValue(1, Vector2(kBubbleX + s, fillTop));
        // None while empty, the full rate when full.
        emitter->SetPerSecond(mCapsuleFull > 0.0f ? kBubbleRate - kBubbleRate * d / mCapsuleFull : 0.0f);
    }
    mCapsuleEffect->Draw();
}

void TopPanel::DrawEffects()
{
    if (mSlide == 0.0f)
        mParticles.Draw();
}

void TopPanel::SetTime(float start, float total)
{
    mClockStart = start;
    mLevelTime = total;
    mClockSpeed = kPi / total;
    mClockAngle = mClockSpeed * start - g_halfPi;
}

void TopPanel::AddTime(float seconds)
{
    mClockAngle -= seconds * mClockSpeed;
    if (mClockAngle < -g_halfPi)
        mClockAngle = -g_halfPi;
    if (mClockEffects.mUsed < 3)
        return;
    if (mClockEffects[0] != nullptr)
        mClockEffects[0]->Restart();
    if (ParticleSystem* shown = mClockEffects[seconds > 0.0f ? 1 : 2])
        mParticles.AddCopy(*shown);
}

void TopPanel::ComputeTimeBonus()
{
    mTimeBonus = static_cast<std::int32_t>((500.0f - (mClockAngle + g_halfPi) * 100.0f) * 5.0f);
}

void TopPanel::SetCapsuleMax(std::int32_t goal)
{
    mCapsuleMax = static_cast<float>(goal);
    mCapsuleValue = 0.0f;
    mCapsuleDrawn = mCapsuleFull;
}

void TopPanel::AddCapsule()
{
    mCapsuleValue += 1.0f;
    if (mCapsuleValue > mCapsuleMax)
        mCapsuleValue = mCapsuleMax;
}

bool TopPanel::IsCapsuleFull()
{
    if (mCapsuleValue != mCapsuleMax)
        return false;
    mClockRunning = false;
    return true;
}

void TopPanel::RestartCapsuleEffect()
{
    if (mCapsuleEffect != nullptr)
        mCapsuleEffect->Restart();
}

Vector2 TopPanel::GetCapsuleTarget() const
{
    return Vector2(mCapsulePos.x + mSlide + 30.0f, mCapsulePos.y + mCapsuleDrawn + 10.0f);
}

void TopPanel::AddScore(std::int32_t points)
{
    mLevelScore += points;
    mTotalScore += points;
}

void TopPanel::SaveScore()
{
    mSavedLevelScore = mLevelScore;
    mSavedTotalScore = mTotalScore;
}

void TopPanel::RestoreScore()
{
    mLevelScore = mSavedLevelScore;
    mTotalScore = mSavedTotalScore;
}
