#pragma once
// Private to the platform layer: the SDL objects behind the opaque handles.
#include <SDL.h>

namespace platform {

struct Window;

// The window's SDL handle, or null when headless or not created.
SDL_Window* sdlWindow();
// The SDL handle of the given window; null for the headless one.
SDL_Window* sdlWindowOf(Window* window);

// Follows the window's focus, minimising and size through SDL's event watch, so every
// event is seen when it arrives, whoever takes it from the queue.
void startDesktopEvents();
void stopDesktopEvents();

} // namespace platform
