/*
 * Shows a window of mRows items out of a longer list, starting at mTopRow. Changes to the items or
 * the top row end in UpdateVisible, which clamps the top row, copies the visible items and brings
 * the slider and arrows into line. Update reads the states of the arrows, the slider and the wheel
 * to scroll, and only then finds the row under the pointer. Render draws from the copied rows, so
 * it depends on UpdateVisible having run after the last scroll.
 */
#include "Gui/GuiList.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiRead.h"
#include "Gui/GuiSlider.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"

#include <algorithm>

GuiList::GuiList(const LuaObject& entry, GuiContainer* window)
{
    mName = gui::ReadName(entry, "GuiList");
    mBackground = gui::ReadPicture(entry);
    luaread::ReadPair(entry, "Pos", mOffset.x, mOffset.y);
    gui::ReadRect(entry, "SrcRect", mSrcRect);
    gui::ReadRect(entry, "ListRect", mListRect);
    if (gui::ReadRect(entry, "Hover", mHoverRect))
    {
        mRowWidth = mHoverRect.x2 - mHoverRect.x1;
        mRowHeight = mHoverRect.y2 - mHoverRect.y1;
    }
    // Select is read after Hover, so its size wins when both are present. With neither, the row
    // height stays 0 and no rows are shown.
    if (gui::ReadRect(entry, "Select", mSelectRect))
    {
        mRowWidth = mSelectRect.x2 - mSelectRect.x1;
        mRowHeight = mSelectRect.y2 - mSelectRect.y1;
    }
    // Without a row height (or with an empty rows area) the list shows no rows at all.
    // No screen shows more rows than the cap; it keeps sums of rows and row indices in range.
    mRows = 0;
    // The test also avoids a division by zero. A rows area 200 high with rows of 25 gives 8 rows.
    if (mRowHeight > 0.0f)
        mRows = std::clamp(gui::ToInt((mListRect.y2 - mListRect.y1) / mRowHeight), 0, 65536);

    if (!(mSrcRect == Rect()))
        mHitRect = gui::AtOrigin(mSrcRect);
    else
        mHitRect = gui::AtOrigin(mListRect);

    std::string fontName;
    if (luaread::ReadString(entry, "Font", fontName))
        mFont = gui::FindFont(fontName);

    // The window owns the sub-controls; without one the list has none.
    if (window != nullptr)
    {
        LuaObject top = entry.Get("But_Top");
        if (top.IsTable())
        {
            mUp = new GuiButton(top);
            window->AddGuiElement(mUp, "button");
        }
        LuaObject bottom = entry.Get("But_Bottom");
        if (bottom.IsTable())
        {
            mDown = new GuiButton(bottom);
            window->AddGuiElement(mDown, "button");
        }
        LuaObject slider = entry.Get("Slider");
        if (slider.IsTable())
        {
            mSlider = new GuiSlider(slider);
            window->AddGuiElement(mSlider, "slider");
        }
    }
    // The list is still empty here, so this hides the arrows until there are more items than rows.
    UpdateVisible();
}

int GuiList::MaxTopRow() const
{
    return std::max(0, GetCount() - mRows);
}

void GuiList::AddItem(const std::string& text, std::int32_t data, bool unique)
{
    // Uniqueness is judged by the exact text alone; the number of the existing item is left as it
    // was.
    if (unique && FindItem(text) != -1)
        return;
    mItems.push_back({text, data});
    // With a slider, a new item scrolls the list to its end: 11 items in 10 rows give top row 1.
    // Without one, the top row stays where it was.
    if (mSlider != nullptr && Scrolls())
    {
        mSlider->SetValue(1.0f);
        mTopRow = GetCount() - mRows;
    }
    UpdateVisible();
}

void GuiList::RemoveItem(int index)
{
    if (index >= 0 && index < GetCount())
        mItems.erase(mItems.begin() + index);
    // The selection and scroll position return to the start even when the index was out of range
    // and nothing was erased.
    mSelected = 0;
    mTopRow = 0;
    UpdateVisible();
}

void GuiList::Clear()
{
    mItems.clear();
    mSelected = 0;
    mTopRow = 0;
    UpdateVisible();
}

void GuiList::SetSelected(int index)
{
    // An index out of range leaves the old selection. A valid one does not scroll the list to show
    // it.
    if (index >= 0 && index < GetCount())
        mSelected = index;
}

void GuiList::SetItemData(int index, std::int32_t data)
{
    if (index >= 0 && index < GetCount())
        mItems[static_cast<size_t>(index)].data = data;
}

bool GuiList::GetItem(int index, ListItem& item) const
{
    if (index < 0 || index >= GetCount())
        return false;
    item = mItems[static_cast<size_t>(index)];
    return true;
}

ListItem GuiList::GetSelectedItem() const
{
    // In an empty list GetItem fails and the default item is returned, with empty text and number
    // 0.
    ListItem item;
    GetItem(mSelected, item);
    return item;
}

int GuiList::FindItem(const std::string& text) const
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].text == text)
            return static_cast<int>(i);
    return -1;
}

