#pragma once
// Shared between the files of the SDL backend only.

#include "PlatformWindow.h"

#include <SDL.h>

namespace platform::sdl
{

// SDL video is up (initialised on first use); false without a display or video driver.
bool InitVideo();

// The SDL window of the application window; null before it exists and after ReleaseWindow.
// It stays alive after DestroyWindow, so a graphics context on it stays valid until then.
SDL_Window* MainWindow();

// The client size the application asked for (the game area); the pointer is mapped to it.
void CreatedSize(WindowHandle window, int& width, int& height);

// Called by the event pump for the events input cares about.
void InputOnEvent(const SDL_Event& event);
// The window lost the focus: keys, pending text and buffered movement are dropped.
void InputOnFocusLost();

} // namespace platform::sdl
