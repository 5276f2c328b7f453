/*
 * Refresh settles whether the own cursor is wanted and Draw acts on that stored flag, so a Draw
 * that runs before Refresh in a frame still follows the previous answer.
 */
#include "Gui/CursorManager.h"

#include "App/InputManager.h"
#include "Gui/GuiRead.h"
#include "Render/Animation.h"

CursorManager::CursorManager() = default;

CursorManager::~CursorManager() = default;

void CursorManager::SetCursor(const int& kind, const std::string& fileName, const std::string& tableName)
{
    if (kind == 1)
        mAnimation = gui::MakeAnimation(fileName, tableName);
}

bool CursorManager::Refresh(bool active)
{
    const bool own = WantsOwnCursor(active, mPointerInClient);
    const bool changed = own != mOwnCursor;
    mOwnCursor = own;
    return changed;
}

void CursorManager::Draw()
{
    if (mSystemCursor || !mOwnCursor || !mVisible || mAnimation == nullptr)
        return;
    InputManager* input = InputManager::GetSingleton();
    if (input == nullptr)
        return;
    // The animation advances only when it is drawn, so it keeps its frame while hidden.
    mAnimation->Update(gui::FrameDelta());
    mAnimation->DrawAt(input->GetMousePos());
}
