#pragma once
// Picks the renderer for a window: OpenGL, then OpenGL ES 2, then SDL's software renderer.

#include <SDL.h>

namespace platform::sdl {

// Throws std::runtime_error when not even the software renderer can draw on the window.
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync);

}  // namespace platform::sdl
