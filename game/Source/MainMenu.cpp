/*
 * Runs the main menu: its background scene, its windows and dialogs, and the ways out of it into
 * the map or the game. Show builds everything on its first call and afterwards just sets up
 * windows and music. In a frame, Update moves the effects, takes at most one clicked control from
 * the GUI and sends its name through the handlers, which enable and disable windows and set
 * mState. Render picks the dialogs to draw from mState alone, so a handler has to change windows
 * and state together. Missing managers and windows show up as null pointers, which the code skips.
 */
#include "MainMenu.h"

#include "SceneParticles.h"

#include "App/Application.h"
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "GameGlobals.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "Gui/GuiTypes.h"
#include "OptionsDialog.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "PlatformKeys.h"
#include "PlatformRandom.h"
#include "PlatformShell.h"
#include "Profiles.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Colour.h"
#include "Util/EngineLog.h"
#include "Util/Vector2.h"

#include <filesystem>

// Seconds gathered from the frame times. Update sets each timer back to 0 when its cycle is over,
// and Show leaves them running on.
float g_menuButlightTimer = 0.0f;
float g_menuSparkleTimer = 0.0f;

const char* const MainMenu::kLegalNotice = "Copyright (C) The Vellmora team. All rights reserved.";

namespace
{

constexpr float kButlightCycle = 10.0f;
constexpr float kSparkleCycle = 0.2f;
// The map's mode for a new game: the intro first.
constexpr int kMapNewGame = 1;

// A string global of a layout file; "" when the file or the global is missing.
std::string ReadText(LuaScript& script, const char* name)
{
    // The returned string is built before the locals are destroyed, so the characters are copied
    // while value still exists. A global of another type gives "" too.
    LuaStackGuard guard(script);
    const LuaObject value = script.GetGlobal(name);
    if (!value.IsString() || value.ToString() == nullptr)
        return "";
    return value.ToString();
}

// Reads two texts from one load of the layout script. When it does not load, both outputs keep
// what they held.
void ReadTexts(const char* fileName, const char* first, std::string& firstOut, const char* second,
               std::string& secondOut)
{
    LuaScript script;
    if (script.Load(fileName, false) != LuaScript::kLoaded)
        return;
    firstOut = ReadText(script, first);
    secondOut = ReadText(script, second);
}

GuiContainer* MakeWindow(GuiManager* gui, const char* fileName, const char* tableName)
{
    return gui != nullptr ? gui->CreateContainer(fileName, tableName) : nullptr;
}

// The name serves twice: "butlight" asks for the system butlight in butlight.particle.
ParticleSystem* MakeSystem(ParticleManager* particles, const std::string& name)
{
    return particles != nullptr ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
}

void Enable(GuiContainer* window, bool enabled)
{
    if (window != nullptr)
        window->SetDisabled(!enabled);
}

// Gives null when the window is missing, and also when the element found is not a T, so callers
// need one test.
template <class T> T* Control(GuiContainer* window, const char* name)
{
    return window != nullptr ? dynamic_cast<T*>(window->GetElement(name)) : nullptr;
}

void SetCaption(GuiContainer* window, const char* name, const std::string& caption)
{
    if (auto* text = Control<GuiText>(window, name))
        text->GetLabel()->SetCaption(caption);
}

} // namespace

MainMenu::MainMenu() = default;

MainMenu::~MainMenu()
{
    mSparkles.Clear();
    mTitlePath.Clear();
    mLogo.Clear();
}

// Null for a name not listed, and for a listed window that has not been made.
GuiContainer* MainMenu::GetWindow(const std::string& name) const
{
    if (name == "MainMenu")
        return mMainWindow;
    if (name == "Profiles")
        return mProfiles;
    if (name == "PlayerName")
        return mPlayerName;
    if (name == "FirstPlayerName")
        return mFirstPlayerName;
    if (name == "DeletePlayer")
        return mDeletePlayer;
    if (name == "DeleteLastPlayer")
        return mDeleteLastPlayer;
    if (name == "ContinueGame")
        return mContinueGame;
    if (name == "NewGame")
        return mNewGame;
    return nullptr;
}

