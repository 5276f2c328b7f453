#pragma once
// The log dialogs' side of the SDL event pump.

#include <SDL.h>

namespace platform::sdl
{

// Handles an event that belongs to a dialog's window (closing, keys, the wheel, repainting) and
// returns true; false for every other event, which the application window then gets.
bool DialogOnEvent(const SDL_Event& event);

} // namespace platform::sdl
