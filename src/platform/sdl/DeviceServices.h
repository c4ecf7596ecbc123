#pragma once
// The device services of the real program: random numbers, the storage folder with its
// background writer, sound (with its fallbacks), HTTP, the device id, the browser and the text
// renderer. The clock is the program's; the window's overlay, text input and application are
// added by the caller before installing. No SDL header is needed to hold one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/sdl/CurlHttpClient.h"
#include "platform/sdl/MachineIdentity.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace platform::sdl {

class DeviceServices {
  public:
    // The game's private storage directory (SDL_GetPrefPath); the game keeps its own files in
    // "data" inside it.
    static std::filesystem::path defaultStorageFolder();

    // `resources` (normally embeddedResources()) and `clock` must outlive this object. Without
    // a seed the random numbers are seeded from the device.
    DeviceServices(const text::Resources& resources, Clock& clock,
                   std::filesystem::path storageFolder,
                   std::optional<std::uint64_t> seed = std::nullopt);
    // Finishes the queued writes.
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // Everything but app, overlay and textInput, which the caller fills in.
    Services services();

    Files& files() { return files_; }
    HttpClient& http() { return http_; }

  private:
    const text::Resources& resources_;
    Clock& clock_;
    SeededRandom random_;
    PosixFiles files_;
    std::unique_ptr<SoundManager> sound_;
    CurlHttpClient http_;
    MachineIdentity identity_;
    SdlBrowser browser_;
    std::unique_ptr<TextRenderer> text_;
    SdlImageDecoder images_;
};

}  // namespace platform::sdl
