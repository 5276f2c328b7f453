#pragma once
// A list box of text items, each with a number: a fixed number of visible rows, hover and
// selection highlights, two arrow buttons, a slider and the mouse wheel to scroll it. The arrows
// and the slider are ordinary controls that the list registers in its window.

#include "Gui/GuiElement.h"

#include <cstdint>
#include <string>
#include <vector>

class Font;
class GuiButton;
class GuiContainer;
class GuiSlider;
class LuaObject;
class Sprite;

struct ListItem
{
    std::string text;
    std::int32_t data = 0;
};

class GuiList : public GuiElement
{
public:
    GuiList(const LuaObject& entry, GuiContainer* window);

    void Update() override;
    void Render() override;

    void AddItem(const std::string& text, std::int32_t data, bool unique);
    void RemoveItem(int index);
    void Clear();
    int GetCount() const { return static_cast<int>(mItems.size()); }
    int GetSelected() const { return mSelected; }
    void SetSelected(int index);
    void SetItemData(int index, std::int32_t data);
    bool GetItem(int index, ListItem& item) const;
    ListItem GetSelectedItem() const;
    int FindItem(const std::string& text) const;
    void UpdateVisible();

    int GetTopRow() const { return mTopRow; }
    int GetRows() const { return mRows; }
    int GetHoverRow() const { return mHoverRow; }
    const std::vector<ListItem>& GetVisibleItems() const { return mVisibleItems; }
    GuiButton* GetUpButton() const { return mUp; }
    GuiButton* GetDownButton() const { return mDown; }
    GuiSlider* GetSlider() const { return mSlider; }

private:
    bool Scrolls() const { return GetCount() > mRows; }
    int MaxTopRow() const;

    GuiButton* mUp = nullptr;
    GuiButton* mDown = nullptr;
    GuiSlider* mSlider = nullptr;
    Sprite* mBackground = nullptr;
    Font* mFont = nullptr;
    Rect mListRect;
    Rect mSrcRect;
    Rect mHoverRect;
    Rect mSelectRect;
    std::vector<ListItem> mItems;
    std::vector<ListItem> mVisibleItems;
    float mRowWidth = 0.0f;
    float mRowHeight = 0.0f;
    int mTopRow = 0;
    int mRows = 0;
    int mSelected = 0;
    int mHoverRow = -1;
    float mRepeatInterval = 0.4f;
    float mRepeatTimer = 1000.0f;
};