void MainMenu::Show(bool playMusic)
{
    g_currentScreen = SCREEN_MAIN_MENU;
    // Forgotten first, so without playMusic a later StopMusic has nothing to stop.
    mMusic = nullptr;
    mLogoHover = false;

    if (!mLoaded)
    {
        // Set before the work, so loading is tried once; a window or effect that fails stays null
        // and is skipped from then on.
        mLoaded = true;
        GuiManager* gui = GuiManager::GetSingleton();
        ParticleManager* particles = ParticleManager::GetSingleton();
        SpriteManager* sprites = SpriteManager::GetSingleton();

        ReadTexts("playername.gui", "Text1", mNamePrompt, "Text2", mNameTaken);
        ReadTexts("continuegame.gui", "Text01", mContinuePrompt, "Text02", mExpertContinuePrompt);
        LoadLayers("menu_bk.lua", "menu_bk");
        mMainWindow = MakeWindow(gui, "mainmenu.gui", "MainMenu");
        mFirstPlayerName = MakeWindow(gui, "playername.gui", "FirstPlayerName");
        mPlayerName = MakeWindow(gui, "playername.gui", "PlayerName");
        mDeletePlayer = MakeWindow(gui, "deleteplayer.gui", "DeletePlayer");
        mDeleteLastPlayer = MakeWindow(gui, "deleteplayer.gui", "DeleteLastPlayer");
        mContinueGame = MakeWindow(gui, "continuegame.gui", "ContinueGame");
        mNewGame = MakeWindow(gui, "continuegame.gui", "NewGame");
        mSparkleTemplate = MakeSystem(particles, "titlelight");
        mTitlePath.Load("menu_bk.lua", "Title");
        mWaterfallLeft = MakeSystem(particles, "menu_waterfall_l");
        if (sprites != nullptr)
        {
            // The order matters: Render takes image 0 normally and image 1 while the pointer is
            // over the logo.
            mLogo.Add(sprites->CreateSprite("logo_na.png"));
            mLogo.Add(sprites->CreateSprite("logo_a.png"));
        }
        if (FontManager* fonts = FontManager::GetSingleton())
            mNoticeFont = fonts->GetFont("font15.fnt");
        OptionsDialog::Create();
        mProfiles = MakeWindow(gui, "profiles.gui", "Profiles");
        // The list is a control of the window made just above, so this cannot move ahead of it.
        // With no list loaded, the first player has to give a name.
        if (!Profiles::LoadList(ProfileList()))
            mState = MM_FIRST_NAME;
        mWaterfall = MakeSystem(particles, "menu_waterfall");
        mButlight = MakeSystem(particles, "butlight");
        // The water already flows when the menu first appears.
        if (mWaterfall != nullptr)
        {
            // 50 steps of 0.1 make 5 seconds of flow.
            for (int i = 0; i < 50; ++i)
                mWaterfall->Update(0.1f);
        }
        if (sprites != nullptr)
        {
            mOverlay = sprites->CreateSprite("empty");
            // Black at 40 percent, to dim what lies behind a dialog.
            if (mOverlay != nullptr)
                mOverlay->SetColour(0.0f, 0.0f, 0.0f, 0.4f);
        }
    }

    Enable(mMainWindow, true);
    for (GuiContainer* window : {mContinueGame, mNewGame, mProfiles, mPlayerName, mFirstPlayerName,
                                 mDeletePlayer, mDeleteLastPlayer})
        Enable(window, false);

    // The first-name state lasts until a name is entered, so a new Show asks again; from any other
    // state the menu opens without a dialog.
    if (mState != MM_FIRST_NAME)
    {
        mState = MM_MAIN;
    }
    else
    {
        Enable(mFirstPlayerName, true);
        // One update lets the main window's controls take their places under the dialog.
        if (mMainWindow != nullptr)
        {
            mMainWindow->Update();
            mMainWindow->SetDisabled(true);
        }
    }

    if (playMusic)
    {
        if (SoundManager* sound = SoundManager::GetSingleton())
            mMusic = sound->GetByName("mainmenu", false);
        if (mMusic != nullptr)
            mMusic->PlayFadeIn(true);
    }
}

