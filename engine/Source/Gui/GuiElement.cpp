/*
 * Places an element relative to its parent and turns the pointer and left button into GUI states.
 * ProcessInput tests the hit rectangle at the current position, so SetPos must come first.
 * Comparing with the previous state makes a lasting state post only once.
 */
#include "Gui/GuiElement.h"

#include "App/InputManager.h"
#include "Gui/GuiManager.h"

GuiElement::GuiElement() = default;

GuiElement::~GuiElement()
{
    // A control that goes before the manager must not stay behind in the queue.
    if (GuiManager::mSingleton != nullptr)
        GuiManager::mSingleton->ForgetMessages(this);
}

void GuiElement::SetPos(const Vector2& parentPos)
{
    mPos = parentPos + mOffset;
}

bool GuiElement::ProcessInput()
{
    if (mDisabled || !mVisible)
        return false;

    InputManager* input = InputManager::GetSingleton();
    if (input == nullptr)
        return false;
    const int previous = mPrevState;
    Rect hit = mHitRect;
    hit.Offset(mPos);
    mMouseOver = hit.Contains(input->GetMousePos());

    if (mMouseOver)
    {
        // GUI_CLICKED lasts while the pointer stays and the button is up, so GUI_OVER does not
        // follow a click at once.
        if (previous != GUI_CLICKED)
            mState = GUI_OVER;
        if (input->IsMouseDown())
        {
            mPressed = true;
            mState = GUI_PRESSED;
        }
    }
    if (!input->IsMouseDown())
    {
        // Dragging off keeps GUI_PRESSED until release; that frame resets silently, and the next
        // one outside posts GUI_OUTSIDE.
        if (!mMouseOver)
        {
            if (mPressed || previous == GUI_CLICKED)
            {
                // Silent reset: never posted.
                mState = GUI_NORMAL;
                mPrevState = GUI_NORMAL;
            }
            else
                mState = GUI_OUTSIDE;
        }
        else if (mPressed)
            mState = GUI_CLICKED;
        mPressed = false;
    }

    if (mState != mPrevState)
    {
        if (GuiManager* gui = GuiManager::GetSingleton())
            gui->SetMessages(this);
        mPrevState = mState;
    }
    return true;
}

void GuiElement::ResetState()
{
    mMouseOver = false;
    mPressed = false;
    mState = GUI_NORMAL;
    mPrevState = GUI_NORMAL;
}
