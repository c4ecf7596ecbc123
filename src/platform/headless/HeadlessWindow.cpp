#include "platform/headless/HeadlessWindow.h"

#include <stdexcept>
#include <string>

#include "platform/sdl/SdlWindowRenderer.h"

namespace platform::headless {

namespace {

std::unique_ptr<sdl::SdlWindow> openOffscreen(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    // The offscreen driver does not grow its EGL surface later: make it at the final size.
    SDL_Window* window =
        SDL_CreateWindow("Golzar", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) {
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer)
            return std::make_unique<sdl::SdlWindow>(window, renderer, nullptr, true);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

std::unique_ptr<sdl::SdlWindow> openInMemory(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " frame: " + SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    return std::make_unique<sdl::SdlWindow>(nullptr, renderer, surface, false);
}

}  // namespace

std::unique_ptr<sdl::SdlWindow> openHeadlessWindow(int width, int height,
                                                   HeadlessRenderer preference) {
    if (preference == HeadlessRenderer::Gpu) {
        if (auto window = openOffscreen(width, height))
            return window;
    }
    return openInMemory(width, height);
}

void keepOffscreenGpuLoaded() {
    // Never destroyed on purpose: destroying it at exit would unload the driver. Volatile, so
    // the pointer stays in memory where the leak checker finds it.
    static sdl::SdlWindow* volatile kept = nullptr;
    if (!kept)
        kept = openOffscreen(8, 8).release();
}

}  // namespace platform::headless
