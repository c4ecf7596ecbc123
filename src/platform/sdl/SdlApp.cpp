/*
 * Connects SDL to the game: it opens a desktop or offscreen window, hands input and lifecycle
 * events to the handlers, and passes drawing on to the window's painter. Everything SDL-related
 * lives in Parts, which the constructor fills and the other methods share. Real keys go from
 * SdlInput through pressKey, the entry scripted keys use too, so both meet the same rules.
 * pollEvents may call handlers or quit, and quit just records the request for the game loop to
 * find. Pictures are encoded in memory first and then written to disk with each step checked.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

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
        // SDL counts the starts of a subsystem, so this one pairs with the quit in the destructor.
        // If it fails, the constructor throws and the destructor does not run, which keeps the
        // count even.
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
    // A successful start is not enough: the "offscreen" and "dummy" drivers start without a
    // display too, so the driver's name decides.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real =
        driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

// A write-only stream that appends to `out`. SDL_image's own file stream ignores a failed
// close, so a screenshot on a full disk would look written; the file is written here instead.
SDL_RWops* growingBuffer(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        throw std::runtime_error(std::string("cannot encode a picture: ") + SDL_GetError());
    stream->type = SDL_RWOPS_UNKNOWN;
    // Just the address is kept, so the string must outlive the stream.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    // Writing happens at the end of the string, so its length is also the position: after 100
    // bytes, an offset of 0 from the current place or from the end gives 100. Other requests
    // return -1 with an SDL error set.
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is asked of a stream written from start to end.
        if (offset != 0 || whence == RW_SEEK_SET)
            return SDL_SetError("a picture stream cannot seek");
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of items, not bytes: 10 items of 4 bytes append 40 bytes and return
    // 10.
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string with the encoded bytes stays with the caller.
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

// Every byte, flushed to disk for a regular file; throws naming the file and the reason.
void writeWhole(const std::filesystem::path& file, std::string_view bytes) {
    const auto fail = [&file](int error) {
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(error));
    };
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(errno);
    // Holds the first error and stops later ones from replacing it, so the message names the
    // original reason. The descriptor is closed in either case before anything is thrown.
    int error = 0;
    while (!bytes.empty() && error == 0) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    struct stat info {};
    // Pipes and terminals refuse fsync, so asking them would turn a good write into a failure.
    if (error == 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail(error);
}

#if defined(__SANITIZE_ADDRESS__)
// SDL unloads the GL driver with the last window, and the leak checker then reports the
// driver's own allocations from an unknown module. Kept loaded to the end, the driver is named
// in the report, so the suppression file can match it by library and nothing else.
void keepLoadedLibrariesToTheEnd() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            // The main program is listed with an empty name and is skipped. Returning 0 keeps the
            // walk going.
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it marks a library already in
    // memory as one that stays.
    for (const std::string& name : names)
        ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace

// The order of the members matters, as they are destroyed in reverse: events outlives the window
// and the input, and textInput is built before the overlay that refers to it. active starts true,
// so a first focus gain is not announced as a change.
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
    // The display is probed only when a desktop window was asked for. By then parts_ exists, so
    // SDL's events are already running.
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
#if defined(__SANITIZE_ADDRESS__)
    // Has to follow the opening of the window, which is what brings in the graphics driver.
    keepLoadedLibrariesToTheEnd();
#endif

    SdlInput::Handlers input;
    // The callbacks hold this object's address, which stays good because the object cannot be
    // copied and owns the SdlInput. Handlers are looked up at each event, so setHandlers may be
    // called later or again.
    input.pointer = [this](const PointerEvent& e) {
        if (parts_->handlers.pointer)
            parts_->handlers.pointer(e);
    };
    input.key = [this](SDL_Keycode key, bool repeat) {
        // Tested before the repeat check, so holding Backspace keeps deleting while the text field
        // is visible. Repeats of other keys are dropped.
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

// Defined here because unique_ptr can destroy Parts only where its full definition is known.
SdlApp::~SdlApp() = default;

void SdlApp::setHandlers(Handlers handlers) {
    parts_->handlers = std::move(handlers);
}

void SdlApp::setWindowIcon(text::Bytes png) {
    SDL_Window* window = parts_->window->window();
    if (!window || offscreen_)
        return;
    // The final 1 makes SDL_image close the stream, whether or not loading succeeds.
    SDL_Surface* icon =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!icon)
        throw std::runtime_error(std::string("the window icon is not a picture: ") +
                                 IMG_GetError());
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can go.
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
    // Acts on changes only: minimising can bring both a minimised and a lost-focus event, and the
    // second finds active already false. Touches are cancelled before the handler runs, so the
    // game learns of the pause with no pointer still down.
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
        // Input comes first, and an event it accepts does not reach the switch.
        if (p.input->handle(e, nowMs))
            continue;
        switch (e.type) {
            case SDL_QUIT:
                // Records the request without leaving the loop, so events still waiting are
                // handled as well.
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
                        // Done for each size change, even when the viewport reports none, so
                        // pointer positions follow the current window.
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
    // Runs once the queue is empty, so input that was already waiting counts before time-based
    // gestures are judged.
    p.input->update(nowMs);
}

void SdlApp::wheelAt(float x, float y, float delta, double nowMs) {
    parts_->input->wheelAt(x, y, delta, nowMs);
}

bool SdlApp::pressKey(std::string_view name) {
    // Copied into a string because SDL needs a terminating zero, which a string_view does not
    // promise.
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    if (key == SDLK_UNKNOWN)
        return false;
    if (key == SDLK_BACKSPACE && parts_->textInput.visible()) {
        parts_->textInput.backspace();
        return true;
    }
    KeyPress press;
    // The game's second back key, key code 94, is '^' among SDL's keys and means nothing
    // here: Escape and the Android back key stand for it.
    press.key = key == SDLK_ESCAPE || key == SDLK_AC_BACK ? Key::Back : Key::Other;
    // Asking SDL for the name again gives handlers one spelling: "a" arrives as "A".
    press.name = SDL_GetKeyName(key);
    if (parts_->handlers.key)
        parts_->handlers.key(press);
    // The handler gets the press by reference and can set defaultPrevented to keep Back from
    // ending the program. The test must therefore follow the call.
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
    // The game may have left a render target or a clip set; both are cleared so that the native
    // layer is not drawn into a texture or cut off.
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
    // The surface borrows the pixels without copying them, so they must stay alive until it is
    // freed. A row takes 4 bytes per pixel: 1280 pixels make 5120 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
    std::string png;
    // Encoding ends before writeWhole empties the target, so a picture that cannot be encoded
    // leaves an existing file as it was. The final 1 closes the stream, which frees it.
    const int result = IMG_SavePNG_RW(surface, growingBuffer(png), 1);
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    writeWhole(file, png);
}

}  // namespace platform::sdl
