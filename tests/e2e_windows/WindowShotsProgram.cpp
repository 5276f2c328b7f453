// Opens, one after the other, every window a player can meet, read from the shipped layouts and
// drawn on the real graphics backend: the play screen's windows through the play screen itself
// (the prompt, the top panel during a level, every hint, the warning, the game menu, the
// options, statistics with its medals, time up, try again), the main menu's dialogs over the
// menu, and the map's "Episode" window and buttons. Each is read back from the frame and written
// as <folder>/<NN>_<name>.ppm; the last line printed is the number of pictures.
// Usage: e2e_window_shots <run folder> <picture folder>

#include "App/Application.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "GameGlobals.h"
#include "GameScreen.h"
#include "LocationScenes.h"
#include "OptionsDialog.h"
#include "PlatformGraphics.h"
#include "Scene.h"

#include "Gui/GuiContainer.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// main fills both strings before Run: OnPreInit needs the run folder to find the data, and
// OnUpdate puts the picture folder in front of each file name. Nothing here creates that folder,
// so if it is missing every fopen fails and no picture is counted.
std::string gRun;
std::string gOut;

// One picture: what to set up, how many frames it needs at least, and what to draw.
struct Shot
{
    std::string name;
    std::function<void()> setUp;
    std::function<void()> draw;
    // May be null, in which case four drawn frames are enough. A condition that never comes true
    // holds the queue only until the shot has had more than 1200 frames; then the picture is taken
    // as it stands.
    std::function<bool()> ready; // more frames until it holds (a sequence that runs in time)
    // May be null for a window that stands still. It runs after the condition was tested, and not
    // in the update that takes the picture.
    std::function<void()> tick;  // once a frame while the shot is up
};

