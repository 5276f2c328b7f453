// Every window of every layout the build ships, read through the GUI manager and placed by one
// update as the game places it: each text stands in its own text area, every caption (and every
// caption the game writes there) fits its area in its font, nothing leaves its window or the
// game area, no two controls of one window overlap, and no window that stays up during play
// covers a field cell.

#include "../gui/GuiFixture.h"
#include "BuiltData.h"

#include "GameGlobals.h"
#include "TopPanel.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Particle/ParticleManager.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"
#include "Sound/SoundManager.h"
#include "TestAudio.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const Rect kGameArea(0.0f, 0.0f, 800.0f, 600.0f);
// Glyph quads are drawn at whole pixels; half a pixel covers the rounding.
constexpr float kSlack = 0.5f;

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Show(const Rect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x1)) + ", " + std::to_string(static_cast<int>(r.y1)) +
           ", " + std::to_string(static_cast<int>(r.x2)) + ", " + std::to_string(static_cast<int>(r.y2)) +
           ")";
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x1 >= outer.x1 - kSlack && inner.y1 >= outer.y1 - kSlack && inner.x2 <= outer.x2 + kSlack &&
           inner.y2 <= outer.y2 + kSlack;
}

// Shared area, not just a shared edge.
bool Meet(const Rect& a, const Rect& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

bool Empty(const Rect& r)
{
    return r.x2 <= r.x1 || r.y2 <= r.y1;
}

Rect Moved(Rect r, const Vector2& by)
{
    r.Offset(by);
    return r;
}

// A string field of a table on top of the stack, or "".
std::string StringField(lua_State* L, int table, const char* key)
{
    lua_getfield(L, table, key);
    std::string value = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

// What a layout file holds: its window tables (globals with at least one control entry) and,
// for each text entry, whether it carries a "Pos" of its own.
struct LayoutFile
{
    std::string name;
    std::vector<std::string> windows;
    std::vector<std::string> textsWithPos;
};

LayoutFile ReadLayoutFile(const std::string& name)
{
    LayoutFile file{name, {}, {}};
    LuaScript script;
    if (script.Load(name, true) != LuaScript::kLoaded)
        return file;
    lua_State* L = script.GetState();
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0)
    {
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TTABLE)
        {
            const std::string table = lua_tostring(L, -2);
            const int window = lua_gettop(L);
            bool hasControl = false;
            lua_pushnil(L);
            while (lua_next(L, window) != 0)
            {
                if (lua_type(L, -1) == LUA_TTABLE)
                {
                    const int entry = lua_gettop(L);
                    const std::string type = Lower(StringField(L, entry, "Type"));
                    if (!type.empty())
                        hasControl = true;
                    lua_getfield(L, entry, "Pos");
                    const bool pos = !lua_isnil(L, -1);
                    lua_pop(L, 1);
                    if (type == "text" && pos)
                        file.textsWithPos.push_back(table + "." + StringField(L, entry, "Name"));
                }
                lua_pop(L, 1);
            }
            if (hasControl)
                file.windows.push_back(table);
        }
        lua_pop(L, 1);
    }
    return file;
}

std::string GlobalString(const std::string& file, const char* name)
{
    LuaScript script;
    script.Load(file, true);
    LuaStackGuard guard(script);
    const LuaObject value = script.GetGlobal(name);
    return value.IsString() ? value.ToString() : "";
}

// Where a window stands and how large it is; empty for a window without a background.
Rect WindowRect(GuiContainer* window)
{
    Vector2 size;
    if (window->GetBackground() != nullptr)
    {
        if (window->HasFrame())
            size = window->GetWindowParts().winSize;
        else
            size = Vector2(window->GetSrcRect().x2 - window->GetSrcRect().x1,
                           window->GetSrcRect().y2 - window->GetSrcRect().y1);
    }
    const Vector2& p = window->GetPos();
    return Rect(p.x, p.y, p.x + size.x, p.y + size.y);
}

// One control's place on the screen, as input and the eye meet it.
struct Placed
{
    std::string name;
    Rect rect;
    bool text = false;
};

