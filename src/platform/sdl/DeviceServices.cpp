/*
 * Builds the services, owns them and hands them out as raw pointers, which are good only while
 * this object lives. Members are made in the order the header declares them, so the file storage
 * exists before the identity that keeps a reference to it.
 */
#include "platform/sdl/DeviceServices.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/sdl/SoundDevice.h"
#include "platform/sdl/TtfTextRenderer.h"

namespace platform::sdl {

std::filesystem::path DeviceServices::defaultStorageFolder() {
    char* pref = SDL_GetPrefPath("golzar", "golzar");
    if (!pref)
        throw std::runtime_error(std::string("no private storage folder: ") + SDL_GetError());
    // The game names its files "data/..." itself, so the root is the application's folder.
    std::filesystem::path folder(pref);
    // SDL allocated the string and the caller must free it; the path already has its own copy.
    SDL_free(pref);
    return folder.has_filename() ? folder : folder.parent_path();  // without its closing '/'
}

DeviceServices::DeviceServices(const text::Resources& resources, Clock& clock,
                               std::filesystem::path storageFolder,
                               std::optional<std::uint64_t> seed)
    : resources_(resources),
      clock_(clock),
      random_(seed ? SeededRandom(*seed) : SeededRandom::fromDevice()),
      files_(std::move(storageFolder)),
      sound_(openSoundManager(clock_)),
      identity_(files_),
      text_(std::make_unique<TtfTextRenderer>(resources)) {}

// Runs before any member is destroyed, so the storage is still whole while its writes drain.
DeviceServices::~DeviceServices() {
    files_.waitForWrites();
}

Services DeviceServices::services() {
    Services s;
    s.clock = &clock_;
    s.random = &random_;
    s.files = &files_;
    s.sound = sound_.get();
    s.http = &http_;
    s.deviceIdentity = &identity_;
    s.browser = &browser_;
    s.text = text_.get();
    s.images = &images_;
    s.resources = &resources_;
    return s;
}

}  // namespace platform::sdl