// Both pictures have to be there with their textures, since Render indexes the two slots without a
// further test and the pointer check in Update relies on the same answer.
bool MainMenu::LogoReady() const
{
    return mLogo.mUsed == 2 && mLogo.mData[0] != nullptr && mLogo.mData[1] != nullptr &&
           mLogo.mData[0]->GetTexture() != nullptr && mLogo.mData[1]->GetTexture() != nullptr;
}

GuiList* MainMenu::ProfileList() const
{
    return Control<GuiList>(mProfiles, "Profiles_List");
}

// Gives false just when Play goes straight to the map. The other buttons that leave the menu give
// true, so the rest of this call still runs after them.
bool MainMenu::Update(Application& application, MenuScreens& screens)
{
    if (!mLoaded)
        return true;
    InputManager* input = InputManager::GetSingleton();
    GuiManager* gui = GuiManager::GetSingleton();
    const float dt = scenefx::FrameDelta();

    // The logo works in every state, under an open dialog too.
    if (LogoReady() && input != nullptr)
    {
        const Vector2 pointer = input->GetMousePos();
        mLogoHover = pointer.x >= kLogoX && pointer.x <= kLogoX + kLogoWidth && pointer.y >= kLogoY &&
                     pointer.y <= kLogoY + kLogoHeight;
        if (mLogoHover && input->MouseClicked())
        {
            const FileSysManager* files = FileSysManager::GetSingleton();
            // Without a file manager the folder is empty and the path is just kWebShortcut.
            const std::filesystem::path folder = files != nullptr ? files->GetWorkDir() : std::string();
            platform::OpenShortcut(application.GetWindow(), (folder / kWebShortcut).string());
        }
    }

    g_menuButlightTimer += dt;
    if (g_menuButlightTimer > kButlightCycle)
    {
        g_menuButlightTimer = 0.0f;
        if (mButlight != nullptr)
            mButlight->Restart();
    }

    g_menuSparkleTimer += dt;
    if (g_menuSparkleTimer > kSparkleCycle)
    {
        // Starting from 0 drops the excess: with frames of 0.15 seconds a sparkle comes every 0.3,
        // and a long frame brings one and not several.
        g_menuSparkleTimer = 0.0f;
        const std::uint16_t keys = mTitlePath.GetKeyCount();
        if (mSparkleTemplate != nullptr && keys > 0)
        {
            // The test for keys above 0 keeps this remainder from dividing by zero. The template
            // is moved to the chosen point and then copied; it is the copies that get drawn.
            const auto key = static_cast<std::uint16_t>(platform::Random() % keys);
            mSparkleTemplate->SetPos(mTitlePath.GetValue(key));
            mSparkles.AddCopy(*mSparkleTemplate);
        }
    }

    mSparkles.Update();
    if (mButlight != nullptr)
        mButlight->Update(dt);
    if (mWaterfallLeft != nullptr)
        mWaterfallLeft->Update(dt);
    Scene::Update();
    if (mWaterfall != nullptr)
        mWaterfall->Update(dt);

    // Enter clicks the name dialog's OK button.
    if (input != nullptr && gui != nullptr && input->KeyPressed(platform::VK_RETURN))
    {
        GuiElement* ok = nullptr;
        if (mState == MM_NEW_NAME && mPlayerName != nullptr)
            ok = mPlayerName->GetElement("PlayerName_OK");
        else if (mState == MM_FIRST_NAME && mFirstPlayerName != nullptr)
            ok = mFirstPlayerName->GetElement("FirstPlayerName_OK");
        if (ok != nullptr)
        {
            // Enter is turned into a click on the button and handed to the GUI before the message
            // is fetched below, so both ways run the same handler.
            ok->SetState(GUI_CLICKED);
            gui->SetMessages(ok);
        }
    }

    bool result = true;
    GuiElement* message = gui != nullptr ? gui->GetMessage() : nullptr;
    if (message != nullptr && message->GetState() == GUI_CLICKED)
    {
        OptionsDialog::OnClick(message);
        result = OnMessage(application, screens, message->GetName());
    }

    // The menu has been left, so its caption and the volumes are no longer touched.
    if (!result)
        return false;

    // Set in each frame, so a change of player shows without a call from the profile code.
    if (mMainWindow != nullptr)
        SetCaption(mMainWindow, "MainMenu_Welcome",
                   g_currentUserName.empty() ? std::string() : "Welcome, " + g_currentUserName + "!");
    OptionsDialog::UpdateVolumes();
    return true;
}

