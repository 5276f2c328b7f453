#pragma once
// One GUI window: a background (plain or framed from nine pieces), an anchor with alignment, and
// the controls read from one table of a layout file. It decides each frame which control gets
// the mouse, moves its controls along with itself and draws them.

#include "Gui/GuiElement.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class LuaObject;
class Sprite;

// The frame of a framed window: its size, the corner size on the image and the nine pieces.
struct GuiWindowParts
{
    Vector2 winSize;
    Vector2 cornerSize;
    Rect topLeft;
    Rect topRight;
    Rect bottomLeft;
    Rect bottomRight;
    Rect top;
    Rect bottom;
    Rect left;
    Rect right;
    Rect centre;
};

class GuiContainer : public GuiElement
{
public:
    // The empty root window of the GUI manager.
    GuiContainer();
    // Reads one window from a layout file.
    GuiContainer(const std::string& fileName, const std::string& tableName);
    ~GuiContainer() override;

    // Anchoring: the position becomes the anchor moved by the alignment and the window's size.
    void SetPos(const Vector2& anchor) override;
    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override;

    // The window takes ownership of the control. A duplicate name is reported; such a control
    // takes part in input and drawing but cannot be found by name.
    void AddGuiElement(GuiElement* control, const std::string& type, const std::string& name);
    void AddGuiElement(GuiElement* control, const std::string& type);
    // By name, whatever its letter case; null when there is none.
    GuiElement* GetElement(const std::string& name) const;

    Sprite* GetBackground() const { return mBackground; }
    Vector2 GetAnchorPos() const;
    void SetVisible(bool visible);
    // A disabled window takes no input and does not update its controls; its controls go back
    // to rest.
    void SetDisabled(bool disabled);
    void DeleteAll();

    const std::vector<GuiElement*>& GetInputOrder() const { return mInputOrder; }
    const std::vector<GuiElement*>& GetDrawOrder() const { return mDrawOrder; }
    const Rect& GetSrcRect() const { return mSrcRect; }
    bool HasFrame() const { return mFrame; }
    const GuiWindowParts& GetWindowParts() const { return mParts; }
    int GetAlign() const { return mAlign; }

protected:
    Vector2 GetSize() const;
    void RenderFrame();
    // The window's own keys and its controls, from the window's table of a layout file.
    void ReadLayout(const LuaObject& table);

    std::map<std::string, GuiElement*> mControls;    // index by lower-cased name
    std::vector<std::unique_ptr<GuiElement>> mOwned; // every registered control, once
    std::vector<GuiElement*> mInputOrder;
    std::vector<GuiElement*> mDrawOrder;
    Sprite* mBackground = nullptr;
    Rect mSrcRect;
    bool mFrame = false;
    GuiWindowParts mParts;
    int mAlign = 0;
};
