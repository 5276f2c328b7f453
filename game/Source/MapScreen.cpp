/*
 * Runs the map screen as a set of numbered modes, with mLeaving giving the direction of zoom and
 * flight. Inward go the story (1), its fade (2), zoom (3), flight (4), the closing door (5) and
 * the leaving crystals with the lock (8). A returning crystal (9 to 12) leads to the episode text
 * (13) or, in mode 11, to unlocking (6), the rising door (7) and the way out through 4 and 3.
 * UpdateModes moves panel, camera and door before the mode's own step. Render also advances the
 * flight and the lock, so it can change the mode too.
 */
#include "MapScreen.h"

#include "GameGlobals.h"
#include "Intro.h"
#include "SceneParticles.h"
#include "StepTable.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Colour.h"

#include <algorithm>
#include <string>

namespace
{

// Index in the shared scene list of the scene used as this screen's background.
constexpr int kCaveSlot = 4;

// Member functions must call this as ::Render, because MapScreen::Render hides the name.
void Render(GuiContainer* window)
{
    if (window != nullptr)
        window->Render();
}

Sound* FindSound(const std::string& name)
{
    SoundManager* sounds = SoundManager::GetSingleton();
    return sounds != nullptr ? sounds->GetByName(name, false) : nullptr;
}

void Play(Sound* sound)
{
    if (sound != nullptr)
        sound->Play(false);
}

void StopAll(Sound* sound)
{
    if (sound != nullptr)
        sound->StopAll();
}

// Gives "DoorBut01" to "DoorBut04" for sockets 1 to 4; the fixed zero suits single digits only.
std::string SocketName(int socket)
{
    return "DoorBut0" + std::to_string(socket);
}

} // namespace

using namespace scenefx;

MapScreen::MapScreen() = default;

MapScreen::~MapScreen()
{
    mCrystalInUp.Clear();
    mCrystalInLeft.Clear();
    mCrystalInRight.Clear();
    mCrystalInDown.Clear();
    mCrystalClear.Clear();
    mCrystalBlink.Clear();
    mIntroLines.Clear();
    mEmptyLooks.Clear();
    mFlightSprites.Clear();
    mLocks.Clear();
}

// Prepares a visit but chooses no mode; the buttons stay disabled until SetMode enables them.
// LoadOnce must come first because the later steps use the effects and sprites it makes, and
// RestartIntro comes after LoadIntroText because it also resets the colour of the font fetched
// there.
void MapScreen::Load()
{
    g_currentScreen = SCREEN_MAP;
    if (!mLoaded)
        LoadOnce();

    SetButtonsDisabled(true);
    LoadIntroText();
    // A visit starts inward: the outward flight of the last visit into the last location is
    // over, and a new game shows the flight, the door and the crystals again.
    mLeaving = false;

    LoadCaveScene();

    // The panel starts fully out, so Back and Play are away from their places and UpdateButtons
    // ignores them.
    mPanelMax = mPanelOffset = kPanelTravel;
    mPanelIn = false;

    RestartIntro();
}

void MapScreen::LoadOnce()
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    GuiManager* gui = GuiManager::GetSingleton();
    // Set before any loading, so a manager that is missing now is not tried again on a later
    // visit; its members stay null, and the code that uses them checks for that.
    mLoaded = true;
    mCrystalsGone = 0;
    if (sprites != nullptr)
        mIntroPicture = sprites->CreateSprite("intro_bk.jpg");
    mIntroBackEffect = MakeEffect("intro_bk");
    mIntroPen = MakeEffect("intro_text");
    mDoorSound = FindSound("door");
    mDoorCloseSound = FindSound("door_close");
    mDoorCloseEffect = MakeEffect("door_close");
    // This effect is run and drawn whatever the mode, so it stays inactive until UpdateDoor
    // restarts it when the door lands.
    if (mDoorCloseEffect != nullptr)
        mDoorCloseEffect->SetActive(false);
    if (sprites != nullptr)
    {
        // The order is fixed: index 0 is the front picture of the zoom, 1 and 2 are the left and
        // right pictures that RenderFlight cuts into strips.
        for (const char* name : {"new1.png", "cav_new_left.png", "cav_new_right.png"})
            mFlightSprites.Add(sprites->CreateSprite(name));
    }
    LoadLayers("map_bk.lua", "map_bk");
    if (gui != nullptr)
    {
        mDoorWindow = gui->CreateContainer("mapgui.gui", "door_but");
        mBackWindow = gui->CreateContainer("mapgui.gui", "mapback_but");
        mPlayWindow = gui->CreateContainer("mapgui.gui", "mapplay_but");
        mEpisodeWindow = gui->CreateContainer("episode.gui", "Episode");
        mSkipWindow = gui->CreateContainer("mapgui.gui", "mapskip_but");
    }
    if (sprites != nullptr)
    {
        mLocks.Add(sprites->CreateSprite("mapgui.gui", "lock1"));
        mLocks.Add(sprites->CreateSprite("mapgui.gui", "lock2"));
        // The look for socket n sits at index n - 1, where SetDoorLook expects it.
        for (int n = 1; n <= 4; ++n)
            mEmptyLooks.Add(sprites->CreateSprite("mapgui.gui", "door_empty_but0" + std::to_string(n)));
    }
    ReadDoorLooks();
    MakeCrystalEffects();
}

