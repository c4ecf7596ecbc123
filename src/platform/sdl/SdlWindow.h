#pragma once
// The surface the game draws on: a desktop window, an offscreen one, or a plain picture in
// memory, with its renderer, painter and the letterbox viewport that keeps the start aspect.

#include <SDL.h>

#include <memory>

#include "platform/Painter.h"
#include "platform/sdl/SdlPainter.h"

namespace platform::sdl {

// The largest rectangle of `aspect` (width / height) centred in an output of the given size.
RectI letterboxViewport(int outputWidth, int outputHeight, double aspect);

// How window coordinates (mouse) and normalised coordinates (fingers) reach viewport pixels.
struct ViewportMapping {
    int windowWidth = 0, windowHeight = 0;  // SDL's window coordinates
    int outputWidth = 0, outputHeight = 0;  // drawable pixels (differ on high-DPI screens)
    RectI viewport;

    float fromWindowX(float x) const;
    float fromWindowY(float y) const;
    float fromNormalisedX(float x) const { return x * outputWidth - viewport.x; }
    float fromNormalisedY(float y) const { return y * outputHeight - viewport.y; }
};

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
};

class SdlWindow {
  public:
    // A window on the desktop; throws std::runtime_error naming what SDL refused.
    static std::unique_ptr<SdlWindow> openDesktop(const WindowOptions& options);

    // Takes ownership of every non-null part. `window` is null for an in-memory surface.
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface,
              bool holdsVideoSubsystem);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlPainter& painter() { return *painter_; }
    SDL_Window* window() const { return window_; }
    // Width over height of the drawable area when the window was made; kept on every resize.
    double aspectRatio() const { return aspect_; }
    RectI viewport() const { return painter_->viewport(); }
    ViewportMapping mapping() const;
    // Re-fits the viewport after the window changed size; true when it moved or resized.
    bool updateViewport();
    void present() { painter_->present(); }

  private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool holdsVideo_;
    double aspect_ = 1.5;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace platform::sdl