void MainMenu::StopMusic()
{
    if (mMusic != nullptr)
        mMusic->StopAll();
}

// The reset comes before the save, so that the stored user starts the new game from cleared
// progress.
void MainMenu::EnterMap(MenuScreens& screens)
{
    screens.ShowMap(kMapNewGame);
    Profiles::ResetProgress();
    Profiles::SaveUser();
}

bool MainMenu::OnMessage(Application& application, MenuScreens& screens, const std::string& name)
{
    if (name == "MainMenu_Play")
        return OnPlay(screens);
    // The handlers are asked in turn, stopping at the first that returns true. The profile handler
    // comes last because it reports nothing back.
    if (!OnStartButton(screens, name) && !OnOptionsButton(application, name) && !OnPlayerNameButton(name))
        OnProfilesButton(name);
    return true;
}

bool MainMenu::OnPlay(MenuScreens& screens)
{
    // Progress that loads means a game to go on with, so the player is asked first; otherwise the
    // map opens at once.
    if (screens.LoadProgress())
    {
        Enable(mMainWindow, false);
        Enable(mContinueGame, true);
        SetCaption(mContinueGame, "ContinueGame_Text3",
                   g_expertMode != 0 ? mExpertContinuePrompt : mContinuePrompt);
        mState = MM_CONTINUE;
    }
    else
    {
        StopMusic();
        Enable(mMainWindow, false);
        EnterMap(screens);
        return false;
    }
    return true;
}

bool MainMenu::OnStartButton(MenuScreens& screens, const std::string& name)
{
    if (name == "ContinueGame_Continue")
    {
        StopMusic();
        Enable(mContinueGame, false);
        Enable(mMainWindow, false);
        screens.StartGame();
        return true;
    }
    if (name == "ContinueGame_New")
    {
        // NewGame lies over ContinueGame, which is still drawn but disabled, so No can simply
        // enable it again.
        Enable(mNewGame, true);
        Enable(mContinueGame, false);
        mState = MM_NEW_GAME;
        return true;
    }
    if (name == "NewGame_No")
    {
        Enable(mNewGame, false);
        Enable(mContinueGame, true);
        mState = MM_CONTINUE;
        return true;
    }
    if (name == "NewGame_Yes")
    {
        Enable(mNewGame, false);
        StopMusic();
        Enable(mMainWindow, false);
        EnterMap(screens);
        return true;
    }
    return false;
}

bool MainMenu::OnOptionsButton(Application& application, const std::string& name)
{
    if (name == "MainMenu_Options")
    {
        Enable(mMainWindow, false);
        Enable(g_optionsWindow, true);
        OptionsDialog::Fill(application);
        mState = MM_OPTIONS;
        return true;
    }
    if (name == "Options_OK")
    {
        OptionsDialog::Apply(application);
        Enable(g_optionsWindow, false);
        Enable(mMainWindow, true);
        mState = MM_MAIN;
        return true;
    }
    if (name == "MainMenu_Exit")
    {
        application.DestroyWindow();
        return true;
    }
    return false;
}

