#pragma once
// The base of every GUI control and window: name, type, placement, flags, the hit rectangle and
// the control's own input state machine, whose every change is posted to the GUI message queue.

#include "Gui/GuiTypes.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

#include <string>

class GuiElement
{
public:
    GuiElement();
    virtual ~GuiElement();
    GuiElement(const GuiElement&) = delete;
    GuiElement& operator=(const GuiElement&) = delete;

    // Position = parent position + offset.
    virtual void SetPos(const Vector2& parentPos);
    // The state machine over the pointer and the left button; false when the element takes no
    // input (invisible or disabled).
    virtual bool ProcessInput();
    virtual void Update() {}
    virtual void Render() {}
    virtual void SetColour(const Colour&) {}

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const std::string& GetType() const { return mType; }
    void SetType(const std::string& type) { mType = type; }

    const Vector2& GetPos() const { return mPos; }
    void SetOffset(const Vector2& offset) { mOffset = offset; }
    const Vector2& GetOffset() const { return mOffset; }

    void SetVisible(bool visible) { mVisible = visible; }
    bool IsVisible() const { return mVisible; }
    void SetDisabled(bool disabled) { mDisabled = disabled; }
    bool IsDisabled() const { return mDisabled; }
    bool IsPressed() const { return mPressed; }
    bool IsMouseOver() const { return mMouseOver; }

    int GetState() const { return mState; }
    // Changes only the state: nothing is posted and the previous state stays.
    void SetState(int state) { mState = state; }
    // Back to rest without posting.
    void ResetState();

    const Rect& GetHitRect() const { return mHitRect; }
    void SetHitRect(const Rect& rect) { mHitRect = rect; }

protected:
    std::string mName;
    std::string mType;
    Vector2 mPos;
    Vector2 mOffset;
    bool mVisible = true;
    bool mDisabled = false;
    bool mPressed = false;
    int mState = GUI_NORMAL;
    int mPrevState = GUI_NORMAL;
    Rect mHitRect;
    bool mMouseOver = false;
};