// The managers on the test backend, searching the built data set.
class ShippedData : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builtdata::Made("fsdata"));
        GuiFixture::SetUp();
        testplatform::ResetAudio();
        // Made before the data folders are searched: no sound list is read, buttons stay silent.
        mSounds = std::make_unique<SoundManager>(nullptr);
        builtdata::AddFolders(*mFiles);
        mParticles = std::make_unique<ParticleManager>();
    }

    void TearDown() override
    {
        mParticles.reset();
        GuiFixture::TearDown();
        mSounds.reset();
        testplatform::ResetAudio();
    }

    std::unique_ptr<SoundManager> mSounds;
    std::unique_ptr<ParticleManager> mParticles;
};

// Every window of every shipped layout, read and placed by one update.
class LayoutData : public ShippedData
{
protected:
    void SetUp() override
    {
        ShippedData::SetUp();
        if (HasFatalFailure())
            return;

        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(builtdata::Run() / "fsdata"))
            if (entry.path().extension() == ".gui")
                paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths)
        {
            LayoutFile file = ReadLayoutFile(path.filename().string());
            for (const std::string& table : file.windows)
                mWindows.push_back({file.name + ":" + table, mGui->CreateContainer(file.name, table)});
            mFilesRead.push_back(std::move(file));
        }
        ASSERT_TRUE(testplatform::Reports().empty()) << guitest::ReportDescriptions()[0];
        ASSERT_FALSE(mWindows.empty());
        // The pointer away from every window; one update places every control.
        Pointer(-50, -50);
        Frame();
        WriteGameCaptions();
    }

    // Besides its own caption, the captions the game writes into a text, the longest it can.
    void WriteGameCaptions()
    {
        const std::string name(10, 'W'); // a player's name: ten of the widest letter
        mGameCaptions["PlayerName_Text"] = {GlobalString("playername.gui", "Text1"),
                                            GlobalString("playername.gui", "Text2")};
        mGameCaptions["ContinueGame_Text3"] = {GlobalString("continuegame.gui", "Text01"),
                                               GlobalString("continuegame.gui", "Text02")};
        for (const auto& texts : mGameCaptions)
            for (const std::string& text : texts.second)
                ASSERT_FALSE(text.empty()) << "the layout gives the text of " << texts.first;
        mGameCaptions["DeletePlayer_Text_Name"] = {name};
        mGameCaptions["MainMenu_Welcome"] = {"Welcome, " + name + "!"};
        mGameCaptions["Game_Score"] = {"8888888"};
        mGameCaptions["Game_Level"] = {"5-11"};
        mGameCaptions["Statistics_TimeLeft"] = {"100%"};
        mGameCaptions["Statistics_YourTime"] = {"59:59"};
        mGameCaptions["Statistics_LevScore"] = {"888888"};
        mGameCaptions["Statistics_TotScore"] = {"8888888"};
    }

    // Every control of a window where it stands now: a text by its text area, an image by its
    // picture, every other control by its hit rectangle.
    static std::vector<Placed> Controls(GuiContainer* window)
    {
        std::vector<Placed> out;
        for (GuiElement* e : window->GetDrawOrder())
        {
            if (auto* text = dynamic_cast<GuiText*>(e))
                out.push_back({e->GetName(), text->GetLabel()->GetTextArea(), true});
            else if (auto* image = dynamic_cast<GuiImage*>(e))
            {
                const Rect& src = image->GetSprite() ? image->GetSprite()->GetSrcRect() : Rect();
                const Vector2& p = e->GetPos();
                out.push_back({e->GetName(), Rect(p.x, p.y, p.x + src.x2 - src.x1, p.y + src.y2 - src.y1)});
            }
            else
                out.push_back({e->GetName(), Moved(e->GetHitRect(), e->GetPos())});
        }
        return out;
    }

    // Where the glyphs of a label fall outside its text area; "" when they all lie inside.
    std::string GlyphsOutside(GuiTextLabel* label, const std::string& caption)
    {
        const std::string saved = label->GetCaption();
        label->SetCaption(caption);
        const std::vector<guitest::Quad> quads = Draw([&] { label->Draw(); });
        label->SetCaption(saved);
        const Rect& area = label->GetTextArea();
        if (quads.empty())
            return "\"" + caption + "\" draws nothing";
        Rect drawn(quads[0].x1, quads[0].y1, quads[0].x2, quads[0].y2);
        for (const guitest::Quad& q : quads)
            drawn.Set(std::min(drawn.x1, q.x1), std::min(drawn.y1, q.y1), std::max(drawn.x2, q.x2),
                      std::max(drawn.y2, q.y2));
        if (Inside(drawn, area))
            return "";
        return "\"" + caption + "\" covers " + Show(drawn) + " outside its area " + Show(area);
    }

    // The labels of a window, each with its owner's name and the captions to measure.
    struct LabelUse
    {
        std::string name;
        GuiTextLabel* label;
        std::vector<std::string> captions;
        Rect owner; // the rectangle the label must keep to (the button it is on), or empty
    };
    std::vector<LabelUse> Labels(GuiContainer* window)
    {
        std::vector<LabelUse> out;
        for (GuiElement* e : window->GetDrawOrder())
        {
            if (auto* text = dynamic_cast<GuiText*>(e))
            {
                LabelUse use{e->GetName(), text->GetLabel(), {}, Rect()};
                if (!text->GetLabel()->GetCaption().empty())
                    use.captions.push_back(text->GetLabel()->GetCaption());
                const auto game = mGameCaptions.find(e->GetName());
                if (game != mGameCaptions.end())
                    use.captions.insert(use.captions.end(), game->second.begin(), game->second.end());
                out.push_back(use);
            }
            else if (auto* button = dynamic_cast<GuiButton*>(e); button && button->IsCaptioned())
            {
                for (int look = 0; look < GuiButton::LOOK_COUNT; ++look)
                {
                    GuiTextLabel* label = button->GetLabel(static_cast<GuiButton::Look>(look));
                    if (label->GetFont() != nullptr)
                        out.push_back({e->GetName() + " look " + std::to_string(look),
                                       label,
                                       {label->GetCaption()},
                                       Moved(e->GetHitRect(), e->GetPos())});
                }
            }
        }
        return out;
    }

    std::vector<LayoutFile> mFilesRead;
    std::vector<std::pair<std::string, GuiContainer*>> mWindows;
    std::map<std::string, std::vector<std::string>> mGameCaptions;
};