void MainMenu::OnProfilesButton(const std::string& name)
{
    GuiList* list = ProfileList();
    if (name == "MainMenu_Profiles")
    {
        Enable(mMainWindow, false);
        Enable(mProfiles, true);
        mState = MM_PROFILES;
    }
    else if (name == "Profiles_OK")
    {
        Profiles::SaveList(list);
        Enable(mProfiles, false);
        Enable(mMainWindow, true);
        mState = MM_MAIN;
    }
    else if (name == "Profiles_Cancel")
    {
        // Cancel reads the saved list again and so drops a changed selection. Creating or deleting
        // a player saves at once, so that is not undone.
        Profiles::LoadList(list);
        Enable(mProfiles, false);
        Enable(mMainWindow, true);
        mState = MM_MAIN;
    }
    else if (name == "Profiles_Delete")
    {
        // Without the list there is nobody to delete: the last-player notice leads back.
        if (list == nullptr || list->GetCount() < 2)
        {
            Enable(mDeleteLastPlayer, true);
            mState = MM_DELETE_LAST;
        }
        else
        {
            Enable(mDeletePlayer, true);
            SetCaption(mDeletePlayer, "DeletePlayer_Text_Name", list->GetSelectedItem().text);
            mState = MM_DELETE;
        }
        Enable(mProfiles, false);
        Enable(mMainWindow, false);
    }
    else if (name == "DeleteLastPlayer_OK")
    {
        Enable(mProfiles, true);
        Enable(mMainWindow, false);
        Enable(mDeleteLastPlayer, false);
        mState = MM_PROFILES;
    }
    else if (name == "DeletePlayer_Yes" || name == "DeletePlayer_No")
    {
        // The count is tested again, so at least one player remains. The file goes first, while
        // the list still has the entry selected, then the entry, and the shorter list is saved.
        if (name == "DeletePlayer_Yes" && list != nullptr && list->GetCount() > 1)
        {
            Profiles::DeleteUserFile(list);
            list->RemoveItem(list->GetSelected());
            Profiles::SaveList(list);
        }
        Enable(mProfiles, true);
        Enable(mMainWindow, false);
        Enable(mDeletePlayer, false);
        mState = MM_PROFILES;
    }
}

bool MainMenu::OnPlayerNameButton(const std::string& name)
{
    if (name == "Profiles_Create")
    {
        // The caption may still hold the name-taken notice of an earlier try.
        SetCaption(mPlayerName, "PlayerName_Text", mNamePrompt);
        if (auto* edit = Control<GuiEdit>(mPlayerName, "PlayerName_Edit"))
            edit->Clear();
        Enable(mProfiles, false);
        Enable(mMainWindow, false);
        Enable(mPlayerName, true);
        mState = MM_NEW_NAME;
        return true;
    }
    if (name == "PlayerName_OK")
    {
        OnNewName();
        return true;
    }
    if (name == "PlayerName_Cancel")
    {
        Enable(mProfiles, true);
        Enable(mMainWindow, false);
        Enable(mPlayerName, false);
        mState = MM_PROFILES;
        return true;
    }
    if (name == "FirstPlayerName_OK")
    {
        OnFirstName();
        return true;
    }
    return false;
}

