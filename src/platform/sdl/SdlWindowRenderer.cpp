/*
 * Creates a window's renderer, trying named hardware drivers in order before the software one.
 * driverIndex turns a name into the index SDL_CreateRenderer expects, or -1 when SDL was built
 * without that driver.
 */
#include "platform/sdl/SdlWindowRenderer.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::sdl {

namespace {

int driverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                         (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = driverIndex(name);
        if (index < 0)
            continue;
        // A driver that is present can still refuse this window; null moves on to the next name.
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags))
            return renderer;
    }
    // Here -1 lets SDL pick a driver that meets the flags; vsync is not requested.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        throw std::runtime_error(std::string("no renderer draws on the window: ") + SDL_GetError());
    }
    return renderer;
}

}  // namespace platform::sdl
