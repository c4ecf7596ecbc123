#pragma once
// The device services of the real program: the wall clock, device-seeded random numbers,
// the storage folder with its background writer, sound (with its fallbacks), HTTP, the
// device id, the browser and the text renderer. The window, its overlay and text input and
// the application come from the window side and are added before installing.

#include <filesystem>
#include <memory>

#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/sdl/CurlHttpClient.h"
#include "platform/sdl/MachineIdentity.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SystemClock.h"
#include "platform/sdl/TtfTextRenderer.h"

namespace platform::sdl {

class DeviceServices {
  public:
    // "data" inside the game's private storage directory (SDL_GetPrefPath).
    static std::filesystem::path defaultStorageFolder();

    // `resources` (normally embeddedResources()) must outlive this object.
    DeviceServices(const Resources& resources, std::filesystem::path storageFolder);
    // Finishes the queued writes.
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // Everything but app, overlay and textInput, which the caller fills in.
    Services services();

    // One frame's deliveries, as the loop makes them: finished writes, then HTTP answers.
    void deliver();

    Files& files() { return files_; }
    SoundManager& sound() { return *sound_; }
    HttpClient& http() { return http_; }
    TtfTextRenderer& text() { return text_; }

  private:
    const Resources& resources_;
    SystemClock clock_;
    SeededRandom random_;
    PosixFiles files_;
    std::unique_ptr<SoundManager> sound_;
    CurlHttpClient http_;
    MachineIdentity identity_;
    SdlBrowser browser_;
    TtfTextRenderer text_;
};

}  // namespace platform::sdl
