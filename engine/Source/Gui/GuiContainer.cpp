/*
 * Builds a window and its controls from a layout table, passes input to them and draws them.
 * ReadLayout reads the background and frame, then the position, and then makes the controls, which
 * AddGuiElement registers. mOwned holds the ownership, while the name map, the input order and the
 * draw order hold plain pointers to the same controls, so they must be emptied together. Update
 * may reorder the input list, but the draw list keeps the order of registration, which also
 * decides what lies on top.
 */
#include "Gui/GuiContainer.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiList.h"
#include "Gui/GuiRead.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <algorithm>

namespace
{

// A control holds the button only while it can take input; one hidden or disabled while held
// must not block the rest of its window.
bool HoldsPress(const GuiElement* e)
{
    return e->IsPressed() && e->IsVisible() && !e->IsDisabled();
}

// How many tiles of one size cover an extent, plus one; none for a piece without area. Bounded
// far beyond any visible frame, so a stray size in a layout cannot stall a frame.
int TileCount(float extent, float tile)
{
    if (!(tile > 0.0f))
        return 0;
    // Divided and limited as a double, so a huge quotient never reaches the integer conversion. An
    // extent of 100 with tiles of 30 gives 3 + 1 = 4; the extra tile covers the remainder and the
    // caller's clip rectangle trims it.
    const double q = static_cast<double>(extent) / tile;
    if (!(q > -1.0))
        return 0;
    return gui::ToInt(std::min(q, 4096.0)) + 1;
}

float Width(const Rect& r)
{
    return r.x2 - r.x1;
}

float Height(const Rect& r)
{
    return r.y2 - r.y1;
}

// Expects the type in lower case. The caller takes ownership of the result, which is null for an
// unknown type.
GuiElement* MakeControl(const std::string& type, const LuaObject& entry, GuiContainer* window)
{
    if (type == "button")
        return new GuiButton(entry);
    if (type == "text")
        return new GuiText(entry);
    if (type == "slider")
        return new GuiSlider(entry);
    if (type == "checkbox")
        return new GuiCheckBox(entry);
    if (type == "image")
        return new GuiImage(entry);
    if (type == "list")
        return new GuiList(entry, window);
    if (type == "edit")
        return new GuiEdit(entry);
    return nullptr;
}

} // namespace

GuiContainer::GuiContainer() = default;

GuiContainer::GuiContainer(const std::string& fileName, const std::string& tableName)
{
    mName = tableName;
    // Reported once; the window stays empty.
    if (!luaread::ReadFileTable(fileName, tableName, [this](const LuaObject& table) { ReadLayout(table); }))
        REPORT_ENGINE(tableName + " not found: " + fileName + " (GuiManager::CreateContainer)");
}

void GuiContainer::ReadLayout(const LuaObject& table)
{
    mBackground = gui::ReadPicture(table);
    Vector2 anchor;
    luaread::ReadPair(table, "Pos", anchor.x, anchor.y);
    if (mBackground != nullptr)
    {
        Rect src;
        if (gui::ReadRect(table, "SrcRect", src))
        {
            mBackground->SetSrcRect(src);
            // Kept in the window as well, because it gives the size of an unframed window and is
            // the area the frame pieces are cut from.
            mSrcRect = src;
        }
    }

    LuaObject frame = table.Get("WinEx");
    if (frame.IsTable())
    {
        mFrame = true;
        luaread::ReadPair(frame, "WinSize", mParts.winSize.x, mParts.winSize.y);
        Vector2 corner;
        if (luaread::ReadPair(frame, "AngleScrSize", corner.x, corner.y))
        {
            const Rect& s = mSrcRect;
            const float cw = corner.x;
            const float ch = corner.y;
            mParts.cornerSize = corner;
            // Cuts the source rectangle into nine pieces: four corners, four edges and the centre.
            // A source from 0,0 to 64,64 with corners of 16 by 16 gives a top edge from 16,0 to
            // 48,16 and a centre from 16,16 to 48,48.
            mParts.topLeft = Rect(s.x1, s.y1, s.x1 + cw, s.y1 + ch);
            mParts.topRight = Rect(s.x2 - cw, s.y1, s.x2, s.y1 + ch);
            mParts.bottomLeft = Rect(s.x1, s.y2 - ch, s.x1 + cw, s.y2);
            mParts.bottomRight = Rect(s.x2 - cw, s.y2 - ch, s.x2, s.y2);
            mParts.top = Rect(s.x1 + cw, s.y1, s.x2 - cw, s.y1 + ch);
            mParts.bottom = Rect(s.x1 + cw, s.y2 - ch, s.x2 - cw, s.y2);
            mParts.left = Rect(s.x1, s.y1 + ch, s.x1 + cw, s.y2 - ch);
            mParts.right = Rect(s.x2 - cw, s.y1 + ch, s.x2, s.y2 - ch);
            mParts.centre = Rect(s.x1 + cw, s.y1 + ch, s.x2 - cw, s.y2 - ch);
        }
    }

    mAlign = gui::ReadAlign(table);

    // Has to follow the alignment, the source rectangle and the frame size, since SetPos uses them
    // to turn the anchor into the top-left corner.
    SetPos(anchor);

    luaread::ForEachTableEntry(table,
                               [this](const LuaObject& entry)
                               {
                                   std::string type;
                                   // Entries without a type, such as the frame settings, are not
                                   // controls and are passed over.
                                   if (!luaread::ReadString(entry, "Type", type))
                                       return;
                                   StringToLower(type);
                                   if (GuiElement* control = MakeControl(type, entry, this))
                                       AddGuiElement(control, type);
                               });
}