void GuiList::UpdateVisible()
{
    // No path may leave the top row where the visible rows would run past the items.
    mTopRow = std::clamp(mTopRow, 0, MaxTopRow());

    mVisibleItems.clear();
    for (int i = mTopRow; i < mTopRow + mRows && i < GetCount(); ++i)
        mVisibleItems.push_back(mItems[static_cast<size_t>(i)]);
    // The slider value is the share of the scrollable range: 30 items, 10 rows and top row 5 give
    // 5 / 20 = 0.25. Scrolls() keeps the divisor above zero.
    if (mSlider != nullptr && Scrolls())
        mSlider->SetValue(static_cast<float>(mTopRow) / static_cast<float>(GetCount() - mRows));
    const bool arrows = Scrolls();
    if (mUp != nullptr)
        mUp->SetVisible(arrows);
    if (mDown != nullptr)
        mDown->SetVisible(arrows);
}

void GuiList::Update()
{
    if (!mVisible)
        return;
    const float dt = gui::FrameDelta();
    InputManager* input = InputManager::GetSingleton();
    if (input == nullptr)
        return;

    // Both arrows share one timer. It starts at 1000, far above the interval, so the first press
    // scrolls at once; holding then scrolls one row each time the timer passes 0.4, and a click
    // sets it to 1000 again for the next press.
    if (mUp != nullptr)
    {
        if (mUp->GetState() == GUI_PRESSED)
        {
            mRepeatTimer += dt;
            if (mRepeatTimer > mRepeatInterval)
            {
                mRepeatTimer = 0.0f;
                mTopRow = std::max(0, mTopRow - 1);
                UpdateVisible();
            }
        }
        else if (mUp->GetState() == GUI_CLICKED)
            mRepeatTimer = 1000.0f;
    }
    if (mDown != nullptr)
    {
        if (mDown->GetState() == GUI_PRESSED)
        {
            mRepeatTimer += dt;
            if (mRepeatTimer > mRepeatInterval)
            {
                mRepeatTimer = 0.0f;
                ++mTopRow;
                // With fewer items than rows the difference is negative, and UpdateVisible brings
                // it back to 0: 5 items in 8 rows give -3, then 0.
                if (GetCount() < mRows + mTopRow)
                    mTopRow = GetCount() - mRows;
                UpdateVisible();
            }
        }
        else if (mDown->GetState() == GUI_CLICKED)
            mRepeatTimer = 1000.0f;
    }

    // This reverses the formula in UpdateVisible: a value of 0.5 with 30 items and 10 rows gives
    // top row 10.
    if (mSlider != nullptr && mSlider->IsChanged() && Scrolls())
    {
        mTopRow = gui::ToInt(mSlider->GetValue() * static_cast<float>(GetCount() - mRows));
        UpdateVisible();
    }

    const float wheel = input->GetWheel();
    if (mMouseOver && wheel != 0.0f && Scrolls())
    {
        // A positive wheel value scrolls towards the start: 100 moves the top row from 10 to 8.
        mTopRow = gui::ToInt(static_cast<double>(mTopRow) - static_cast<double>(wheel) * 0.02);
        if (mTopRow + mRows > GetCount())
            mTopRow = GetCount() - mRows;
        else if (mTopRow < 0)
            mTopRow = 0;
        UpdateVisible();
    }

    if (mMouseOver)
    {
        const Vector2 mouse = input->GetMousePos();
        // One rectangle steps down the visible rows until it holds the pointer. Rows that miss set
        // the hover to -1, so a pointer below the last item hovers over nothing.
        Rect row(mPos.x + mListRect.x1, mPos.y + mListRect.y1, mPos.x + mListRect.x1 + mRowWidth,
                 mPos.y + mListRect.y1 + mRowHeight);
        for (size_t i = 0; i < mVisibleItems.size(); ++i)
        {
            if (row.Contains(mouse))
            {
                mHoverRow = static_cast<int>(i);
                // The selection is an index into all items, not a visible row: top row 5 and hover
                // row 2 select item 7. It follows the pointer while the button is held.
                if (input->IsMouseDown())
                    mSelected = mTopRow + mHoverRow;
                break;
            }
            mHoverRow = -1;
            row.y1 += mRowHeight;
            row.y2 += mRowHeight;
        }
    }

    // UpdateVisible leaves the slider alone when all items fit, so it is held at the start here.
    if (mSlider != nullptr && mRows >= GetCount())
        mSlider->SetValue(0.0f);
}

void GuiList::Render()
{
    if (!mVisible)
        return;
    if (mBackground != nullptr)
        mBackground->DrawSrc(gui::ToInt(mPos.x), gui::ToInt(mPos.y), mSrcRect);
    if (mFont == nullptr)
        return;
    // The highlights are parts of the list's own picture.
    Sprite* highlight = mBackground;
    float x = mPos.x + mListRect.x1;
    float y = mPos.y + mListRect.y1;
    for (size_t i = 0; i < mVisibleItems.size(); ++i)
    {
        const int row = static_cast<int>(i);
        if (highlight != nullptr)
        {
            // A selection scrolled out of view matches no row: item 7 with top row 9 gives -2. The
            // hover highlight is drawn second and covers the selection where both fall on one row.
            if (row == mSelected - mTopRow)
                highlight->DrawSrc(gui::ToInt(x), gui::ToInt(y), mSelectRect);
            if (row == mHoverRow)
                highlight->DrawSrc(gui::ToInt(x), gui::ToInt(y), mHoverRect);
        }
        mFont->DrawTextInRect(Rect(x, y, x + mRowWidth, y + mRowHeight), mVisibleItems[i].text,
                              ALIGN_HCENTER | ALIGN_VCENTER, Colour(1.0f, 1.0f, 1.0f, 1.0f), false, 1.0f);
        y += mRowHeight;
    }
}
