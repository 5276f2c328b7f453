// The main menu over its own small layouts and the test backend: the dialogs reached by real
// clicks and keys, the player files they write, what each state draws, the logo's shortcut, and
// the hand-over to the play screen and the map.

#include "../gui/GuiFixture.h"

#include "App/Application.h"
#include "GameGlobals.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiText.h"
#include "Gui/GuiTextLabel.h"
#include "MainMenu.h"
#include "OggFixture.h"
#include "Particle/ParticleManager.h"
#include "PlatformKeys.h"
#include "PlatformShell.h"
#include "Profiles.h"
#include "Script/LuaScript.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "StoredPng.h"
#include "TestAudio.h"
#include "TestFolders.h"
#include "TestShell.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Every window at the origin, so control positions are screen positions; buttons 100 x 40.
const char* const kMainLayout = R"(
MainMenu = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "button", Name = "MainMenu_Play", Image = "empty", Pos = {0, 0}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "MainMenu_Options", Image = "empty", Pos = {0, 50}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "MainMenu_Profiles", Image = "empty", Pos = {0, 100}, Normal = {0, 0, 100, 40} },
  { Type = "text", Name = "MainMenu_Welcome", Pos = {0, 0}, TextArea = {0, 0, 10, 10} },
}
)";

// No two buttons of these layouts share a place on the screen. A click meant for one window
// therefore cannot hit a button of another and make a test pass by accident.
const char* const kProfilesLayout = R"(
Profiles = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "list", Name = "Profiles_List", Pos = {300, 0}, ListRect = {0, 0, 200, 90} },
  { Type = "button", Name = "Profiles_OK", Image = "empty", Pos = {300, 200}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "Profiles_Cancel", Image = "empty", Pos = {300, 250}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "Profiles_Delete", Image = "empty", Pos = {300, 300}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "Profiles_Create", Image = "empty", Pos = {300, 350}, Normal = {0, 0, 100, 40} },
}
)";

// Two windows come from this one file, the dialog for a further player and the one for the first.
// The first has no Cancel button, because the menu cannot go on without a player. Text1 is the
// usual prompt and Text2 replaces it when the name is refused.
const char* const kNameLayout = R"(
Text1 = "Your name?"
Text2 = "That name is taken."
PlayerName = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "text", Name = "PlayerName_Text", Pos = {0, 0}, TextArea = {0, 0, 10, 10} },
  { Type = "edit", Name = "PlayerName_Edit", Pos = {550, 0}, SrcRect = {0, 0, 200, 30}, Font = "font15.fnt" },
  { Type = "button", Name = "PlayerName_OK", Image = "empty", Pos = {550, 100}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "PlayerName_Cancel", Image = "empty", Pos = {550, 150}, Normal = {0, 0, 100, 40} },
}
FirstPlayerName = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "edit", Name = "FirstPlayerName_Edit", Pos = {550, 300}, SrcRect = {0, 0, 200, 30}, Font = "font15.fnt" },
  { Type = "button", Name = "FirstPlayerName_OK", Image = "empty", Pos = {550, 400}, Normal = {0, 0, 100, 40} },
}
)";

// The question for an ordinary profile and, with nothing but an OK button, the notice for the last
// one.
const char* const kDeleteLayout = R"(
DeletePlayer = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "text", Name = "DeletePlayer_Text_Name", Pos = {0, 0}, TextArea = {0, 0, 10, 10} },
  { Type = "button", Name = "DeletePlayer_Yes", Image = "empty", Pos = {0, 300}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "DeletePlayer_No", Image = "empty", Pos = {0, 350}, Normal = {0, 0, 100, 40} },
}
DeleteLastPlayer = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "button", Name = "DeleteLastPlayer_OK", Image = "empty", Pos = {0, 400}, Normal = {0, 0, 100, 40} },
}
)";

// Text01 is asked in normal mode and Text02 in expert mode; both appear in the same text control.
// NewGame is the second question, shown before a saved game is given up.
const char* const kContinueLayout = R"(
Text01 = "Continue?"
Text02 = "Continue, expert?"
ContinueGame = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "text", Name = "ContinueGame_Text3", Pos = {0, 0}, TextArea = {0, 0, 10, 10} },
  { Type = "button", Name = "ContinueGame_Continue", Image = "empty", Pos = {0, 450}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "ContinueGame_New", Image = "empty", Pos = {0, 500}, Normal = {0, 0, 100, 40} },
}
NewGame = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "button", Name = "NewGame_Yes", Image = "empty", Pos = {200, 450}, Normal = {0, 0, 100, 40} },
  { Type = "button", Name = "NewGame_No", Image = "empty", Pos = {200, 500}, Normal = {0, 0, 100, 40} },
}
)";

