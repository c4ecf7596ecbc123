#pragma once
// The program's window side without SDL in its interface: opens the desktop window (or the
// headless frame), turns SDL events into pointer, key and lifecycle events, draws the native
// layer, takes screenshots and presents. The game loop above it is SDL-free.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Input.h"
#include "platform/Overlay.h"
#include "platform/Painter.h"
#include "text/Resources.h"

namespace platform::sdl {

class SdlApp : public Application {
  public:
    struct Config {
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool headless = false;
    };

    struct Handlers {
        std::function<void(const PointerEvent&)> pointer;
        std::function<void(KeyPress&)> key;
        std::function<void(bool active)> activation;
        // The viewport moved or changed size (device pixels of the drawable).
        std::function<void(RectI viewport)> resized;
        // Touches in progress were cancelled (focus lost).
        std::function<void()> touchesCancelled;
    };

    // Falls back to the headless frame, with one warning on stderr, when there is no display.
    // Throws std::runtime_error when nothing can be drawn on at all.
    explicit SdlApp(const Config& config);
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    void setHandlers(Handlers handlers);
    // The picture the desktop shows for the window (PNG bytes); nothing happens offscreen.
    // Throws std::runtime_error when the bytes are not a picture.
    void setWindowIcon(text::Bytes png);

    // True when the frames go to no display (asked for, or no display found).
    bool offscreen() const { return offscreen_; }
    const char* rendererName() const;
    Painter& painter();
    RectI viewport() const;
    // Width over height of the viewport, fixed when the window was made.
    double aspectRatio() const;
    Overlay& overlay();
    TextInput& textInput();

    // Handles every waiting SDL event, then ends a quiet wheel pinch.
    void pollEvents(double nowMs);
    // The same paths as real input, for scripted runs. Positions in viewport pixels.
    void wheelAt(float x, float y, float delta, double nowMs);
    // A key by its SDL name ("Escape", "Backspace", "A"); false for an unknown name.
    bool pressKey(std::string_view name);
    void typeText(std::string_view utf8);

    void beginFrame();
    void drawOverlay(double nowMs);
    // The viewport's pixels as drawn so far this frame (before present).
    Bitmap screenshot();
    void present();

    // Application: the first quit decides the exit code.
    void quit(int exitCode) override;
    bool quitting() const override { return quitting_; }
    int exitCode() const override { return exitCode_; }

    // Writes straight-alpha RGBA as PNG; throws std::runtime_error naming the file.
    static void writePng(const Bitmap& pixels, const std::filesystem::path& file);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool offscreen_ = false;
    bool quitting_ = false;
    int exitCode_ = 0;
};

}  // namespace platform::sdl
