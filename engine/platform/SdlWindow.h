#pragma once
// Private to the platform layer: the SDL objects behind the opaque handles.
#include <SDL.h>

namespace platform {

// The window's SDL handle, or null when headless or not created.
SDL_Window* sdlWindow();

} // namespace platform