// Adds a player from the name dialog. An empty or already listed name returns early and leaves the
// dialog open; otherwise the profile window comes back, even when no file number was free and
// nobody was added.
void MainMenu::OnNewName()
{
    const auto* edit = Control<GuiEdit>(mPlayerName, "PlayerName_Edit");
    GuiList* list = ProfileList();
    if (edit == nullptr || list == nullptr || edit->GetText().empty())
        return;
    const std::string name = edit->GetText();
    if (list->FindItem(name) >= 0)
    {
        SetCaption(mPlayerName, "PlayerName_Text", mNameTaken);
        return;
    }
    const std::int32_t number = Profiles::FindFreeUserFile();
    EngineLog("FindIdFile " + std::to_string(number));
    if (number != -1)
    {
        list->AddItem(name, number, false);
        // The new entry is the last one: with three in the list it is index 2. It is selected
        // before the save, so SaveList sees the choice.
        list->SetSelected(list->GetCount() - 1);
        Profiles::SaveList(list);
    }
    Enable(mProfiles, true);
    Enable(mMainWindow, false);
    Enable(mPlayerName, false);
    mState = MM_PROFILES;
}

// Works like OnNewName, but without the name-taken test, and ends in the main menu. Leaving
// MM_FIRST_NAME keeps Show from asking again.
void MainMenu::OnFirstName()
{
    const auto* edit = Control<GuiEdit>(mFirstPlayerName, "FirstPlayerName_Edit");
    GuiList* list = ProfileList();
    if (edit == nullptr || list == nullptr || edit->GetText().empty())
        return;
    const std::int32_t number = Profiles::FindFreeUserFile();
    if (number != -1)
    {
        list->AddItem(edit->GetText(), number, false);
        Profiles::SaveList(list);
    }
    Enable(mMainWindow, true);
    Enable(mFirstPlayerName, false);
    mState = MM_MAIN;
}

// The dimming covers what was drawn before, so each further dialog darkens again: with normal
// blending the menu is at 60 percent behind one dialog and at 36 percent behind two.
void MainMenu::DrawDialog(GuiContainer* window)
{
    if (mOverlay != nullptr)
        mOverlay->DrawScale(0, 0, 800, 600);
    if (window != nullptr)
        window->Render();
}

void MainMenu::Render()
{
    if (!mLoaded)
        return;
    if (RenderSystem* renderer = RenderSystem::GetSingleton())
        renderer->SetClearColour(Colour(0.0f, 0.3f, 0.6f, 0.0f));
    Scene::Render();

    if (LogoReady())
        mLogo.mData[mLogoHover ? 1 : 0]->Draw(kLogoX, kLogoY);
    if (mNoticeFont != nullptr)
        mNoticeFont->DrawText(Vector2(165.0f, 580.0f), kLegalNotice, 1.0f, Colour(1.0f, 1.0f, 1.0f, 1.0f));

    // Drawn from back to front: sparkles and water lie behind the main window, mButlight on top of
    // it.
    mSparkles.Draw();
    if (mWaterfall != nullptr)
        mWaterfall->Draw();
    if (mWaterfallLeft != nullptr)
        mWaterfallLeft->Draw();
    if (mMainWindow != nullptr)
        mMainWindow->Render();
    if (mButlight != nullptr)
        mButlight->Draw();

    // Where one dialog opened from another, the first is drawn again underneath and dimmed by the
    // second. States without a case, such as MM_MAIN, draw no dialog.
    switch (mState)
    {
    case MM_FIRST_NAME:
        DrawDialog(mFirstPlayerName);
        break;
    case MM_OPTIONS:
        DrawDialog(g_optionsWindow);
        break;
    case MM_PROFILES:
        DrawDialog(mProfiles);
        break;
    case MM_NEW_NAME:
        DrawDialog(mProfiles);
        DrawDialog(mPlayerName);
        break;
    case MM_DELETE:
        DrawDialog(mProfiles);
        DrawDialog(mDeletePlayer);
        break;
    case MM_DELETE_LAST:
        DrawDialog(mProfiles);
        DrawDialog(mDeleteLastPlayer);
        break;
    case MM_CONTINUE:
        DrawDialog(mContinueGame);
        break;
    case MM_NEW_GAME:
        DrawDialog(mContinueGame);
        DrawDialog(mNewGame);
        break;
    default:
        break;
    }
}
