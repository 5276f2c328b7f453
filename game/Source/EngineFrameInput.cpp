/*
 * Answers each query straight from the engine's singletons and keeps no state of its own. The
 * singleton is fetched on every call; while it is absent, time reads as 0 and no click is
 * reported.
 */
#include "EngineFrameInput.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"

float EngineFrameInput::GetDelta() const
{
    const TimerManager* timer = TimerManager::GetSingleton();
    return timer ? timer->GetDelta() : 0.0f;
}

float EngineFrameInput::GetTime() const
{
    const TimerManager* timer = TimerManager::GetSingleton();
    return timer ? timer->GetTime() : 0.0f;
}

Vector2 EngineFrameInput::GetMousePos() const
{
    const InputManager* input = InputManager::GetSingleton();
    return input ? input->GetMousePos() : Vector2();
}

bool EngineFrameInput::MouseClicked() const
{
    const InputManager* input = InputManager::GetSingleton();
    return input && input->MouseClicked();
}