const char* const kOptionsLayout = R"(
Options = { Pos = {0, 0}, HAlign = "left", VAlign = "top",
  { Type = "button", Name = "Options_OK", Image = "empty", Pos = {600, 550}, Normal = {0, 0, 100, 40} },
}
)";

// The three points of List2 are the keys of the title path along which the sparkles start.
const char* const kSceneFile = "menu_bk = { { Type = 0, Image = \"menu_back.png\" } }\n"
                               "Title = { List2 = { {100, 40}, {200, 40}, {300, 60} } }\n";

// One emitter of a few long-lived particles at the system's position.
std::string ParticleFile(const std::string& name)
{
    return name + " = { { Sprite = { Image = \"spark.png\", SrcRect = {0, 0, 8, 8} }, ParticlesQuota = 4,"
                  " PartSysLifeTime = 1, PerSecond = 20, LifeTime = 100 } }\n";
}

// Stands in for the play screen and the map: records what the menu asks of them.
struct GameProbe
{
    // The answer is set by the test through savedGame, and it decides whether the menu asks about
    // continuing or goes straight to the map.
    bool LoadProgress()
    {
        calls.push_back("LoadProgress");
        return savedGame;
    }
    void Start()
    {
        calls.push_back("Start");
        // The probes switch the current screen themselves, so a test can tell from the global
        // which screen the menu handed over to.
        g_currentScreen = SCREEN_GAME;
    }
    bool savedGame = false;
    std::vector<std::string> calls;
};

// Load and SetMode write into one list, so a test can check their order as well as the mode.
struct MapProbe
{
    void Load()
    {
        calls.push_back("Load");
        g_currentScreen = SCREEN_MAP;
    }
    void SetMode(int mode) { calls.push_back("SetMode " + std::to_string(mode)); }
    std::vector<std::string> calls;
};

// An application that borrows the renderer of the fixture instead of creating a window and a
// device.
class MenuApp : public Application
{
public:
    explicit MenuApp(RenderSystem* renderer)
    {
        mRenderSystem = renderer;
        mWindowed = true;
    }
    // The fixture remains the owner of the renderer, so the pointer is taken out before the base
    // destructor runs.
    ~MenuApp() override { mRenderSystem = nullptr; }
};

