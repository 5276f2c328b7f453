#pragma once
// The map between the locations: the typed story at the start of a new game, the camera moving
// into the cave and the flight through its mouth, and the door with its four crystal sockets.
// A new game empties the sockets and locks the door; after each of the first three locations a
// crystal comes back; after the fourth the door opens and the camera flies into the cave, which
// starts the last location by itself.

#include "IntroLine.h"
#include "Scene.h"

#include "Util/Array.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <cstdint>

class Font;
class GuiContainer;
class ParticleSystem;
class Sound;
class Sprite;

// Makes the cave location's scene when the map finds its slot of g_scenes empty; the scene then
// stays in that slot for the whole run.
class CaveSceneMaker
{
public:
    virtual ~CaveSceneMaker() = default;
    virtual Scene* MakeCaveScene() = 0;
};

class MapScreen : public Scene
{
public:
    // Buttons leave the screen by this many pixels.
    static constexpr float kPanelTravel = 212.0f;

    MapScreen();
    ~MapScreen() override;

    // Makes the map current; the first call fetches every resource. Reads the story afresh and
    // takes the cave scene as the background.
    void Load() override;
    void SetMode(int mode);

    // One frame. False only in the frame in which a button has switched to the main menu
    // (menu.Show (true)) or to the play screen (game.Start ()); the automatic start of the last
    // location by the outward camera move returns true.
    template <class Game, class Menu> bool Update(Game& game, Menu& menu)
    {
        switch (UpdateButtons())
        {
        case kToMenu:
            menu.Show(true);
            return false;
        case kToGame:
            game.Start();
            return false;
        default:
            break;
        }
        if (UpdateModes())
            game.Start();
        ApplyInset();
        return true;
    }

    void Render() override;
    void RenderSkipButton();

    void SetDoorLook(int socket, bool empty);
    void PlayBirds();
    void ShowMapText();
    void LoadIntroText();

    void SetCaveSceneMaker(CaveSceneMaker* maker) { mCaveSceneMaker = maker; }

    std::int32_t GetMode() const { return mMode; }
    Scene* GetBackground() const { return mBackground; }
    const Array<IntroLine>& GetIntroLines() const { return mIntroLines; }
    std::int32_t GetIntroLine() const { return mIntroLine; }
    Font* GetIntroFont() const { return mIntroFont; }
    ParticleSystem* GetIntroPen() const { return mIntroPen; }
    std::int32_t GetCrystalsGone() const { return mCrystalsGone; }
    float GetDoorLift() const { return mDoorLift; }
    float GetDoorLiftLimit() const { return mDoorLiftLimit; }
    float GetPanelOffset() const { return mPanelOffset; }
    bool IsPanelIn() const { return mPanelIn; }
    float GetInset() const { return mInset; }
    float GetInsetRate() const { return mInsetRate; }
    bool IsLeaving() const { return mLeaving; }
    float GetProgress() const { return mProgress; }
    float GetIntroAlpha() const { return mIntroAlpha; }
    float GetEpisodeAlpha() const { return mEpisodeAlpha; }
    float GetLockAlpha() const { return mLockAlpha; }
    float GetLockAngle() const { return mLockAngle; }
    bool IsFlightBackdropShown() const { return mFlightBackdrop; }
    bool AreFlightStripsShown() const { return mFlightStrips; }
    GuiContainer* GetDoorWindow() const { return mDoorWindow; }
    GuiContainer* GetBackWindow() const { return mBackWindow; }
    GuiContainer* GetPlayWindow() const { return mPlayWindow; }
    GuiContainer* GetSkipWindow() const { return mSkipWindow; }
    Sound* GetMusic() const { return mMusic; }

private:
    enum ButtonAction
    {
        kStay,
        kToMenu,
        kToGame
    };
    struct FullLook
    {
        Vector2 mOffset;
        Rect mSrc;
        bool mSaved = false;
    };