// Writes the back buffer as a binary PPM: a short text header, then rows of three bytes a pixel
// from the top down. False means the buffer gave no picture, the file did not open, or the closing
// flush failed; the caller then leaves the picture out of its count.
bool WritePpm(const std::string& path)
{
    std::vector<std::uint32_t> pixels;
    unsigned w = 0, h = 0;
    if (!platform::ReadBackBuffer(pixels, w, h) || w == 0 || h == 0)
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", w, h);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    for (unsigned y = 0; y < h; ++y)
    {
        for (unsigned x = 0; x < w; ++x)
        {
            // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and the casts cut off
            // whatever lies above. 0xFFFF8040 becomes the bytes 255, 128, 64; the top byte is
            // dropped, as PPM has no alpha.
            const std::uint32_t c = pixels[static_cast<std::size_t>(y) * w + x];
            row[x * 3] = static_cast<unsigned char>(c >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(c >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(c);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

// Runs a layout file as a script of its own and reads one global from it. A global that is missing
// or not a string gives an empty caption instead of an error.
std::string LayoutString(const char* file, const char* name)
{
    LuaScript script;
    script.Load(file, true);
    LuaStackGuard guard(script);
    const LuaObject value = script.GetGlobal(name);
    return value.IsString() ? value.ToString() : "";
}

// Does nothing when the window is null, has no element of that name, or the element is not a
// GuiText. A name that no longer matches the layout therefore shows up only as a wrong caption in
// the picture.
void SetCaption(GuiContainer* window, const char* name, const std::string& caption)
{
    if (auto* text = dynamic_cast<GuiText*>(window ? window->GetElement(name) : nullptr))
        text->GetLabel()->SetCaption(caption);
}

// Works through a queue of shots, one at a time. OnInit builds the windows and the queue; after
// that each OnUpdate prepares, advances or captures the current shot and OnRender draws it. The
// shots share the game's global state, so each setUp must set whatever an earlier one may have
// changed.
class WindowShots : public Application
{
protected:
    void OnPreInit() override
    {
        FileSysManager::GetSingleton()->AddPath(gRun + "/media");
        FileSysManager::GetSingleton()->AddPath(gRun + "/fsdata");
    }

    bool OnInit() override
    {
        // Pads the list with null entries up to five. OnDestroy walks the same mUsed entries, and
        // deleting a null one has no effect.
        while (g_scenes.mUsed < 5u)
            g_scenes.Add(nullptr);
        // These starting values are in place before the play screen is built and started. The hint
        // shots later change location and level, and the warning shot sets them back to 1 and 0.
        g_location = 1;
        g_level = 0;
        g_tipsEnabled = 1;
        g_currentUserName = "Tester";
        mScreen = std::make_unique<GameScreen>();
        mScreen->SetSceneMaker(&mScenes);
        mScreen->Start();

        SpriteManager* sprites = SpriteManager::GetSingleton();
        mVeil = sprites->CreateSprite("empty");
        mVeil->SetColour(0.0f, 0.0f, 0.0f, 0.4f);
        mMenuBack = sprites->CreateSprite("menu_bk.jpg");
        mMapBack = sprites->CreateSprite("map_frame.png");
        GuiManager* gui = GuiManager::GetSingleton();
        auto window = [gui](const char* file, const char* table)
        {
            GuiContainer* w = gui->CreateContainer(file, table);
            w->SetDisabled(true);
            return w;
        };
        mMainMenu = window("mainmenu.gui", "MainMenu");
        // The menu is enabled here once and never entered in mOpened, so the clean-up after each
        // shot leaves it enabled.
        mMainMenu->SetDisabled(false);
        SetCaption(mMainMenu, "MainMenu_Welcome", "Welcome, " + g_currentUserName + "!");
        mMapBackButton = window("mapgui.gui", "mapback_but");
        mMapPlay = window("mapgui.gui", "mapplay_but");
        mMapSkip = window("mapgui.gui", "mapskip_but");
        mEpisode = window("episode.gui", "Episode");
        mDoor = window("mapgui.gui", "door_but");
        // Comes last because the queue's closures copy window pointers while it is built,
        // g_optionsWindow among them; a window created later would be captured as null.
        MakeShots();
        return true;
    }

    // The order of the push_back calls is the order of the pictures and gives them their file
    // numbers, so a shot inserted in the middle renumbers all that follow. The closures hold a
    // reference to the play screen, which must live until the last shot is done.
    void MakeShots()
    {
        GameScreen& s = *mScreen;
        auto play = [&s] { s.Render(); };
        // This helper and the next return closures, so the state changes when the shot comes up in
        // OnUpdate and not while the list is being built.
        auto state = [](GameState st) { return [st] { g_gameState = st; }; };
        auto only = [this](GuiContainer* w, GameState st)
        {
            return [this, w, st]
            {
                g_gameState = st;
                Enable(w);
            };
        };

        mShots.push_back({"prompt", state(GS_WAIT_START), play, nullptr, nullptr});
        mShots.push_back({"top_panel",
                          [&s]
                          {
                              // This shot runs the real panel and field for a while, with tips
                              // switched off first and level 0 loaded before the field is made
                              // active.
                              g_tipsEnabled = 0;
                              s.mLevel.Load(0, &s.mPlayField);
                              s.mTopPanel.SaveScore();
                              s.mTopPanel.AddScore(12345);
                              s.mTopPanel.SetActive(true);
                              s.mPlayField.SetActive(true);
                              g_gameState = GS_PLAYING;
                              s.mTopPanel.mRestartWindow->SetVisible(true);
                              s.mTopPanel.mRestartWindow->SetDisabled(false);
                          },
                          play,
                          [&s, this] {
                              // The first two values may already hold at the start, so the time is
                              // asked for as well: mShotTime adds up the timer's deltas from setUp
                              // on and must pass three seconds.
                              return s.mTopPanel.mSlide == 0.0f && s.mPlayField.GetFigures().mMode == 0 &&
                                     mShotTime > 3.0f;
                          },
                          [&s]
                          {
                              s.mTopPanel.Update();
                              s.mPlayField.Update();
                          }});

        // Levels count from 0 within their location: "Level08" is level 7 of location 1, "Level13"
        // level 2 of location 2. The windows ending in _1 go with step 2 and the one ending in _2
        // with step 4.
        const struct
        {
            const char* window;
            int location, level, step;
        } hints[] = {
            {"Level01", 1, 0, 0},     {"Level01_1", 1, 0, 2}, {"Level01_2", 1, 0, 4}, {"Level02", 1, 1, 0},
            {"Level02_1", 1, 1, 2},   {"Level03", 1, 2, 0},   {"Level03_1", 1, 2, 2}, {"Level04", 1, 3, 0},
            {"Level05", 1, 4, 0},     {"Level08", 1, 7, 0},   {"Level09", 1, 8, 0},   {"Level011", 1, 10, 0},
            {"Level011_1", 1, 10, 2}, {"Level13", 2, 2, 0},   {"Level17", 2, 6, 0},   {"Level111", 2, 10, 0}};
        for (const auto& h : hints)
        {
            GuiContainer* w = s.GetHintWindow(h.window);
            // Only this window is moved; the others stay where their layout puts them. The place
            // is worked out when the shot comes up: with a field origin of (200, 50) and cells of
            // 30 by 30 it would be x = 200 + 390 + 100 = 690 and y = 50 + 180 - 20 = 210.
            const bool placed = std::string(h.window) == "Level01_1";
            // The closure copies h, because the table is a local array that is gone by the time
            // the shot is shown.
            mShots.push_back({std::string("hint_") + h.window,
                              [this, &s, w, h, placed]
                              {
                                  g_location = static_cast<std::uint8_t>(h.location);
                                  g_level = h.level;
                                  g_hintStep = h.step;
                                  g_gameState = GS_HINT;
                                  // Set straight to its full value, since hint shots have no tick
                                  // to bring it there.
                                  s.mHintAlpha = 1.0f;
                                  // Beside its first marked cell, as the hints place it.
                                  if (placed)
                                      w->SetPos(Vector2(g_fieldOrigin.x + 13 * g_cellSize.x + 100.0f,
                                                        g_fieldOrigin.y + 6 * g_cellSize.y - 20.0f));
                                  Enable(w);
                              },
                              play, nullptr, nullptr});
        }
        mShots.push_back({"warning",
                          [this, &s]
                          {
                              g_location = 1;
                              g_level = 0;
                              g_hintStep = 0;
                              g_gameState = GS_PLAYING;
                              Enable(s.mWarningWindow);
                          },
                          play, nullptr, nullptr});
        mShots.push_back({"game_menu", only(s.mGameMenuWindow, GS_GAME_MENU), play, nullptr, nullptr});
        mShots.push_back({"options",
                          [this]
                          {
                              g_gameState = GS_OPTIONS;
                              OptionsDialog::Fill(*this);
                              Enable(g_optionsWindow);
                          },
                          play, nullptr, nullptr});
        // Puts the whole sequence back to its beginning, then lets UpdateStatistics play it once a
        // frame. The picture waits until the step has reached 10, the rank scale has come down
        // from 2 to exactly 1 and the medals' alpha has risen from 0 to 1. A value that stopped
        // just beside 1 would leave the shot to the frame limit.
        mShots.push_back(
            {"statistics",
             [this, &s]
             {
                 s.mTopPanel.SetTime(100.0f, 500.0f); // time enough left for five medals
                 s.HideStatistics();
                 s.mMedal = 0;
                 s.mMedalsAlpha = 0.0f;
                 s.mMedalTimer = 0.0f;
                 s.mMedalsShown = 0;
                 s.mRankScale = 2.0f;
                 s.mStatsTimer = 0.0f;
                 s.mStatsStep = 0;
                 g_levelTime = 95.0f;
                 g_gameState = GS_STATISTICS;
                 Enable(s.mStatisticsWindow);
             },
             play, [&s] { return s.mStatsStep >= 10 && s.mRankScale == 1.0f && s.mMedalsAlpha >= 1.0f; },
             [&s] { s.UpdateStatistics(); }});
        mShots.push_back({"time_up", only(s.mTimeIsUpWindow, GS_TIME_UP), play, nullptr, nullptr});
        mShots.push_back({"try_again", only(s.mTryAgainWindow, GS_TRY_AGAIN), play, nullptr, nullptr});

        // The main menu's dialogs, each over the menu and its veil.
        GuiManager* gui = GuiManager::GetSingleton();
        // These windows need no member of the class: the closures below keep the only pointers to
        // them here, and nothing in this program deletes them.
        auto dialog = [this, gui](const char* file, const char* table)
        {
            GuiContainer* w = gui->CreateContainer(file, table);
            w->SetDisabled(true);
            return w;
        };
        // Draws from back to front: background, menu, veil over the full 800 by 600, then the
        // dialog, so that the veil covers the menu but not the dialog. A null window leaves out
        // both veil and dialog, which gives the plain menu picture.
        auto menu = [this](GuiContainer* w)
        {
            return [this, w]
            {
                if (mMenuBack)
                    mMenuBack->Draw(0, 0);
                mMainMenu->Render();
                if (w)
                {
                    mVeil->DrawScale(0, 0, 800, 600);
                    w->Render();
                }
            };
        };
        GuiContainer* first = dialog("playername.gui", "FirstPlayerName");
        GuiContainer* name = dialog("playername.gui", "PlayerName");
        // The wording is read from the layout file itself, so the picture follows the shipped
        // text.
        SetCaption(name, "PlayerName_Text", LayoutString("playername.gui", "Text1"));
        GuiContainer* profiles = dialog("profiles.gui", "Profiles");
        if (auto* list = dynamic_cast<GuiList*>(profiles->GetElement("Profiles_List")))
            for (const char* player : {"Tester", "Ada", "WWWWWWWWWW", "Grace", "Lin", "Otto", "Mira", "Sven"})
                list->AddItem(player, 1, true);
        GuiContainer* remove = dialog("deleteplayer.gui", "DeletePlayer");
        SetCaption(remove, "DeletePlayer_Text_Name", "WWWWWWWWWW");
        GuiContainer* last = dialog("deleteplayer.gui", "DeleteLastPlayer");
        GuiContainer* carry = dialog("continuegame.gui", "ContinueGame");
        SetCaption(carry, "ContinueGame_Text3", LayoutString("continuegame.gui", "Text02"));
        GuiContainer* fresh = dialog("continuegame.gui", "NewGame");
        auto open = [this](GuiContainer* w) { return [this, w] { Enable(w); }; };
        mShots.push_back({"main_menu", [] {}, menu(nullptr), nullptr, nullptr});
        mShots.push_back({"first_player_name", open(first), menu(first), nullptr, nullptr});
        mShots.push_back({"player_name", open(name), menu(name), nullptr, nullptr});
        mShots.push_back({"profiles", open(profiles), menu(profiles), nullptr, nullptr});
        mShots.push_back({"delete_player", open(remove), menu(remove), nullptr, nullptr});
        mShots.push_back({"delete_last_player", open(last), menu(last), nullptr, nullptr});
        mShots.push_back({"continue_game", open(carry), menu(carry), nullptr, nullptr});
        mShots.push_back({"new_game", open(fresh), menu(fresh), nullptr, nullptr});
        mShots.push_back({"menu_options",
                          [this]
                          {
                              OptionsDialog::Fill(*this);
                              Enable(g_optionsWindow);
                          },
                          menu(g_optionsWindow), nullptr, nullptr});

        // The map: the "Episode" window with the buttons in, then the skip button with them out.
        auto map = [this](bool in)
        {
            // The door goes first, so the map frame lies over it, and the buttons and the window
            // come on top of both. The door is only rendered and stays disabled in both shots.
            return [this, in]
            {
                mDoor->Render();
                if (mMapBack)
                    mMapBack->Draw(0, 0);
                if (in)
                {
                    mMapBackButton->Render();
                    mMapPlay->Render();
                    mEpisode->SetColour(Colour(0.6f, 0.6f, 0.6f, 1.0f));
                    mEpisode->Render();
                }
                else
                    mMapSkip->Render();
            };
        };
        mShots.push_back({"episode",
                          [this]
                          {
                              Enable(mMapBackButton);
                              Enable(mMapPlay);
                              Enable(mEpisode);
                          },
                          map(true), nullptr, nullptr});
        mShots.push_back({"map_skip",
                          [this]
                          {
                              Enable(mMapSkip);
                              mMapSkip->SetPos(Vector2(616.0f, 0.0f));
                          },
                          map(false), nullptr, nullptr});
    }

    // The shot's window is the only one enabled besides the main menu, so no other takes the
    // pointer.
    void Enable(GuiContainer* window)
    {
        // With a null window nothing is opened, yet the shot still runs and is saved.
        if (window == nullptr)
            return;
        window->SetDisabled(false);
        mOpened.push_back(window);
    }

    // A plain shot takes five updates. In the first, mFrames is 0 and setUp runs; updates one to
    // four each lead to a drawn frame and raise mFrames to 4. The fifth finds it ready, saves the
    // fourth frame and moves on. The return value is true even after the last shot, since the end
    // comes through DestroyWindow.
    bool OnUpdate() override
    {
        if (mIndex >= mShots.size())
        {
            // Updates may still arrive after the window was told to close; the flag keeps the
            // count from being printed and DestroyWindow from being called twice.
            if (!mClosing)
            {
                std::printf("%zu pictures\n", mWritten);
                std::fflush(stdout);
                DestroyWindow();
            }
            mClosing = true;
            return true;
        }
        Shot& shot = mShots[mIndex];
        if (mFrames == 0)
        {
            mShotTime = 0.0f;
            shot.setUp();
        }
        // The frame drawn last is read back before this frame clears it; it shows the state the
        // last tick left, which is what the condition looks at.
        const bool ready = mFrames >= 4 && (!shot.ready || shot.ready() || mFrames > 1200);
        // Added after the condition was tested, so the test sees the time up to the frame being
        // captured.
        mShotTime += TimerManager::GetSingleton()->GetDelta();
        if (!ready && shot.tick)
            shot.tick();
        if (ready)
        {
            char file[512];
            // The number is the shot's place in the queue, counted from 1: the first file is
            // 01_prompt.ppm, the second 02_top_panel.ppm. A failed picture leaves a gap and does
            // not shift the others.
            std::snprintf(file, sizeof(file), "%s/%02zu_%s.ppm", gOut.c_str(), mIndex + 1, shot.name.c_str());
            if (WritePpm(file))
                ++mWritten;
            else
                std::printf("no picture for %s\n", shot.name.c_str());
            for (GuiContainer* w : mOpened)
                w->SetDisabled(true);
            mOpened.clear();
            ++mIndex;
            // Makes the next update run the new shot's setUp, and keeps OnRender from drawing that
            // shot before it.
            mFrames = 0;
            return true;
        }
        ++mFrames;
        return true;
    }

    void OnRender() override
    {
        mRenderSystem->BeginRender(true, nullptr);
        // False in the frame right after a capture and once the queue is done; such a frame is
        // begun and ended without a shot drawn.
        if (mIndex < mShots.size() && mFrames > 0)
            mShots[mIndex].draw();
        mRenderSystem->EndRender();
    }

    void OnDestroy() override
    {
        // The play screen goes before the scenes, so it cannot outlive one it still refers to. The
        // two globals at the end are only set to null, not deleted here.
        mScreen.reset();
        for (unsigned i = 0; i < g_scenes.mUsed; ++i)
        {
            delete g_scenes[i];
            g_scenes[i] = nullptr;
        }
        g_optionsWindow = nullptr;
        g_ambientSound = nullptr;
    }

private:
    // Handed to the play screen by address, so it must outlive it; the screen is already released
    // in OnDestroy.
    LocationScenes mScenes;
    std::unique_ptr<GameScreen> mScreen;
    std::vector<Shot> mShots;
    std::vector<GuiContainer*> mOpened;
    std::size_t mIndex = 0;
    std::size_t mWritten = 0;
    int mFrames = 0;
    float mShotTime = 0.0f;
    bool mClosing = false;
    Sprite* mVeil = nullptr;
    Sprite* mMenuBack = nullptr;
    Sprite* mMapBack = nullptr;
    GuiContainer* mMainMenu = nullptr;
    GuiContainer* mMapBackButton = nullptr;
    GuiContainer* mMapPlay = nullptr;
    GuiContainer* mMapSkip = nullptr;
    GuiContainer* mEpisode = nullptr;
    GuiContainer* mDoor = nullptr;
};

} // namespace

// Returns 2 for wrong arguments and otherwise what Run returned. Pictures that could not be
// written do not change that status; they show in the printed lines and the final count.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: e2e_window_shots <run folder> <picture folder>\n");
        return 2;
    }
    gRun = argv[1];
    gOut = argv[2];
    auto* program = new WindowShots();
    const int result = program->Run("Vellmora windows", 800, 600, true, 0);
    delete program;
    return result;
}
