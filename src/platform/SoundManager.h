#pragma once
// Named sounds, each a decoded chunk on its own channel, so music can cross-fade to another
// named sound and every sound follows the global volume.

#include <string>
#include <string_view>

#include "text/Resources.h"

namespace platform {

class SoundManager {
  public:
    virtual ~SoundManager() = default;
    // `encoded` is an Ogg Vorbis or WAV file; it is decoded once, here. Data that does not
    // decode throws std::runtime_error naming the sound.
    virtual void registerSound(std::string name, text::Bytes encoded) = 0;
    virtual bool hasSound(std::string_view name) const = 0;
    virtual double durationSeconds(std::string_view name) const = 0;
    // Plays `repetitions` times in all (at least once; music uses 999) at `volume` 0..1, on a
    // channel of its own. A name never registered throws std::runtime_error naming it.
    virtual void play(std::string_view name, float volume = 1.0f, int repetitions = 1) = 0;
    // Fades every instance of `from` out while `to` fades in to `volume`, over `seconds`.
    virtual void crossFade(std::string_view from, std::string_view to, double seconds, float volume,
                           int repetitions) = 0;
    virtual void stop(std::string_view name) = 0;
    virtual bool isPlaying(std::string_view name) const = 0;
    // Scales every sound, playing or to come.
    virtual void setGlobalVolume(float volume) = 0;
    virtual float globalVolume() const = 0;
};

}  // namespace platform