// Saves each socket's offset and source rectangle as the layout gives them. This has to happen
// before the first SetDoorLook, which overwrites both on the same element and could not bring the
// full look back otherwise.
void MapScreen::ReadDoorLooks()
{
    if (mDoorWindow == nullptr)
        return;
    for (int n = 1; n <= 4; ++n)
    {
        GuiElement* element = mDoorWindow->GetElement(SocketName(n));
        if (element == nullptr)
            continue;
        FullLook& look = mFullLooks[n - 1];
        look.mOffset = element->GetOffset();
        // Only an image has a look to swap.
        if (GuiImage* image = dynamic_cast<GuiImage*>(element); image && image->GetSprite())
        {
            look.mSrc = image->GetSprite()->GetSrcRect();
            look.mSaved = true;
        }
    }
    // The resting place of the closed door; UpdateDoor measures the lift from here.
    mDoorAnchor = mDoorWindow->GetAnchorPos();
    if (Sprite* background = mDoorWindow->GetBackground())
    {
        const Rect& src = background->GetSrcRect();
        // The door stops 100 pixels short of its own height: a picture 600 high may rise by 500.
        mDoorLiftLimit = src.y2 - src.y1 - 100.0f;
    }
}

// Builds the effects in the order the other methods index them. In each return pair, 0 is the
// crystal flying in and 1 the effect that follows it. The clear and blink arrays run left, up,
// right, down, which matches sockets 1 to 4 as ReturnPair and ReturnSocket pair them.
void MapScreen::MakeCrystalEffects()
{
    SpriteManager* sprites = SpriteManager::GetSingleton();
    mSun = MakeEffect("sun");
    for (Array<ParticleSystem*>* pair : {&mCrystalInUp, &mCrystalInLeft, &mCrystalInRight, &mCrystalInDown})
    {
        const char* side = pair == &mCrystalInUp      ? "up"
                           : pair == &mCrystalInLeft  ? "left"
                           : pair == &mCrystalInRight ? "right"
                                                      : "down";
        pair->Add(MakeEffect(std::string("map_cr_") + side + "_in"));
        pair->Add(MakeEffect(std::string("map_cr_") + side + "_in_f"));
    }
    if (sprites != nullptr)
        mCaveMap = sprites->CreateSprite("cavemap.jpg");
    for (const char* side : {"left", "up", "right", "down"})
        mCrystalClear.Add(MakeEffect(std::string("cristal_") + side + "_clear"));
    for (const char* side : {"left", "up", "right", "down"})
        mCrystalBlink.Add(MakeEffect(std::string("cristal_bl_") + side));
    mMapText = MakeEffect("map_text");
}

void MapScreen::LoadCaveScene()
{
    // Pads the list with nulls until the slot exists: with two scenes in it, three nulls are added
    // and index 4 becomes valid.
    while (g_scenes.mUsed <= static_cast<unsigned>(kCaveSlot))
        g_scenes.Add(nullptr);
    // A scene already in the slot is used again. Without a maker the slot may stay null, and the
    // background is then left out.
    if (g_scenes.mData[kCaveSlot] == nullptr && mCaveSceneMaker != nullptr)
        g_scenes.mData[kCaveSlot] = mCaveSceneMaker->MakeCaveScene();
    mBackground = g_scenes.mData[kCaveSlot];
    if (mBackground != nullptr)
    {
        mBackground->Load();
        mBackground->SetStep(0);
    }
}

