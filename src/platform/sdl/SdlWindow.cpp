/*
 * Opens the desktop window and keeps the picture at the aspect ratio measured when the window was
 * made. openDesktop starts SDL video, creates the window and its renderer, and hands them to an
 * SdlWindow, whose destructor releases them. After a resize, updateViewport fits a centred
 * rectangle into the new output and gives it to the painter. mapping reads that same viewport, so
 * pointer positions match the picture only once updateViewport has run.
 */
#include "platform/sdl/SdlWindow.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlWindowRenderer.h"

namespace platform::sdl {

RectI letterboxViewport(int outputWidth, int outputHeight, double aspect) {
    // The empty rectangle also keeps zero out of the divisions below; updateViewport takes it as a
    // sign to leave the viewport alone.
    if (outputWidth <= 0 || outputHeight <= 0 || aspect <= 0)
        return {0, 0, 0, 0};
    const double outputAspect = static_cast<double>(outputWidth) / outputHeight;
    // The tolerance absorbs rounding in the two divisions, so an output of the right shape is used
    // whole.
    if (std::abs(outputAspect - aspect) < 1e-9)
        return {0, 0, outputWidth, outputHeight};
    if (outputAspect > aspect) {
        // Output too wide, so bars go left and right: 1920x1080 at aspect 4/3 gives w = 1440 and x
        // = 240.
        const int w = static_cast<int>(std::lround(outputHeight * aspect));
        return {(outputWidth - w) / 2, 0, w, outputHeight};
    }
    // Output too tall, so bars go above and below: 1000x1000 at aspect 2 gives h = 500 and y =
    // 250.
    const int h = static_cast<int>(std::lround(outputWidth / aspect));
    return {0, (outputHeight - h) / 2, outputWidth, h};
}

// Scales to drawable pixels first, then subtracts the left bar: with a window 800 wide, an output
// 1600 wide and viewport.x = 100, x = 400 becomes 700. A point on the left bar comes out negative;
// nothing is clamped.
float ViewportMapping::fromWindowX(float x) const {
    const float scale = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
    return x * scale - viewport.x;
}

float ViewportMapping::fromWindowY(float y) const {
    const float scale = windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1.0f;
    return y * scale - viewport.y;
}

namespace {

// Fewer samples, then none: big requests make window creation fail on some drivers.
constexpr std::array<int, 3> MULTISAMPLE_TRIES{16, 4, 0};

SDL_Window* createWindow(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    int width = options.width, height = options.height;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_DisplayMode mode{};
        // When the desktop mode cannot be read, the size from the options stays in use.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
    }
    const char* title = "Golzar \xE2\x80\x94 \xDA\xAF\xD9\x84\xD8\xB2\xD8\xA7\xD8\xB1";
    for (int samples : MULTISAMPLE_TRIES) {
        // SDL reads the GL attributes while it creates the window, so they are set anew before
        // each try.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              width, height, flags);
        if (window)
            return window;
    }
    // No GL visual at all: a plain window still takes the software renderer.
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags & ~SDL_WINDOW_OPENGL);
    if (!window)
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    return window;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::openDesktop(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // Declared outside the try so that the handler can destroy it when creating the renderer
    // throws.
    SDL_Window* window = nullptr;
    try {
        window = createWindow(options);
        SDL_Renderer* renderer = createWindowRenderer(window, true);
        // The final true passes the duty to quit the video subsystem to the SdlWindow; until then
        // the handler below has it.
        return std::make_unique<SdlWindow>(window, renderer, nullptr, true);
    } catch (...) {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface,
                     bool holdsVideoSubsystem)
    : window_(window), renderer_(renderer), surface_(surface), holdsVideo_(holdsVideoSubsystem) {
    painter_ = std::make_unique<SdlPainter>(renderer_);
    // The painter's first viewport fixes the aspect for good; if it is empty, the default of 1.5
    // stays.
    const RectI full = painter_->viewport();
    if (full.w > 0 && full.h > 0)
        aspect_ = static_cast<double>(full.w) / full.h;
}

SdlWindow::~SdlWindow() {
    // The painter was built on the renderer, and the renderer draws to the surface or window, so
    // each goes before what it depends on, with the video subsystem last.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (holdsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ViewportMapping SdlWindow::mapping() const {
    ViewportMapping m;
    SDL_GetRendererOutputSize(renderer_, &m.outputWidth, &m.outputHeight);
    if (window_) {
        SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    } else {
        // An in-memory surface has no window coordinates; equal sizes make the scale 1.
        m.windowWidth = m.outputWidth;
        m.windowHeight = m.outputHeight;
    }
    m.viewport = viewport();
    return m;
}

bool SdlWindow::updateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const RectI next = letterboxViewport(w, h, aspect_);
    if (next.w <= 0 || next.h <= 0)
        return false;  // minimised: keep drawing at the last real size
    const RectI now = viewport();
    if (next.x == now.x && next.y == now.y && next.w == now.w && next.h == now.h)
        return false;
    painter_->setViewport(next);
    return true;
}

}  // namespace platform::sdl