    // Parts of Load. The pictures, effects, sounds and windows, the first time only.
    void LoadOnce();
    // The door window's anchor, lift limit and the full looks of its four sockets.
    void ReadDoorLooks();
    // The sun, the crystals' effects, the cave map picture and the map text.
    void MakeCrystalEffects();
    // The cave scene behind the map, made the first time through the cave scene maker.
    void LoadCaveScene();
    // The intro effects from the start (the back effect already in full flow), fully opaque.
    void RestartIntro();
    ButtonAction UpdateButtons();
    // Steps 2 to 6 of a frame; true when the outward camera move has ended and the last
    // location is to start.
    bool UpdateModes();
    // The parts of UpdateModes every mode runs: the sliding button panel, the camera inset and
    // the door.
    void UpdatePanel(float dt);
    void UpdateCamera(float dt);
    void UpdateDoor(float dt);
    // One step of each mode, chosen by UpdateModes through its table; true when the location is
    // to start.
    // 1: the intro text is typed; a click once it is all typed moves on.
    bool UpdateIntroMode(float dt);
    // 2: the intro picture fades out.
    bool UpdateIntroFadeMode(float dt);
    // 3: the location picture zooms in, or (leaving) out until the location starts.
    bool UpdateZoomMode(float dt);
    // 4: the flight between the location and the map; the camera inset speeds up (leaving)
    // or slows down.
    bool UpdateFlightMode(float dt);
    // 5 to 7: the map alone.
    bool UpdateMapMode(float dt);
    // 8: the crystals leave their sockets.
    bool UpdateCrystalsLeavingMode(float dt);
    // 9 to 12: a crystal comes back to its socket.
    bool UpdateCrystalReturnMode(float dt);
    // 13: the end of the episode.
    bool UpdateEpisodeMode(float dt);
    void ApplyInset();
    void SetButtonsDisabled(bool disabled);
    void StopMusic();
    // The map's own layers and the sun.
    void UpdateMap(float dt);
    void UpdateCrystalsLeaving(float dt);
    void UpdateCrystalReturn(float dt);
    void RenderIntro(bool withPen);
    void RenderMap(float dt);
    void RenderLock(float dt);
    void RenderFlight(float dt);
    void RenderTail();
    // The return pair of a crystal mode (9 to 12), or null outside them.
    Array<ParticleSystem*>* ReturnPair();
    // The socket of a crystal mode (9 to 12), or 0.
    int ReturnSocket() const;

    Scene* mBackground = nullptr;
    GuiContainer* mDoorWindow = nullptr;
    GuiContainer* mBackWindow = nullptr;
    GuiContainer* mPlayWindow = nullptr;
    GuiContainer* mEpisodeWindow = nullptr;
    GuiContainer* mSkipWindow = nullptr;
    ParticleSystem* mSun = nullptr;
    Array<ParticleSystem*> mCrystalInUp;
    Array<ParticleSystem*> mCrystalInLeft;
    Array<ParticleSystem*> mCrystalInRight;
    Array<ParticleSystem*> mCrystalInDown;
    Array<ParticleSystem*> mCrystalClear;
    Array<ParticleSystem*> mCrystalBlink;
    Sprite* mIntroPicture = nullptr;
    ParticleSystem* mIntroBackEffect = nullptr;
    ParticleSystem* mIntroPen = nullptr;
    ParticleSystem* mMapText = nullptr;
    float mEpisodeAlpha = 0.0f;
    Array<IntroLine> mIntroLines;
    Font* mIntroFont = nullptr;
    Array<Sprite*> mEmptyLooks;
    FullLook mFullLooks[4];
    std::int32_t mIntroLine = 0;
    Sprite* mCaveMap = nullptr;
    std::int32_t mCrystalsGone = 0;
    float mDoorLift = 0.0f;
    float mDoorLiftSpeed = 100.0f;
    float mDoorLiftLimit = 0.0f;
    Vector2 mDoorAnchor;
    float mPanelMax = 0.0f;
    float mPanelOffset = 0.0f;
    bool mPanelIn = false;
    float mInset = 0.0f;
    float mInsetRate = 0.0f;
    bool mLeaving = false;
    bool mFlightBackdrop = false;
    bool mFlightStrips = false;
    std::int32_t mMode = 0;
    Array<Sprite*> mFlightSprites;
    float mProgress = 0.0f;
    Array<Sprite*> mLocks;
    Sound* mMusic = nullptr;
    Sound* mDoorSound = nullptr;
    Sound* mDoorCloseSound = nullptr;
    ParticleSystem* mDoorCloseEffect = nullptr;
    bool mOneShot = false;
    float mIntroAlpha = 0.0f;
    float mLockAlpha = 0.0f;
    float mLockAngle = 0.0f;
    float mLockRate = 0.0f;

    CaveSceneMaker* mCaveSceneMaker = nullptr;
};
