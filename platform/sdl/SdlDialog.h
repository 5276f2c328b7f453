#pragma once
// The log dialogs' side of the SDL event pump.

#include <SDL.h>

#include <string>

namespace platform::sdl
{

// Handles an event that belongs to a dialog's window (closing, keys, the wheel, repainting) and
// returns true; false for every other event, which the application window then gets.
bool DialogOnEvent(const SDL_Event& event);

// Draws one list line of Windows-1252 text in the row of the list's line height that starts at
// top, from x and cut at right, in the dialogs' face.
void DrawDialogText(SDL_Surface* surface, int x, int top, int right, const std::string& text, SDL_Color ink);

// Closes the dialogs' face (done by the last dialog's destruction); the next line opens it again.
void CloseDialogFace();

} // namespace platform::sdl
