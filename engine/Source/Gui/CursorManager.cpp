#include "Gui/CursorManager.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Render/Animation.h"
#include "Render/SpriteManager.h"

CursorManager::CursorManager() = default;

CursorManager::~CursorManager() = default;

void CursorManager::SetCursor(const int& kind, const std::string& fileName, const std::string& tableName)
{
    if (kind == 1)
        mAnimation = SpriteManager::GetSingleton()->CreateAnimation(fileName, tableName);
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
    mAnimation->Update(TimerManager::GetSingleton()->GetDelta());
    mAnimation->DrawAt(InputManager::GetSingleton()->GetMousePos());
}