GuiContainer::~GuiContainer()
{
    DeleteAll();
}

Vector2 GuiContainer::GetSize() const
{
    // A framed window is tiled to its own size; a plain one is as large as its part of the image.
    if (mFrame)
        return mParts.winSize;
    return Vector2(Width(mSrcRect), Height(mSrcRect));
}

// Turns an anchor into the top-left corner kept in mPos. For a window 200 wide and an anchor at x
// 400, centring gives 300 and right alignment gives 200. Centring wins when both flags are set.
void GuiContainer::SetPos(const Vector2& anchor)
{
    const Vector2 size = GetSize();
    mPos = anchor;
    if (mAlign & ALIGN_HCENTER)
        mPos.x -= size.x / 2.0f;
    else if (mAlign & ALIGN_RIGHT)
        mPos.x -= size.x;
    if (mAlign & ALIGN_VCENTER)
        mPos.y -= size.y / 2.0f;
    else if (mAlign & ALIGN_BOTTOM)
        mPos.y -= size.y;
}

// The exact reverse of SetPos; the two must test the flags in the same order, or reading the
// anchor and setting it again would move the window.
Vector2 GuiContainer::GetAnchorPos() const
{
    const Vector2 size = GetSize();
    Vector2 anchor = mPos;
    if (mAlign & ALIGN_HCENTER)
        anchor.x += size.x / 2.0f;
    else if (mAlign & ALIGN_RIGHT)
        anchor.x += size.x;
    if (mAlign & ALIGN_VCENTER)
        anchor.y += size.y / 2.0f;
    else if (mAlign & ALIGN_BOTTOM)
        anchor.y += size.y;
    return anchor;
}

// Takes ownership of the control. When the name is already in use, the first control keeps it and
// the new one cannot be found by name, but it is still owned, updated and drawn.
void GuiContainer::AddGuiElement(GuiElement* control, const std::string& type, const std::string& name)
{
    if (control == nullptr)
        return;
    std::string key = name;
    StringToLower(key);
    control->SetType(type);
    if (mControls.count(key) != 0)
        REPORT_ENGINE("Gui Element with the name " + key + " already exists." +
                      " (GuiContainer::AddGuiElement)");
    else
        mControls[key] = control;
    mOwned.emplace_back(control);
    mInputOrder.push_back(control);
    mDrawOrder.push_back(control);
}

void GuiContainer::AddGuiElement(GuiElement* control, const std::string& type)
{
    if (control == nullptr)
        return;
    AddGuiElement(control, type, control->GetName());
}

GuiElement* GuiContainer::GetElement(const std::string& name) const
{
    std::string key = name;
    StringToLower(key);
    auto found = mControls.find(key);
    return found == mControls.end() ? nullptr : found->second;
}

void GuiContainer::SetVisible(bool visible)
{
    // The window's setting replaces each control's own, so a control hidden by itself appears
    // again when the window is shown.
    GuiElement::SetVisible(visible);
    for (GuiElement* control : mDrawOrder)
        control->SetVisible(visible);
}

void GuiContainer::SetDisabled(bool disabled)
{
    GuiElement::SetDisabled(disabled);
    // The controls are reset, not disabled. Update returns early for a disabled window, so a
    // control that was hovered or pressed would otherwise stay in that state.
    for (GuiElement* control : mDrawOrder)
        control->ResetState();
}

void GuiContainer::SetColour(const Colour& colour)
{
    if (mBackground != nullptr)
        mBackground->SetColour(colour);
    for (GuiElement* control : mDrawOrder)
        control->SetColour(colour);
}