TEST_F(LayoutData, EveryTextEntryIsPlacedByItsTextAreaAlone)
{
    // A text control reads no "Pos": one given is silently dropped and the text lands at its
    // window's corner.
    for (const LayoutFile& file : mFilesRead)
        for (const std::string& text : file.textsWithPos)
            ADD_FAILURE() << file.name << ": " << text << " has a \"Pos\"; its place is its \"TextArea\"";
}

TEST_F(LayoutData, EveryControlStaysInsideItsWindowAndTheGameArea)
{
    for (const auto& [name, window] : mWindows)
    {
        SCOPED_TRACE(name);
        const Rect frame = WindowRect(window);
        const bool sized = !Empty(frame);
        if (sized)
        {
            EXPECT_TRUE(Inside(frame, kGameArea)) << "the window covers " << Show(frame);
        }
        for (const Placed& c : Controls(window))
        {
            if (c.text)
            {
                EXPECT_FALSE(Empty(c.rect)) << c.name << " has no text area";
            }
            else if (Empty(c.rect))
            {
                continue;
            }
            EXPECT_TRUE(Inside(c.rect, kGameArea)) << c.name << " covers " << Show(c.rect);
            if (sized)
            {
                EXPECT_TRUE(Inside(c.rect, frame))
                    << c.name << " covers " << Show(c.rect) << " outside " << Show(frame);
            }
        }
    }
}

TEST_F(LayoutData, EveryCaptionFitsItsTextAreaInItsFont)
{
    for (const auto& [name, window] : mWindows)
    {
        SCOPED_TRACE(name);
        for (const LabelUse& use : Labels(window))
        {
            EXPECT_NE(use.label->GetFont(), nullptr) << use.name << " has no font";
            if (!Empty(use.owner))
            {
                EXPECT_TRUE(Inside(use.label->GetTextArea(), use.owner))
                    << use.name << ": its area " << Show(use.label->GetTextArea()) << " leaves its button "
                    << Show(use.owner);
            }
            for (const std::string& caption : use.captions)
            {
                const std::string outside = GlyphsOutside(use.label, caption);
                EXPECT_TRUE(outside.empty()) << use.name << ": " << outside;
            }
        }
    }
}

