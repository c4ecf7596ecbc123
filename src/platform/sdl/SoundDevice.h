#pragma once
// Chooses the sound manager the program runs with: the audio device when it opens, else
// SDL's dummy driver (sound is then computed but not heard), else the silent manager. Each
// fallback writes one warning to standard error.

#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/SoundManager.h"

namespace platform::sdl {

// `clock` times the silent manager's sounds and must outlive it.
std::unique_ptr<SoundManager> openSoundManager(const Clock& clock,
                                               const std::string& fallbackDriver = "dummy");

}  // namespace platform::sdl