void GuiContainer::DeleteAll()
{
    mControls.clear();
    mInputOrder.clear();
    mDrawOrder.clear();
    // Each control is owned once, through the registration order, duplicates included.
    std::vector<std::unique_ptr<GuiElement>> owned;
    // Moved into a local first, so the container's lists are already empty while the controls are
    // being destroyed.
    owned.swap(mOwned);
    owned.clear();
}

void GuiContainer::Update()
{
    if (mDisabled)
        return;

    // The control that holds the button goes first and keeps the input; the others keep their
    // order (a stable partition, where a sort with this rule would not be a valid ordering).
    if (!mPressed)
        std::stable_partition(mInputOrder.begin(), mInputOrder.end(), HoldsPress);

    // Once a control holds the press, those after it are reset instead of receiving input, so one
    // press cannot act on two controls.
    bool held = false;
    for (GuiElement* control : mInputOrder)
    {
        if (held)
        {
            control->ResetState();
            continue;
        }
        control->ProcessInput();
        held = HoldsPress(control);
    }
    // The window takes input itself when no control holds the button, or when it is already
    // pressed, so a press that began on the window stays with it.
    if (!held || mInputOrder.empty() || mPressed)
        GuiElement::ProcessInput();

    for (GuiElement* control : mInputOrder)
    {
        // The position goes first because a control's Update may place its parts by it, as the
        // button does with its captions. Doing this after the input step lets the controls follow
        // a change of mPos in the same frame.
        control->SetPos(mPos);
        control->Update();
    }
}

void GuiContainer::Render()
{
    if (mBackground != nullptr)
    {
        if (!mFrame)
            mBackground->DrawSrc(gui::ToInt(mPos.x), gui::ToInt(mPos.y), mSrcRect);
        else
            RenderFrame();
    }
    for (GuiElement* control : mDrawOrder)
        control->Render();
}

void GuiContainer::RenderFrame()
{
    const float x = mPos.x;
    const float y = mPos.y;
    const float w = mParts.winSize.x;
    const float h = mParts.winSize.y;
    const float cw = mParts.cornerSize.x;
    const float ch = mParts.cornerSize.y;
    // One tile width serves the top, bottom and centre, and one height the left, right and centre,
    // because the pieces were cut to match.
    const float tw = Width(mParts.top);
    const float th = Height(mParts.left);
    const int columns = TileCount(w, tw);
    const int rows = TileCount(h, th);

    mBackground->DrawSrc(gui::ToInt(x), gui::ToInt(y), mParts.topLeft);
    mBackground->DrawSrc(gui::ToInt(x + w - cw), gui::ToInt(y), mParts.topRight);
    mBackground->DrawSrc(gui::ToInt(x), gui::ToInt(y + h - ch), mParts.bottomLeft);
    mBackground->DrawSrc(gui::ToInt(x + w - cw), gui::ToInt(y + h - ch), mParts.bottomRight);

    // Pieces without area are not tiled: their tile count would be a division by zero.
    const auto hasArea = [](const Rect& r) { return Width(r) > 0.0f && Height(r) > 0.0f; };

    // Stops the edge tiles short of the right-hand corners, which are already drawn. With width
    // 200, corner 16 and tile 32, seven tiles start at 16, 48 and so on; the sixth, at 176, is cut
    // at 184 and the seventh lies wholly outside.
    const Rect horizontalClip(x, y, x + w - cw, y + h);
    for (int i = 0; i < columns; ++i)
    {
        const float tx = x + cw + static_cast<float>(i) * tw;
        if (hasArea(mParts.top))
            mBackground->DrawClip(tx, y, mParts.top, horizontalClip);
        if (hasArea(mParts.bottom))
            mBackground->DrawClip(tx, y + h - ch, mParts.bottom, horizontalClip);
    }
    // The same for the side edges, which end above the bottom corners.
    const Rect verticalClip(x, y, x + w, y + h - ch);
    for (int j = 0; j < rows; ++j)
    {
        const float ty = y + ch + static_cast<float>(j) * th;
        if (hasArea(mParts.left))
            mBackground->DrawClip(x, ty, mParts.left, verticalClip);
        if (hasArea(mParts.right))
            mBackground->DrawClip(x + w - cw, ty, mParts.right, verticalClip);
    }
    if (hasArea(mParts.centre))
    {
        // The centre is cut on both sides, so it covers neither the right nor the bottom edge.
        const Rect centreClip(x, y, x + w - cw, y + h - ch);
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                mBackground->DrawClip(x + cw + static_cast<float>(i) * tw,
                                      y + ch + static_cast<float>(j) * th, mParts.centre, centreClip);
    }
}