TEST_F(LayoutData, NoTwoControlsOfAWindowOverlap)
{
    for (const auto& [name, window] : mWindows)
    {
        SCOPED_TRACE(name);
        std::vector<Placed> controls = Controls(window);
        controls.erase(
            std::remove_if(controls.begin(), controls.end(), [](const Placed& c) { return Empty(c.rect); }),
            controls.end());
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Meet(controls[i].rect, controls[j].rect))
                    << controls[i].name << " " << Show(controls[i].rect) << " overlaps " << controls[j].name
                    << " " << Show(controls[j].rect);
    }
}

TEST_F(LayoutData, TheMarkedGroundHintStaysOnScreenWhereverTheGamePutsIt)
{
    // The second hint of the first level is placed beside the first marked ground cell left,
    // which it is about.
    GuiContainer* hint =
        mGui->GetElement("level01_1") ? static_cast<GuiContainer*>(mGui->GetElement("level01_1")) : nullptr;
    ASSERT_NE(hint, nullptr);
    for (const auto& [column, row] : {std::pair{13, 6}, std::pair{14, 8}, std::pair{15, 10}})
    {
        SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(row));
        hint->SetPos(Vector2(g_fieldOrigin.x + column * g_cellSize.x + 100.0f,
                             g_fieldOrigin.y + row * g_cellSize.y - 20.0f));
        hint->Update();
        EXPECT_TRUE(Inside(WindowRect(hint), kGameArea)) << Show(WindowRect(hint));
        const Rect cell(g_fieldOrigin.x + column * g_cellSize.x, g_fieldOrigin.y + row * g_cellSize.y,
                        g_fieldOrigin.x + (column + 1) * g_cellSize.x,
                        g_fieldOrigin.y + (row + 1) * g_cellSize.y);
        EXPECT_FALSE(Meet(WindowRect(hint), cell)) << "the hint hides the cell it is about";
        for (const Placed& c : Controls(hint))
            EXPECT_TRUE(Inside(c.rect, kGameArea)) << c.name << " covers " << Show(c.rect);
    }
}

TEST_F(LayoutData, NoWindowUpDuringPlayCoversAFieldCell)
{
    // The top panel's bar and the restart button stay up while the field takes clicks; the
    // panel stands fully in, as it does during play. The hints and the warning hold the field
    // while they are open, and the "Continue" prompt shows only before the level starts.
    const Rect field(g_fieldOrigin.x, g_fieldOrigin.y, g_fieldOrigin.x + 19 * g_cellSize.x,
                     g_fieldOrigin.y + 14 * g_cellSize.y);
    for (const char* table : {"TopPanel", "RestartLevel"})
    {
        SCOPED_TRACE(table);
        auto* window = static_cast<GuiContainer*>(mGui->GetElement(Lower(table)));
        ASSERT_NE(window, nullptr);
        const std::vector<Placed> controls = Controls(window);
        EXPECT_FALSE(controls.empty());
        for (const Placed& c : controls)
            EXPECT_FALSE(Meet(c.rect, field))
                << c.name << " " << Show(c.rect) << " lies over the field " << Show(field);
    }
}

TEST_F(ShippedData, TheTopPanelSlidesWhollyOutBeforeItStopsBeingDrawn)
{
    // The panel is drawn until it has slid its whole way and then not at all: the bar and the
    // dial hanging from the top edge must be gone by then.
    TopPanel panel;
    panel.Init();
    ASSERT_TRUE(testplatform::Reports().empty()) << guitest::ReportDescriptions()[0];
    const float slide = panel.mMaxSlide;
    const Rect bar = WindowRect(panel.mWindow);
    EXPECT_LE(bar.y2 - bar.y1, slide) << "the bar is taller than its slide";
    const Rect& dial = panel.mClockSprite->GetSrcRect();
    EXPECT_LE((dial.y2 - dial.y1) / 2.0f, slide) << "the dial hangs below the slide";
    const Rect& arrow = panel.mArrowSprite->GetSrcRect();
    EXPECT_LE(arrow.y2 - arrow.y1, slide) << "the arrow hangs below the slide";
}

} // namespace
