#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlOverlay.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

namespace {

// Holds SDL's event queue for the frame that has no video subsystem of its own.
class EventsSubsystem {
  public:
    EventsSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("cannot start SDL events: ") + SDL_GetError());
        }
    }
    ~EventsSubsystem() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    EventsSubsystem(const EventsSubsystem&) = delete;
    EventsSubsystem& operator=(const EventsSubsystem&) = delete;
};

// True when SDL found a real display to open windows on.
bool displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real =
        driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

}  // namespace

struct SdlApp::Parts {
    EventsSubsystem events;
    std::unique_ptr<SdlWindow> window;
    SdlTextInput textInput;
    SdlOverlay overlay{textInput};
    std::unique_ptr<SdlInput> input;
    Handlers handlers;
    bool active = true;
};

SdlApp::SdlApp(const Config& config) : parts_(std::make_unique<Parts>()) {
    offscreen_ = config.headless;
    if (!offscreen_ && !displayAvailable()) {
        std::cerr << "warning: no display found; drawing offscreen\n";
        offscreen_ = true;
    }
    if (offscreen_) {
        parts_->window = headless::openHeadlessWindow(config.width, config.height,
                                                      headless::HeadlessRenderer::Gpu);
    } else {
        parts_->window = SdlWindow::openDesktop({config.width, config.height, config.fullscreen});
    }
    SDL_StopTextInput();  // SDL starts with text input on; the name screen turns it on

    SdlInput::Handlers input;
    input.pointer = [this](const PointerEvent& e) {
        if (parts_->handlers.pointer)
            parts_->handlers.pointer(e);
    };
    input.key = [this](SDL_Keycode key, bool repeat) {
        if (key == SDLK_BACKSPACE && parts_->textInput.visible()) {
            parts_->textInput.backspace();
            return;
        }
        if (repeat)
            return;
        pressKey(SDL_GetKeyName(key));
    };
    input.text = [this](std::string_view utf8) { parts_->textInput.type(utf8); };
    parts_->input = std::make_unique<SdlInput>(std::move(input));
    parts_->input->setMapping(parts_->window->mapping());
}

SdlApp::~SdlApp() = default;

void SdlApp::setHandlers(Handlers handlers) {
    parts_->handlers = std::move(handlers);
}

void SdlApp::setWindowIcon(text::Bytes png) {
    SDL_Window* window = parts_->window->window();
    if (!window || offscreen_)
        return;
    SDL_Surface* icon =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!icon)
        throw std::runtime_error(std::string("the window icon is not a picture: ") +
                                 IMG_GetError());
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

const char* SdlApp::rendererName() const {
    return parts_->window->painter().rendererName();
}
Painter& SdlApp::painter() {
    return parts_->window->painter();
}
RectI SdlApp::viewport() const {
    return parts_->window->viewport();
}
double SdlApp::aspectRatio() const {
    return parts_->window->aspectRatio();
}
Overlay& SdlApp::overlay() {
    return parts_->overlay;
}
TextInput& SdlApp::textInput() {
    return parts_->textInput;
}

void SdlApp::pollEvents(double nowMs) {
    Parts& p = *parts_;
    const auto setActive = [&p](bool active) {
        if (active == p.active)
            return;
        p.active = active;
        if (!active)
            p.input->cancelAll();
        if (p.handlers.activation)
            p.handlers.activation(active);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (p.input->handle(e, nowMs))
            continue;
        switch (e.type) {
            case SDL_QUIT:
                quit(0);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setActive(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setActive(true);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (p.window->updateViewport() && p.handlers.resized) {
                            p.handlers.resized(p.window->viewport());
                        }
                        p.input->setMapping(p.window->mapping());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setActive(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setActive(true);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    p.input->update(nowMs);
}

void SdlApp::wheelAt(float x, float y, float delta, double nowMs) {
    parts_->input->wheelAt(x, y, delta, nowMs);
}

bool SdlApp::pressKey(std::string_view name) {
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    if (key == SDLK_UNKNOWN)
        return false;
    if (key == SDLK_BACKSPACE && parts_->textInput.visible()) {
        parts_->textInput.backspace();
        return true;
    }
    KeyPress press;
    press.key = key == SDLK_ESCAPE || key == SDLK_AC_BACK ? Key::Back : Key::Other;
    press.name = SDL_GetKeyName(key);
    if (parts_->handlers.key)
        parts_->handlers.key(press);
    if (press.key == Key::Back && !press.defaultPrevented)
        quit(0);
    return true;
}

void SdlApp::typeText(std::string_view utf8) {
    parts_->textInput.type(utf8);
}

void SdlApp::beginFrame() {
    parts_->window->painter().beginFrame();
}

void SdlApp::drawOverlay(double nowMs) {
    SdlPainter& painter = parts_->window->painter();
    painter.setRenderTarget(nullptr);
    painter.setClip(std::nullopt);
    parts_->overlay.draw(painter, nowMs);
    painter.flush();
}

Bitmap SdlApp::screenshot() {
    return parts_->window->painter().readPixels();
}

void SdlApp::present() {
    parts_->window->present();
}

void SdlApp::quit(int exitCode) {
    if (quitting_)
        return;
    quitting_ = true;
    exitCode_ = exitCode;
}

void SdlApp::writePng(const Bitmap& pixels, const std::filesystem::path& file) {
    if (pixels.empty())
        throw std::runtime_error("no pixels to write to " + file.string());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
    const int result = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace platform::sdl