// Undoes what the last showing left behind: UpdateIntroMode and SetMode(2) switch looping off, and
// the fade takes the picture's alpha down.
void MapScreen::RestartIntro()
{
    if (mIntroPen != nullptr)
    {
        mIntroPen->SetLoop(true);
        mIntroPen->Restart();
    }
    if (mIntroBackEffect != nullptr)
    {
        mIntroBackEffect->SetLoop(true);
        mIntroBackEffect->Restart();
        // Already in full flow when the story first shows.
        for (int i = 0; i < 50; ++i)
            mIntroBackEffect->Update(1.0f);
    }

    mIntroAlpha = 1.0f;
    if (mIntroFont != nullptr && mIntroFont->GetSprite() != nullptr)
        mIntroFont->GetSprite()->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    if (mIntroPicture != nullptr)
        mIntroPicture->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

// Reads the story again for every visit, emptying the old lines first, but looks the font up only
// until one has been found.
void MapScreen::LoadIntroText()
{
    mIntroLines.Clear();
    LuaScript script;
    script.Load("intro_text.gui", true);
    LuaStackGuard guard(script);
    {
        LuaStackGuard fontGuard(script);
        const LuaObject font = script.GetGlobal("Font");
        if (font.IsString() && mIntroFont == nullptr)
        {
            const char* name = font.ToString();
            FontManager* fonts = FontManager::GetSingleton();
            if (name != nullptr && fonts != nullptr)
                mIntroFont = fonts->GetFont(name);
        }
    }
    const LuaObject text = script.GetGlobal("Text01");
    ReadIntroLines(text, mIntroLines);
}

// Switches the three button windows together. Load, an accepted click and the end of the outward
// zoom disable them; SetMode enables them again.
void MapScreen::SetButtonsDisabled(bool disabled)
{
    for (GuiContainer* window : {mBackWindow, mPlayWindow, mSkipWindow})
        if (window != nullptr)
            window->SetDisabled(disabled);
}

void MapScreen::StopMusic()
{
    StopAll(mMusic);
}

// Enters a mode and sets its starting values. Modes 6 and 13 have no case here:
// UpdateCrystalReturn and ShowMapText assign mMode directly and set up what those modes need
// themselves.
void MapScreen::SetMode(int mode)
{
    SetButtonsDisabled(false);
    // Must precede the switch, because ReturnPair picks its effects by mMode.
    mMode = mode;
    switch (mode)
    {
    case 1:
        Restart(mSun);
        mIntroLine = 0;
        g_introTypedChars = 0;
        mInset = mInsetRate = 0.0f;
        // Stops the old sound while mMusic still points to it; the next line replaces the pointer.
        StopMusic();
        mMusic = FindSound("ambient_story");
        if (mMusic != nullptr)
            mMusic->Play(true);
        mIntroAlpha = 1.0f;
        break;
    case 2:
        if (mIntroBackEffect != nullptr)
            mIntroBackEffect->SetLoop(false);
        mInset = mInsetRate = 0.0f;
        break;
    case 3:
        // Outward the zoom counts down from 1, inward it counts up from 0.
        mProgress = mLeaving ? 1.0f : 0.0f;
        mInset = mInsetRate = 0.0f;
        break;
    case 4:
        if (mLeaving)
        {
            // Far beyond the -776 at which the strips are closed, so the outward flight starts
            // behind the large strip, which fades in from alpha 0 while the others are still
            // hidden.
            mInset = -2000.0f;
            mFlightStrips = mFlightBackdrop = false;
            mProgress = 0.0f;
            mOneShot = false;
        }
        else
        {
            // Inward the inset is still 0 from mode 3, so the strips start apart with the backdrop
            // visible between them.
            mFlightStrips = mFlightBackdrop = true;
            mProgress = 1.0f;
        }
        break;
    case 5:
        // The door hangs raised and still while the inset runs from 200 to 0 at 50 a second, which
        // takes four seconds; UpdateCamera then lets it fall. The sockets show their crystals
        // until mode 8 removes them.
        mProgress = 0.0f;
        mDoorLiftSpeed = 0.0f;
        mDoorLift = 588.0f;
        mInset = 200.0f;
        mInsetRate = -50.0f;
        for (int n = 1; n <= 4; ++n)
            SetDoorLook(n, false);
        break;
    case 7:
        mProgress = 0.0f;
        mDoorLiftSpeed = 500.0f;
        mDoorLift = 0.0f;
        // From here on modes 4 and 3 run outward.
        mLeaving = true;
        mInset = mInsetRate = 0.0f;
        break;
    case 8:
        mInset = mInsetRate = 0.0f;
        if (mDoorWindow != nullptr)
        {
            // In mode 8 mProgress is the timer between two crystals, and the lock waits at alpha 0
            // until the fourth has gone.
            mProgress = 0.0f;
            mCrystalsGone = 0;
            mLockAlpha = mLockAngle = 0.0f;
            mLockRate = 1.0f;
        }
        break;
    case 9:
    case 10:
    case 11:
    case 12:
    {
        mInset = mInsetRate = 0.0f;
        mOneShot = false;
        mPanelIn = false;
        mDoorLiftSpeed = mDoorLift = 0.0f;
        // Sockets already filled on earlier visits: 4 after location 1, then 2, then 1.
        const bool full4 = mode != 12;
        // The modes fill the sockets in the order 12, 10, 9, 11. In mode 9, for example, full4 and
        // full2 are true and full1 is false, so sockets 1 and 3 show empty and the returning
        // crystal fills socket 1.
        const bool full2 = mode == 9 || mode == 11;
        const bool full1 = mode == 11;
        SetDoorLook(1, !full1);
        SetDoorLook(2, !full2);
        SetDoorLook(3, true);
        SetDoorLook(4, !full4);
        if (Array<ParticleSystem*>* pair = ReturnPair())
        {
            Restart(At(*pair, 0));
            Restart(At(*pair, 1));
        }
        break;
    }
    default:
        break;
    }
}

// Null outside modes 9 to 12, which is how RenderTail knows there is no returning crystal to draw.
Array<ParticleSystem*>* MapScreen::ReturnPair()
{
    switch (mMode)
    {
    case 9:
        return &mCrystalInLeft;
    case 10:
        return &mCrystalInUp;
    case 11:
        return &mCrystalInRight;
    case 12:
        return &mCrystalInDown;
    default:
        return nullptr;
    }
}

// Gives 0 outside modes 9 to 12, a number SetDoorLook ignores.
int MapScreen::ReturnSocket() const
{
    switch (mMode)
    {
    case 9:
        return 1;
    case 10:
        return 2;
    case 11:
        return 3;
    case 12:
        return 4;
    default:
        return 0;
    }
}

// Changes a socket by moving its element and choosing another part of its picture, not by
// exchanging sprites. Numbers outside 1 to 4 and missing elements are ignored, and a full look
// that was never saved leaves the socket as it is. Calling it again with the same values changes
// nothing more.
void MapScreen::SetDoorLook(int socket, bool empty)
{
    if (socket < 1 || socket > 4 || mDoorWindow == nullptr)
        return;
    GuiElement* element = mDoorWindow->GetElement(SocketName(socket));
    if (element == nullptr)
        return;
    GuiImage* image = dynamic_cast<GuiImage*>(element);
    Sprite* picture = image != nullptr ? image->GetSprite() : nullptr;
    if (empty)
    {
        Sprite* look = At(mEmptyLooks, static_cast<unsigned>(socket - 1));
        if (look != nullptr)
        {
            element->SetOffset(look->GetPos());
            if (picture != nullptr)
                picture->SetSrcRect(look->GetSrcRect());
        }
    }
    else
    {
        const FullLook& look = mFullLooks[socket - 1];
        if (look.mSaved)
        {
            element->SetOffset(look.mOffset);
            if (picture != nullptr)
                picture->SetSrcRect(look.mSrc);
        }
    }
    mDoorWindow->Update();
}

void MapScreen::PlayBirds()
{
    mMusic = FindSound("birds");
    if (mMusic != nullptr)
        mMusic->PlayFadeIn(true);
}

// Assigns the mode without SetMode, so the button state and the camera inset stay as they are.
void MapScreen::ShowMapText()
{
    mEpisodeAlpha = 0.0f;
    mMode = 13;
    Restart(mMapText);
    PlayBirds();
}

// Handles at most one click per call. Back and Play count only when the panel is fully in, while
// Skip counts at any panel position. An accepted click disables the buttons, so they stay off
// until the next SetMode.
MapScreen::ButtonAction MapScreen::UpdateButtons()
{
    GuiManager* gui = GuiManager::GetSingleton();
    const GuiElement* message = gui != nullptr ? gui->GetMessage() : nullptr;
    if (message == nullptr || message->GetState() != GUI_CLICKED)
        return kStay;
    const std::string& name = message->GetName();
    // The exact comparison works because UpdatePanel clamps the offset to 0.
    const bool panelIn = mPanelOffset == 0.0f;
    if (name == "Map_Back" && panelIn)
    {
        SetButtonsDisabled(true);
        StopMusic();
        return kToMenu;
    }
    if ((name == "Map_Play" && panelIn) || name == "Map_Skip")
    {
        SetButtonsDisabled(true);
        StopMusic();
        return kToGame;
    }
    return kStay;
}

void MapScreen::UpdateMap(float dt)
{
    Scene::Update();
    Run(mSun, dt);
}

// Returns true only when the outward zoom of mode 3 has finished; the other steps return false.
// Camera and door may change the mode, so the step is looked up after them and belongs to the new
// mode.
bool MapScreen::UpdateModes()
{
    const float dt = FrameDelta();
    UpdatePanel(dt);
    UpdateCamera(dt);
    UpdateDoor(dt);
    Run(mDoorCloseEffect, dt);

    using ModeStep = bool (MapScreen::*)(float);
    // Indexed by mode number, so the order of the entries must follow the modes; 0 has no step.
    // Modes 5, 6 and 7 only animate the map here, as the camera, the door and RenderLock drive
    // them.
    static const ModeStep kModes[] = {
        nullptr,
        &MapScreen::UpdateIntroMode,
        &MapScreen::UpdateIntroFadeMode,
        &MapScreen::UpdateZoomMode,
        &MapScreen::UpdateFlightMode,
        &MapScreen::UpdateMapMode,
        &MapScreen::UpdateMapMode,
        &MapScreen::UpdateMapMode,
        &MapScreen::UpdateCrystalsLeavingMode,
        &MapScreen::UpdateCrystalReturnMode,
        &MapScreen::UpdateCrystalReturnMode,
        &MapScreen::UpdateCrystalReturnMode,
        &MapScreen::UpdateCrystalReturnMode,
        &MapScreen::UpdateEpisodeMode,
    };
    const ModeStep step = StepAt(kModes, mMode);
    return step != nullptr && (this->*step)(dt);
}

// Moves one offset at 300 pixels a second and places three windows by it. Skip goes the opposite
// way to the others: at offset 100, Back is at -100, Play at 688 and Skip at 728. At offset 0 Skip
// is at 828, past the right edge of the 800-pixel screen.
void MapScreen::UpdatePanel(float dt)
{
    if (mPanelIn)
        mPanelOffset = std::max(0.0f, mPanelOffset - 300.0f * dt);
    else
        mPanelOffset = std::min(mPanelMax, mPanelOffset + 300.0f * dt);
    if (mBackWindow != nullptr)
    {
        mBackWindow->SetPos(Vector2(-mPanelOffset, mBackWindow->GetAnchorPos().y));
        mBackWindow->Update();
    }
    if (mPlayWindow != nullptr)
    {
        mPlayWindow->SetPos(Vector2(mPanelOffset + 588.0f, mPlayWindow->GetAnchorPos().y));
        mPlayWindow->Update();
    }
    if (mSkipWindow != nullptr)
    {
        mSkipWindow->SetPos(Vector2(828.0f - mPanelOffset, 0.0f));
        mSkipWindow->Update();
    }
}

// Moves the inset and makes the mode changes that depend on it: the outward flight ends above 0,
// and the rising door gives way to that flight above 200.
void MapScreen::UpdateCamera(float dt)
{
    mInset += dt * mInsetRate;
    if (mInset > 0.0f && mMode == 4 && mLeaving)
    {
        mInset = 0.0f;
        SetMode(3);
    }
    if (mInset > 200.0f && mMode == 7)
        SetMode(4);
    if (mInset < 0.0f && mMode == 5)
    {
        // Plays only while a channel of the sound is free.
        Play(mDoorSound);
        // The inset rate stays at -50, so this branch runs again on later frames and sets the same
        // speed until the door lands and SetMode(8) clears the rate.
        mDoorLiftSpeed = -500.0f;
        mInset = 0.0f;
    }
}

// Moves the door between closed, at lift 0, and its limit. Reaching the limit in mode 7 starts the
// camera, and passing 0 in mode 5 starts mode 8.
void MapScreen::UpdateDoor(float dt)
{
    mDoorLift += dt * mDoorLiftSpeed;
    if (mDoorLift > mDoorLiftLimit)
    {
        mDoorLift = mDoorLiftLimit;
        if (mMode == 7)
        {
            StopAll(mDoorSound);
            // This branch repeats while the camera moves, so the flag keeps the knock to one
            // playing.
            if (!mOneShot)
            {
                mOneShot = true;
                PlayStepSound("knock");
            }
            mInsetRate = 50.0f;
        }
    }
    else if (mDoorLift < 0.0f && mMode == 5)
    {
        Play(mDoorCloseSound);
        StopAll(mDoorSound);
        if (mDoorCloseEffect != nullptr)
        {
            mDoorCloseEffect->SetActive(true);
            mDoorCloseEffect->Restart();
        }
        SetMode(8);
        // Rewinds the effects of all four crystals now; UpdateCrystalsLeaving runs them later, one
        // after another.
        for (unsigned i = 0; i < 4; ++i)
        {
            Restart(At(mCrystalBlink, i));
            Restart(At(mCrystalClear, i));
        }
    }
    // Mode 8 keeps the falling speed of -500, so this clamp holds the door shut on every frame.
    if (mDoorLift < 0.0f)
        mDoorLift = 0.0f;
    if (mDoorWindow != nullptr)
    {
        mDoorWindow->SetPos(Vector2(mDoorAnchor.x, mDoorAnchor.y - mDoorLift));
        mDoorWindow->Update();
    }
}

bool MapScreen::UpdateIntroMode(float dt)
{
    Run(mIntroBackEffect, dt);
    Run(mIntroPen, dt);
    TypeIntroLines(mIntroLines, mIntroLine, g_introTypedChars, g_introTypeTimer, dt);
    // The signed cast matters for an empty story: 0 > -1 is true and a click can go on at once,
    // whereas an unsigned 0 - 1 would wrap to a huge number.
    const bool allTyped = mIntroLine > static_cast<std::int32_t>(mIntroLines.mUsed) - 1;
    if (allTyped && mIntroPen != nullptr)
        mIntroPen->SetLoop(false);
    InputManager* input = InputManager::GetSingleton();
    if (allTyped && input != nullptr && input->MouseClicked())
        SetMode(2);
    return false;
}

// Ends when the background effect has run out, not when the alpha reaches 0, which takes ten
// seconds. The scene behind is updated already because it shows through the fading picture.
bool MapScreen::UpdateIntroFadeMode(float dt)
{
    Run(mIntroBackEffect, dt);
    mIntroAlpha = std::max(0.0f, mIntroAlpha - 0.1f * dt);
    if (mIntroPicture != nullptr)
        mIntroPicture->SetColour(1.0f, 1.0f, 1.0f, mIntroAlpha);
    if (mBackground != nullptr)
        mBackground->Update();
    if (HasEnded(mIntroBackEffect))
    {
        SetMode(3);
        PlayStepSound("camera01");
    }
    return false;
}

// Takes two seconds either way. Inward it passes on to the flight; outward it returns true, which
// tells the caller of UpdateModes that the map is done.
bool MapScreen::UpdateZoomMode(float dt)
{
    if (mBackground != nullptr)
        mBackground->Update();
    if (!mLeaving)
    {
        mProgress += 0.5f * dt;
        if (mProgress > 1.0f)
        {
            mProgress = 1.0f;
            SetMode(4);
            PlayStepSound("camera02");
        }
        return false;
    }
    mProgress -= 0.5f * dt;
    if (mProgress < 0.0f)
    {
        StopMusic();
        SetButtonsDisabled(true);
        mProgress = 0.0f;
        return true;
    }
    return false;
}

// Changes only the speed of the inset; UpdateCamera applies it on the next frame. The inward
// flight ends in RenderFlight, the outward one in UpdateCamera.
bool MapScreen::UpdateFlightMode(float dt)
{
    if (mBackground != nullptr)
        mBackground->Update();
    if (mLeaving)
    {
        mInsetRate += 50.0f * dt;
        // The rate comes in at 50 from the rising door and grows by 50 a second, so this sound
        // plays after about five seconds.
        if (mInsetRate > 300.0f && !mOneShot)
        {
            mOneShot = true;
            PlayStepSound("camera02");
        }
    }
    else
    {
        mInsetRate -= 50.0f * dt;
    }
    return false;
}

bool MapScreen::UpdateMapMode(float dt)
{
    UpdateMap(dt);
    return false;
}

bool MapScreen::UpdateCrystalsLeavingMode(float dt)
{
    UpdateCrystalsLeaving(dt);
    UpdateMap(dt);
    return false;
}

bool MapScreen::UpdateCrystalReturnMode(float dt)
{
    UpdateMap(dt);
    UpdateCrystalReturn(dt);
    return false;
}

// The buttons slide in only after the episode title has faded in, which takes two seconds.
bool MapScreen::UpdateEpisodeMode(float dt)
{
    mEpisodeAlpha += 0.5f * dt;
    if (mEpisodeAlpha > 1.0f)
    {
        mEpisodeAlpha = 1.0f;
        mPanelIn = true;
    }
    Run(mMapText, dt);
    UpdateMap(dt);
    return false;
}

// Takes one crystal away every 0.7 seconds, so the fourth goes after about 2.8. For each one gone,
// the blink effect runs first and the clear effect follows when the blink's emitter 1 has ended.
void MapScreen::UpdateCrystalsLeaving(float dt)
{
    mProgress += dt;
    if (mProgress > 0.7f)
    {
        mProgress = 0.0f;
        ++mCrystalsGone;
        // The timer keeps running after the fourth crystal and lifts the count to 5 for a moment;
        // this test keeps the sounds to four, and the clamp below restores 4.
        if (mCrystalsGone < 5)
        {
            PlayStepSound("door_crystal");
            PlayStepSound("door_crystal1");
        }
        mCrystalsGone = std::min(mCrystalsGone, 4);
        SetDoorLook(mCrystalsGone, true);
    }
    for (std::int32_t i = 0; i < mCrystalsGone; ++i)
    {
        ParticleSystem* blink = At(mCrystalBlink, static_cast<unsigned>(i));
        Run(blink, dt);
        if (EmitterEnded(blink, 1))
        {
            if (blink != nullptr)
                blink->SetActive(false);
            Run(At(mCrystalClear, static_cast<unsigned>(i)), dt);
        }
    }
    if (mCrystalsGone == 4 && HasEnded(At(mCrystalClear, 3)))
    {
        // mPanelIn doubles as the mark that this has been done, so the birds start once.
        if (!mPanelIn)
            PlayBirds();
        mPanelIn = true;
    }
}

// Plays the flying crystal, then fills its socket and runs the second effect. When that has ended,
// mode 11 goes on to unlock the door, since its crystal is the last, and the other modes show the
// episode text.
void MapScreen::UpdateCrystalReturn(float dt)
{
    Array<ParticleSystem*>* pair = ReturnPair();
    if (pair == nullptr)
        return;
    ParticleSystem* in = At(*pair, 0);
    ParticleSystem* settle = At(*pair, 1);
    Run(in, dt);
    if (EmitterEnded(in, 1))
    {
        Run(settle, dt);
        SetDoorLook(ReturnSocket(), false);
        if (!mOneShot)
        {
            mOneShot = true;
            PlayStepSound("door_crystal3");
        }
    }
    if (HasEnded(settle))
    {
        if (mMode == 11)
        {
            // The lock's values are set here because SetMode has no case for 6; RenderLock then
            // fades it in from alpha 0.
            mMode = 6;
            mLockAlpha = 0.0f;
            mLockAngle = 0.0f;
            mLockRate = 1.0f;
            PlayStepSound("door_unlock");
        }
        else
        {
            ShowMapText();
        }
    }
}

// Passes the inset that UpdateCamera moves to the renderer and sets up the projection for the 800
// by 600 screen.
void MapScreen::ApplyInset()
{
    if (RenderSystem* renderer = RenderSystem::GetSingleton())
    {
        renderer->SetInset(mInset);
        renderer->SetupProjection(800, 600);
    }
}

void MapScreen::RenderIntro(bool withPen)
{
    if (mIntroPicture != nullptr)
        mIntroPicture->DrawScale(0, 0, 800, 600);
    Draw(mIntroBackEffect);
    if (mIntroFont != nullptr)
    {
        if (withPen && mIntroPen != nullptr && mIntroLine >= 0 &&
            static_cast<unsigned>(mIntroLine) < mIntroLines.mUsed)
        {
            const IntroLine& line = mIntroLines.mData[mIntroLine];
            Vector2 size;
            mIntroFont->GetTextSize(line.mShown, size, 1.0f, 1.0f, 1.0f);
            // Keeps the pen just behind the typed text: a line at x 100 whose shown part is 250
            // wide puts it at 360. After the last line it stays where it was.
            mIntroPen->SetPos(Vector2(line.mPos.x + size.x + 10.0f, line.mPos.y + 20.0f));
        }
        const Colour colour(1.0f, 1.0f, 1.0f, mIntroAlpha);
        for (unsigned i = 0; i < mIntroLines.mUsed; ++i)
            mIntroFont->DrawText(mIntroLines.mData[i].mPos, mIntroLines.mData[i].mShown, 1.0f, colour);
    }
    if (withPen)
        Draw(mIntroPen);
}

// Later draws cover earlier ones, so the door lies under the scene's layers, and the lock and
// crystal effects on top.
void MapScreen::RenderMap(float dt)
{
    ::Render(mDoorWindow);
    Scene::Render();
    ::Render(mBackWindow);
    ::Render(mPlayWindow);
    Draw(mSun);
    // In mode 8 the lock waits for the fourth crystal. RenderLock can switch mode 6 to 7 in the
    // middle of this drawing.
    if ((mMode == 8 && mCrystalsGone == 4) || mMode == 6)
        RenderLock(dt);
    for (std::int32_t i = 0; i < mCrystalsGone; ++i)
    {
        Draw(At(mCrystalBlink, static_cast<unsigned>(i)));
        Draw(At(mCrystalClear, static_cast<unsigned>(i)));
    }
}

void MapScreen::RenderTail()
{
    if (Array<ParticleSystem*>* pair = ReturnPair())
    {
        ParticleSystem* in = At(*pair, 0);
        Draw(in);
        // The same test as in UpdateCrystalReturn, so the second effect is not drawn before it
        // starts to run.
        if (EmitterEnded(in, 1))
            Draw(At(*pair, 1));
    }
    Draw(mDoorCloseEffect);
    if (mMode == 13)
    {
        Draw(mMapText);
        if (mEpisodeWindow != nullptr)
        {
            mEpisodeWindow->SetColour(Colour(0.6f, 0.6f, 0.6f, mEpisodeAlpha));
            mEpisodeWindow->Render();
        }
    }
}

// Call it once a frame: the flight and the lock advance by dt in here, so a second call would
// speed them up. RenderTail comes last and sees a mode that was changed during the drawing.
void MapScreen::Render()
{
    if (RenderSystem* renderer = RenderSystem::GetSingleton())
        renderer->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));
    const float dt = FrameDelta();
    switch (mMode)
    {
    case 1:
        RenderIntro(true);
        break;
    case 2:
        if (mBackground != nullptr)
            mBackground->Render();
        RenderIntro(false);
        break;
    case 3:
        if (mBackground != nullptr)
            mBackground->Render();
        // Shrinks from 2.7 by 2.4 to 1.7 by 1.4 as mProgress goes from 0 to 1, ending at the fixed
        // scale RenderFlight uses.
        if (Sprite* front = At(mFlightSprites, 0))
            front->DrawEx(400.0f, 300.0f, 2.7f - mProgress, 2.4f - mProgress, 0.0f, 0.0f, 0.0f);
        break;
    case 4:
        RenderFlight(dt);
        break;
    case 5:
    case 7:
        // Drawn before the door, so the picture lies behind it and shows while the door is raised.
        if (mCaveMap != nullptr)
            mCaveMap->DrawScale(112, 13, 574, 574);
        RenderMap(dt);
        break;
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        RenderMap(dt);
        break;
    default:
        break;
    }
    RenderTail();
}

// Render leaves this window out, so it has to be drawn by a call of its own.
void MapScreen::RenderSkipButton()
{
    ::Render(mSkipWindow);
}
