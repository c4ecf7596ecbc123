/*
 * Opens the mixer on the normal audio driver, then on the fallback driver, and returns a silent
 * manager if both fail, so the caller gets a manager either way.
 */
#include "platform/sdl/SoundDevice.h"

#include <stdlib.h>

#include <iostream>
#include <optional>

#include "platform/headless/SilentSoundManager.h"
#include "platform/sdl/MixerSoundManager.h"

namespace platform::sdl {

std::unique_ptr<SoundManager> openSoundManager(const Clock& clock,
                                               const std::string& fallbackDriver) {
    std::string error;
    if (auto mixer = MixerSoundManager::open(error))
        return mixer;
    const char* driver = ::getenv("SDL_AUDIODRIVER");
    // If the variable already names the fallback, the first attempt has just used it and a retry
    // would gain nothing.
    if (!driver || fallbackDriver != driver) {
        // Copied because setenv may invalidate the pointer getenv returned.
        const std::optional<std::string> chosen =
            driver ? std::optional<std::string>(driver) : std::nullopt;
        std::string fallbackError;
        ::setenv("SDL_AUDIODRIVER", fallbackDriver.c_str(), 1);
        if (auto mixer = MixerSoundManager::open(fallbackError)) {
            std::cerr << "warning: no audio device (" << error << "); sound runs on the "
                      << fallbackDriver << " driver and is not heard\n";
            return mixer;
        }
        // The environment belongs to the whole process, so a failed retry puts the earlier state
        // back, including "not set".
        if (chosen) {
            ::setenv("SDL_AUDIODRIVER", chosen->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
        error += "; " + fallbackDriver + " driver: " + fallbackError;
    }
    std::cerr << "warning: no audio device (" << error << "); sound is off\n";
    return std::make_unique<headless::SilentSoundManager>(&clock);
}

}  // namespace platform::sdl