// Runs the real menu with its windows, sound, cursor and particles, while GameProbe and MapProbe
// take the place of the other screens. The menu works on global variables and writes player files,
// so each test starts with an empty application data folder and known globals, and the old values
// are put back afterwards. Tests drive it through Click, PressKey and Type and read the result
// through List, Names, Caption and Enabled.
class MainMenuTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        testplatform::ResetShell();
        mAppData = TestScratchFolder() / "appdata";
        // A folder left by an earlier test would bring its players along and open the menu in
        // another state.
        fs::remove_all(mAppData);
        fs::create_directories(mAppData);
        testplatform::SetAppDataFolder(mAppData.string());
        mUserName = g_currentUserName;
        mUserFile = g_currentUserFile;
        mExpert = g_expertMode;
        mTotalScore = g_totalScore;
        mLevel = g_level;
        mLocation = g_location;
        mLevelScore = g_levelScore;
        mWarningShown = g_warningShown;
        mMedalTotal = g_medalTotal;
        // The menu does not reset these two timers when it is shown, so they would carry time over
        // from the test before.
        g_menuButlightTimer = 0.0f;
        g_menuSparkleTimer = 0.0f;
        mScreen = g_currentScreen;
        g_currentUserName.clear();
        g_currentUserFile = 0;
        g_expertMode = 0;

        // The managers are created before any menu exists, and TearDown removes the menu before it
        // removes them.
        mSound = std::make_unique<SoundManager>(nullptr);
        mCursor = std::make_unique<CursorManager>();
        mParticles = std::make_unique<ParticleManager>();
        mApp = std::make_unique<MenuApp>(mRenderer.get());

        WriteFile("mainmenu.gui", kMainLayout);
        WriteFile("profiles.gui", kProfilesLayout);
        WriteFile("playername.gui", kNameLayout);
        WriteFile("deleteplayer.gui", kDeleteLayout);
        WriteFile("continuegame.gui", kContinueLayout);
        WriteFile("options.gui", kOptionsLayout);
        WriteFile("menu_bk.lua", kSceneFile);
        // The same small emitter serves under all four names; the table inside each file is named
        // like the file.
        for (const char* name : {"titlelight", "menu_waterfall", "menu_waterfall_l", "butlight"})
            WriteFile(std::string(name) + ".particle", ParticleFile(name));
        WriteFile("spark.png", testimage::MakePng(8, 8));
        WriteFile("menu_back.png", testimage::MakePng(80, 60));
        // The size fixes where the logo reacts: from (591, 350), 209 x 86 pixels reach exactly to
        // (800, 436), the corner the tests use.
        WriteFile("logo_na.png", testimage::MakePng(209, 86));
        // The picture for the hovered logo has the same size, so drawing and hit area do not
        // change with the hover.
        WriteFile("logo_a.png", testimage::MakePng(209, 86, 0x40FF80FFu));
        WriteFile("font15.png", testimage::MakePng(256, 256));
        // Space and the letters, enough for the names typed here.
        std::vector<std::array<int, 3>> chars = {{32, 4, 16}};
        for (int c = 'A'; c <= 'Z'; ++c)
            chars.push_back({c, 8, 16});
        for (int c = 'a'; c <= 'z'; ++c)
            chars.push_back({c, 8, 16});
        WriteFile("font15.fnt", guitest::FontScript("font15.png", chars));
    }

    // Takes things down in the order of their use: the menu first, then the windows while the GUI
    // still exists, and the sound after the base fixture.
    void TearDown() override
    {
        mMenu.reset();
        mApp.reset();
        mCursor.reset();
        mGui->DeleteAll();
        mParticles.reset();
        GuiFixture::TearDown();
        // The options window went with the other windows above, so the global would point to freed
        // memory.
        g_optionsWindow = nullptr;
        mSound.reset();
        testplatform::ResetAudio();
        testplatform::ResetFolders();
        testplatform::ResetShell();
        g_currentUserName = mUserName;
        g_currentUserFile = mUserFile;
        g_expertMode = mExpert;
        g_totalScore = mTotalScore;
        g_level = mLevel;
        g_location = mLocation;
        g_levelScore = mLevelScore;
        g_warningShown = mWarningShown;
        g_medalTotal = mMedalTotal;
        g_currentScreen = mScreen;
        // Checked at the very end so that reports made while things are taken down count too. The
        // text is read just when the check fails, so an empty list is never indexed.
        EXPECT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    // Players in "Users.dat" before the menu first shows, the first one current.
    void StorePlayers(const std::vector<std::string>& names)
    {
        // A list control without a window is enough for Profiles::SaveList, so the player file is
        // written by the game's own code and the tests need not know its format.
        LuaScript script;
        script.Run("List = { Name = \"Profiles_List\" }", "list");
        auto list = std::make_unique<GuiList>(script.GetGlobal("List"), nullptr);
        for (const std::string& name : names)
            list->AddItem(name, Profiles::FindFreeUserFile(), false);
        list->SetSelected(0);
        Profiles::SaveList(list.get());
    }

    // The ASSERT leaves this helper alone and not the calling test. The argument of Show is false,
    // so no music is asked for.
    void ShowMenu()
    {
        mMenu = std::make_unique<MainMenu>();
        mMenu->Show(false);
        ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    // One application frame while the menu is current; the result of its update.
    bool MenuFrame()
    {
        BeginFrame();
        // The result turns false in the frame in which the menu hands over to another screen.
        const bool result = mMenu->Update(*mApp, mMap, mGame);
        EndFrame();
        return result;
    }

    // Over, down, up, then frames until the queue is read; the pointer then moves off.
    void Click(int x, int y)
    {
        // The pointer rests on the control for one frame before the button goes down, and down and
        // up fall into separate frames, so the control passes through each of its states.
        Pointer(x, y);
        MenuFrame();
        Button(true);
        MenuFrame();
        Button(false);
        MenuFrame();
        // A click reaches the menu as a queued message that may wait behind others. The limit of
        // 20 frames keeps a queue that never empties from hanging the test.
        for (int i = 0; i < 20 && mGui->GetMessageCount() > 0; ++i)
            MenuFrame();
        // This corner lies outside all buttons of the layouts, so the next click begins with no
        // button under the pointer.
        Pointer(799, 599);
        MenuFrame();
    }

    // The frame after the release lets the same key be pressed again, as the two backspaces in a
    // row need. A character of zero means a key that types nothing.
    void PressKey(int key, unsigned char character = 0)
    {
        testplatform::SetKey(key, true);
        if (character != 0)
            testplatform::TypeChar(key, character);
        MenuFrame();
        testplatform::SetKey(key, false);
        MenuFrame();
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            PressKey(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : 'E', static_cast<unsigned char>(c));
    }

    // Needs a shown menu. The cast gives null if the control is not a list, and the callers do not
    // check for it.
    GuiList* List() const
    {
        return dynamic_cast<GuiList*>(mMenu->GetWindow("Profiles")->GetElement("Profiles_List"));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        ListItem item;
        // GetItem returns false for the first index past the end, which ends the loop.
        for (int i = 0; List()->GetItem(i, item); ++i)
            names.push_back(item.text);
        return names;
    }
    std::string Caption(const char* window, const char* control) const
    {
        auto* text = dynamic_cast<GuiText*>(mMenu->GetWindow(window)->GetElement(control));
        // A missing or wrong control yields a text that no test expects, so the comparison fails
        // with a readable message and not with a crash.
        return text != nullptr ? text->GetLabel()->GetCaption() : "<missing>";
    }
    // The windows that take input now.
    std::vector<std::string> Enabled() const
    {
        std::vector<std::string> names;
        // The names are always tried in this order, with the options last, so a result can be
        // compared with a plain list.
        for (const char* name : {"MainMenu", "Profiles", "PlayerName", "FirstPlayerName", "DeletePlayer",
                                 "DeleteLastPlayer", "ContinueGame", "NewGame"})
        {
            if (!mMenu->GetWindow(name)->IsDisabled())
                names.push_back(name);
        }
        // The options window is reached through a global and not through the menu, so that pointer
        // must be set whenever this is called.
        if (!g_optionsWindow->IsDisabled())
            names.push_back("Options");
        return names;
    }
    using Names_t = std::vector<std::string>;

    fs::path mAppData;
    // From here to mScreen: the values the globals had before the test, put back by TearDown
    // because the menu and the tests change them.
    std::string mUserName;
    std::int32_t mUserFile = 0;
    std::uint8_t mExpert = 0;
    std::int32_t mTotalScore = 0;
    std::int32_t mLevel = 0;
    std::uint8_t mLocation = 1;
    std::int32_t mLevelScore = 0;
    std::uint8_t mWarningShown = 0;
    std::int32_t mMedalTotal = 0;
    std::int32_t mScreen = 0;
    std::unique_ptr<SoundManager> mSound;
    std::unique_ptr<CursorManager> mCursor;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<MenuApp> mApp;
    std::unique_ptr<MainMenu> mMenu;
    GameProbe mGame;
    MapProbe mMap;
};

// The path of a first start: no player file, a name typed and confirmed, the file written, and a
// second menu that finds the player there.
TEST_F(MainMenuTest, WithoutProfilesOnlyTheFirstNameDialogReactsAndEnterConfirmsIt)
{
    ShowMenu();
    EXPECT_EQ(g_currentScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(mMenu->GetState(), MM_FIRST_NAME);
    EXPECT_EQ(Enabled(), Names_t{"FirstPlayerName"});

    // The main window's buttons are dead under the dialog; an empty name changes nothing.
    Click(10, 10);
    EXPECT_TRUE(mGame.calls.empty());
    PressKey(platform::VK_RETURN);
    EXPECT_EQ(mMenu->GetState(), MM_FIRST_NAME);
    // A refused name must not leave an empty player file behind, as the next start would then find
    // one.
    EXPECT_FALSE(fs::exists(mAppData / "Vellmora" / "Users.dat"));

    Type("ann");
    PressKey(platform::VK_RETURN);
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    EXPECT_EQ(Enabled(), Names_t{"MainMenu"});
    EXPECT_EQ(Names(), Names_t{"ann"});
    EXPECT_EQ(g_currentUserName, "ann");
    EXPECT_TRUE(fs::exists(mAppData / "Vellmora" / "Users.dat"));
    // The greeting follows the new player at once.
    EXPECT_EQ(Caption("MainMenu", "MainMenu_Welcome"), "Welcome, ann!");

    // A later menu reads the stored profile and opens on the main window.
    mMenu.reset();
    // The GUI holds the windows, not the menu, so they have to go before a second menu loads
    // windows with the same names.
    mGui->DeleteAll();
    g_optionsWindow = nullptr;
    ShowMenu();
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    EXPECT_EQ(Names(), Names_t{"ann"});
}

// Names are compared exactly: "cy" is refused because it exists, while "Cy" becomes a third
// player.
TEST_F(MainMenuTest, NewProfileRefusesATakenNameButTakesOneThatDiffersInCase)
{
    StorePlayers({"bob", "cy"});
    ShowMenu();
    MenuFrame();
    EXPECT_EQ(Caption("MainMenu", "MainMenu_Welcome"), "Welcome, bob!");

    Click(10, 110); // MainMenu_Profiles
    EXPECT_EQ(mMenu->GetState(), MM_PROFILES);
    EXPECT_EQ(Enabled(), Names_t{"Profiles"});
    Click(310, 360); // Profiles_Create
    EXPECT_EQ(mMenu->GetState(), MM_NEW_NAME);
    EXPECT_EQ(Enabled(), Names_t{"PlayerName"});
    EXPECT_EQ(Caption("PlayerName", "PlayerName_Text"), "Your name?");

    Type("cy");
    Click(560, 110); // PlayerName_OK
    EXPECT_EQ(mMenu->GetState(), MM_NEW_NAME);
    EXPECT_EQ(Caption("PlayerName", "PlayerName_Text"), "That name is taken.");
    // The refused name was not added, and the dialog stays open for another try.
    EXPECT_EQ(Names(), (Names_t{"bob", "cy"}));

    // The refused text is still in the edit field, so both letters have to be deleted before the
    // next name is typed.
    PressKey(platform::VK_BACK);
    PressKey(platform::VK_BACK);
    Type("Cy");
    PressKey(platform::VK_RETURN);
    EXPECT_EQ(mMenu->GetState(), MM_PROFILES);
    EXPECT_EQ(Enabled(), Names_t{"Profiles"});
    EXPECT_EQ(Names(), (Names_t{"bob", "cy", "Cy"}));
    // The new player goes to the end of the list and is selected at once.
    EXPECT_EQ(List()->GetSelected(), 2);
    EXPECT_EQ(g_currentUserName, "Cy");

    // Cancel in the profiles window restores the stored selection, which is now the new player.
    Click(310, 260);
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    EXPECT_EQ(Caption("MainMenu", "MainMenu_Welcome"), "Welcome, Cy!");
}

// There must be at least one player, so Delete leads to a notice here and not to the question.
TEST_F(MainMenuTest, DeletingTheOnlyProfileShowsTheNoticeAndDeletesNothing)
{
    StorePlayers({"dee"});
    ShowMenu();
    Click(10, 110);
    Click(310, 310); // Profiles_Delete
    EXPECT_EQ(mMenu->GetState(), MM_DELETE_LAST);
    EXPECT_EQ(Enabled(), Names_t{"DeleteLastPlayer"});
    Click(10, 410); // DeleteLastPlayer_OK
    EXPECT_EQ(mMenu->GetState(), MM_PROFILES);
    EXPECT_EQ(Enabled(), Names_t{"Profiles"});
    EXPECT_EQ(Names(), Names_t{"dee"});
}

TEST_F(MainMenuTest, DeletingAProfileRemovesItsItemAndItsProgressFile)
{
    StorePlayers({"eve", "fay"});
    ShowMenu();
    // The path is built now, while eve is current; after the deletion g_currentUserFile no longer
    // leads to her file.
    const fs::path eveFile = mAppData / "Vellmora" / ("User" + std::to_string(g_currentUserFile) + ".dat");
    ASSERT_TRUE(fs::exists(eveFile));

    Click(10, 110);
    Click(310, 310);
    EXPECT_EQ(mMenu->GetState(), MM_DELETE);
    EXPECT_EQ(Caption("DeletePlayer", "DeletePlayer_Text_Name"), "eve");
    // Declining comes first, to show that opening the question has not removed anything yet.
    Click(10, 360); // DeletePlayer_No
    EXPECT_EQ(mMenu->GetState(), MM_PROFILES);
    EXPECT_EQ(Names(), (Names_t{"eve", "fay"}));

    Click(310, 310);
    Click(10, 310); // DeletePlayer_Yes
    EXPECT_EQ(mMenu->GetState(), MM_PROFILES);
    EXPECT_EQ(Enabled(), Names_t{"Profiles"});
    EXPECT_EQ(Names(), Names_t{"fay"});
    EXPECT_FALSE(fs::exists(eveFile));
    Click(310, 210); // Profiles_OK
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    // With eve gone the remaining player takes her place as the current one.
    EXPECT_EQ(g_currentUserName, "fay");
}

TEST_F(MainMenuTest, PlayWithoutASavedGameGoesToTheMapInTheSameFrame)
{
    StorePlayers({"gus"});
    ShowMenu();
    // A score left from an earlier game, which starting anew has to clear.
    g_totalScore = 1234;
    Pointer(10, 10);
    MenuFrame();
    Button(true);
    MenuFrame();
    Button(false);
    bool result = true;
    // Click is not used because it goes on with frames after the button's message has been
    // handled. This loop stops at the first false result, so the checks below see the state of
    // exactly that frame.
    for (int i = 0; i < 20 && result; ++i)
        result = MenuFrame();
    EXPECT_FALSE(result);
    // The menu asked for saved progress once and, having got none, did not start the play screen.
    EXPECT_EQ(mGame.calls, Names_t{"LoadProgress"});
    EXPECT_EQ(mMap.calls, (Names_t{"Load", "SetMode 1"}));
    EXPECT_EQ(g_currentScreen, SCREEN_MAP);
    EXPECT_EQ(g_totalScore, 0);
    EXPECT_TRUE(mMenu->GetWindow("MainMenu")->IsDisabled());
}

TEST_F(MainMenuTest, PlayWithASavedGameAsksBeforeContinuingOrStartingAnew)
{
    StorePlayers({"hal"});
    mGame.savedGame = true;
    // The two modes differ in the question text alone. Each needs a new menu, so the windows of
    // the last one are removed at the end of the round.
    for (std::uint8_t expert : {0, 1})
    {
        g_expertMode = expert;
        ShowMenu();
        Click(10, 10);
        EXPECT_EQ(mMenu->GetState(), MM_CONTINUE);
        EXPECT_EQ(Enabled(), Names_t{"ContinueGame"});
        EXPECT_EQ(Caption("ContinueGame", "ContinueGame_Text3"), expert ? "Continue, expert?" : "Continue?");
        mMenu.reset();
        mGui->DeleteAll();
        g_optionsWindow = nullptr;
    }

    ShowMenu();
    Click(10, 10);
    Click(10, 510); // ContinueGame_New
    EXPECT_EQ(mMenu->GetState(), MM_NEW_GAME);
    EXPECT_EQ(Enabled(), Names_t{"NewGame"});
    Click(210, 510); // NewGame_No
    // No goes back one step to the question about continuing and not to the main window.
    EXPECT_EQ(mMenu->GetState(), MM_CONTINUE);
    EXPECT_EQ(Enabled(), Names_t{"ContinueGame"});
    Click(10, 510);
    Click(210, 460); // NewGame_Yes
    // Exactly one hand-over, although NewGame was opened twice.
    EXPECT_EQ(mMap.calls, (Names_t{"Load", "SetMode 1"}));
    // Once another screen is current, no window of the menu may take input any more.
    EXPECT_TRUE(Enabled().empty());

    // Back in the menu, continuing hands over to the play screen.
    mMenu->Show(true);
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    EXPECT_EQ(Enabled(), Names_t{"MainMenu"});
    Click(10, 10);
    Click(10, 460); // ContinueGame_Continue
    EXPECT_EQ(mGame.calls.back(), "Start");
    EXPECT_EQ(g_currentScreen, SCREEN_GAME);
    EXPECT_TRUE(Enabled().empty());
}

TEST_F(MainMenuTest, OptionsOpenOverTheMenuAndOkReturns)
{
    StorePlayers({"ida"});
    ShowMenu();
    Click(10, 60);
    EXPECT_EQ(mMenu->GetState(), MM_OPTIONS);
    EXPECT_EQ(Enabled(), Names_t{"Options"});
    Click(610, 560);
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    EXPECT_EQ(Enabled(), Names_t{"MainMenu"});
    // Leaving the options through OK also saves them; no settings file existed before, as the
    // folder starts empty.
    EXPECT_TRUE(fs::exists(mAppData / "Vellmora" / "Settings.dat"));
}

TEST_F(MainMenuTest, TheLogoOpensOnlyAWebShortcutInEveryState)
{
    const std::string shortcut = (fs::path(mFiles->GetWorkDir()) / "website.url").string();
    // Without players the dialog for the first name is open, and the logo has to work beside it.
    ShowMenu(); // the first-name dialog is open
    WriteWholeFile(shortcut, "[InternetShortcut]\r\nURL=https://example.org/game\r\n");
    // The top left corner of the logo. Below, x = 590 is one pixel outside and (800, 436) is still
    // inside, so the borders belong to the hit area on both sides.
    Pointer(591, 350);
    MenuFrame();
    EXPECT_TRUE(mMenu->IsLogoHover());
    Button(true);
    MenuFrame();
    MenuFrame(); // held: no second opening
    Button(false);
    MenuFrame();
    EXPECT_EQ(testplatform::OpenedUrls(), Names_t{"https://example.org/game"});
    // The path handed over is the one in the work folder, built like the expected one above.
    EXPECT_EQ(testplatform::ShortcutPaths(), Names_t{shortcut});

    Pointer(590, 436);
    MenuFrame();
    EXPECT_FALSE(mMenu->IsLogoHover());
    Pointer(800, 436);
    MenuFrame();
    EXPECT_TRUE(mMenu->IsLogoHover());

    // A shortcut that points anywhere but the web is not handed on.
    WriteWholeFile(shortcut, "[InternetShortcut]\nURL=file:///etc/passwd\n");
    Button(true);
    MenuFrame();
    Button(false);
    MenuFrame();
    EXPECT_EQ(testplatform::OpenedUrls().size(), 1u);
    // The second click did ask for the shortcut, so the unchanged number of opened addresses is
    // due to the file's content and not to a missed click.
    EXPECT_EQ(testplatform::ShortcutPaths().size(), 2u);
}

// Follows the music through three stages: no sound list, a list but a silent showing, and a
// showing that asks for music.
TEST_F(MainMenuTest, MusicPlaysOnlyWhenAskedAndStopsWhenTheMenuIsLeft)
{
    StorePlayers({"max"});
    ShowMenu();
    // The absence of the sound is no error: ShowMenu has already checked that nothing was
    // reported.
    EXPECT_EQ(mMenu->GetMusic(), nullptr); // no list holds it yet

    const int rate = 22050;
    WriteFile("menumusic.ogg", EncodeOgg(TestSignal(rate, 1, rate), 1, rate));
    WriteFile("menu.audio", R"(menu = { {Name = "mainmenu", File = "menumusic.ogg", Volume = 1} })");
    mSound->LoadScript("menu.audio", "menu");
    Sound* music = mSound->GetByName("mainmenu", false);
    ASSERT_NE(music, nullptr);

    // The sound exists by now, so a null result here comes from the argument false alone.
    mMenu->Show(false);
    EXPECT_EQ(mMenu->GetMusic(), nullptr);
    EXPECT_FALSE(music->IsPlaying(0));
    mMenu->Show(true);
    EXPECT_EQ(mMenu->GetMusic(), music);
    EXPECT_TRUE(music->IsPlaying(0));

    Click(10, 10); // MainMenu_Play without a saved game: off to the map
    EXPECT_EQ(g_currentScreen, SCREEN_MAP);
    EXPECT_FALSE(music->IsPlaying(0));
    // A silent showing also drops the sound that the showing before it had set.
    mMenu->Show(false);
    EXPECT_EQ(mMenu->GetMusic(), nullptr);
}

TEST_F(MainMenuTest, EachDialogIsDrawnOverAVeilOfItsOwn)
{
    StorePlayers({"jo"});
    ShowMenu();
    // Counts quads that cover the whole 800 x 600 screen in this one colour, black with an alpha
    // of 0x66. The position alone would not do, because the background covers the screen as well.
    const auto veils = [this]
    {
        int count = 0;
        for (const guitest::Quad& q : Draw([this] { mMenu->Render(); }))
        {
            if (q.x1 == 0.0f && q.y1 == 0.0f && q.x2 == 800.0f && q.y2 == 600.0f && q.colour == 0x66000000u)
                ++count;
        }
        return count;
    };
    // Looks for a quad with exactly the logo's corners, in whichever of the two pictures it is
    // drawn.
    const auto logoDrawn = [this]
    {
        for (const guitest::Quad& q : Draw([this] { mMenu->Render(); }))
        {
            if (q.x1 == 591.0f && q.y1 == 350.0f && q.x2 == 800.0f && q.y2 == 436.0f)
                return true;
        }
        return false;
    };
    EXPECT_EQ(veils(), 0);
    EXPECT_TRUE(logoDrawn());
    Click(10, 110);
    EXPECT_EQ(veils(), 1);
    Click(310, 360); // the name dialog over the profiles
    // The profiles window stays visible under the name dialog and keeps its veil, so the screen
    // behind is darkened twice. Cancelling takes one veil away again.
    EXPECT_EQ(veils(), 2);
    Click(560, 160); // PlayerName_Cancel
    EXPECT_EQ(mMenu->GetState(), MM_PROFILES);
    EXPECT_EQ(veils(), 1);
}

TEST_F(MainMenuTest, SparklesStartOnTheTitlePathEveryFifthOfASecond)
{
    StorePlayers({"kai"});
    ShowMenu();
    // One key for each entry of List2 in the scene file.
    EXPECT_EQ(mMenu->GetTitlePath().GetKeyCount(), 3);
    for (int i = 0; i < 30; ++i)
        MenuFrame();
    int sparkles = 0;
    for (auto it = mMenu->GetSparkles().begin(); it != mMenu->GetSparkles().end(); ++it)
        ++sparkles;
    // The 30 frames hold two full periods of 0.2 seconds and part of a third. The remainder stays
    // in the timer, which is why it is below 0.2 afterwards.
    EXPECT_EQ(sparkles, 2);
    EXPECT_LT(g_menuSparkleTimer, 0.2f);

    // The timers run on across showings of the menu.
    const float timer = g_menuButlightTimer;
    // This timer has not started over within the 30 frames, so it shows the time they took as a
    // whole and makes sure that two periods really fit.
    EXPECT_GT(timer, 0.4f);
    mMenu->Show(false);
    EXPECT_EQ(g_menuButlightTimer, timer);
}

// The menu on the data set the build made, found through the game's search folders.
class MainMenuDataTest : public MainMenuTest
{
protected:
    // Starts from the small test files and then swaps them for the built data, so the rest of the
    // set-up is shared.
    void SetUp() override
    {
        MainMenuTest::SetUp();
        for (const char* name : {"mainmenu.gui", "profiles.gui", "playername.gui", "deleteplayer.gui",
                                 "continuegame.gui", "options.gui", "menu_bk.lua", "titlelight.particle",
                                 "menu_waterfall.particle", "menu_waterfall_l.particle", "butlight.particle",
                                 "logo_na.png", "logo_a.png", "font15.fnt", "font15.png"})
            fs::remove(TestScratchFolder() / name);
        const std::string run = std::string(BRANNOX_BINARY_DIR) + "/run/";
        mFiles->AddPath(run + "media");
        mFiles->AddPath(run + "fsdata");
        // The shipped sound lists, read as at the application's start-up.
        mSound.reset();
        mSound = std::make_unique<SoundManager>(nullptr);
        mSound->LoadScript("audiolist1.audio", "audiolist1");
        // Checked here because a missing music entry would otherwise surface later as an unrelated
        // failure.
        ASSERT_NE(mSound->GetByName("mainmenu", false), nullptr);
    }
};

TEST_F(MainMenuDataTest, TheBuiltWindowsHoldEveryControlTheMenuUses)
{
    ShowMenu();
    EXPECT_EQ(mMenu->GetState(), MM_FIRST_NAME);
    // The names the menu looks up in its windows. MainMenu_Exit is among them although the small
    // layout of the other tests does without it.
    const std::vector<std::pair<const char*, std::vector<const char*>>> windows = {
        {"MainMenu",
         {"MainMenu_Play", "MainMenu_Profiles", "MainMenu_Options", "MainMenu_Exit", "MainMenu_Welcome"}},
        {"Profiles",
         {"Profiles_List", "Profiles_OK", "Profiles_Cancel", "Profiles_Delete", "Profiles_Create"}},
        {"PlayerName", {"PlayerName_Text", "PlayerName_Edit", "PlayerName_OK", "PlayerName_Cancel"}},
        {"FirstPlayerName", {"FirstPlayerName_Edit", "FirstPlayerName_OK"}},
        {"DeletePlayer", {"DeletePlayer_Text_Name", "DeletePlayer_Yes", "DeletePlayer_No"}},
        {"DeleteLastPlayer", {"DeleteLastPlayer_OK"}},
        {"ContinueGame", {"ContinueGame_Text3", "ContinueGame_Continue", "ContinueGame_New"}},
        {"NewGame", {"NewGame_Yes", "NewGame_No"}},
    };
    for (const auto& [window, controls] : windows)
    {
        // An ASSERT, because the next loop uses the window without checking it; the controls are
        // then tested one by one, so a run lists all that are missing.
        ASSERT_NE(mMenu->GetWindow(window), nullptr) << window;
        for (const char* control : controls)
            EXPECT_NE(mMenu->GetWindow(window)->GetElement(control), nullptr) << window << " " << control;
    }
    EXPECT_GT(mMenu->GetTitlePath().GetKeyCount(), 0);

    // The first player's name, typed and confirmed with Enter, on the real edit field.
    // Every control of the newly shown windows reports its first state; Enter's click waits for
    // an empty queue.
    for (int i = 0; i < 40 && mGui->GetMessageCount() > 0; ++i)
        MenuFrame();
    Type("lea");
    PressKey(platform::VK_RETURN);
    EXPECT_EQ(mMenu->GetState(), MM_MAIN);
    EXPECT_EQ(g_currentUserName, "lea");

    // The logo and the background picture are drawn.
    bool logo = false;
    bool background = false;
    for (const guitest::Quad& q : Draw([this] { mMenu->Render(); }))
    {
        logo = logo || (q.x1 == 591.0f && q.y1 == 350.0f && q.x2 == 800.0f && q.y2 == 436.0f);
        background = background || (q.x1 == 0.0f && q.y1 == 0.0f && q.x2 == 800.0f && q.y2 == 600.0f);
    }
    EXPECT_TRUE(logo);
    EXPECT_TRUE(background);
}

// What is read here is handed to the system to open, so anything but a web address with a host
// must come back as an empty string.
TEST(ShortcutUrl, OnlyPlainWebAddressesOfTheShortcutSectionAreRead)
{
    struct Case
    {
        const char* text;
        const char* url;
    };
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=http://example.org/\r\n", "http://example.org/"},
        {"[DEFAULT]\nBASEURL=x\n[internetshortcut]\nIconIndex=0\n url = HTTPS://Example.org/a?b=c \n",
         "HTTPS://Example.org/a?b=c"},
        {"URL=https://example.org/\n", ""},
        {"[Other]\nURL=https://example.org/\n", ""},
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
        {"[InternetShortcut]\nURL=javascript:alert(1)\n", ""},
        {"[InternetShortcut]\nURL=https:///path\n", ""},
        {"[InternetShortcut]\nURL=https://example.org/a b\n", ""},
        {"[InternetShortcut]\nURL=https://example.org/\x01\n", ""},
        {"[InternetShortcut]\nURL=--help\n", ""},
        {"", ""},
    };
    const fs::path file = TestScratchFolder() / "shortcut.url";
    for (const Case& c : cases)
    {
        WriteWholeFile(file, c.text);
        EXPECT_EQ(platform::ReadShortcutUrl(file.string()), c.url) << c.text;
    }
    // A missing file gives the same empty result as a refused address, so callers have a single
    // case to handle.
    EXPECT_EQ(platform::ReadShortcutUrl((TestScratchFolder() / "missing.url").string()), "");
}

} // namespace
