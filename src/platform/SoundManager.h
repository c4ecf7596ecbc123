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
    // `encoded` is an Ogg Vorbis or WAV file; it is decoded once. A manager may decode a long
    // sound in the background: the sound is known at once (its duration read from its headers),
    // and what is asked of it meanwhile is held until deliverDecoded() finds it done. Data that
    // does not decode throws std::runtime_error naming the sound; a background decode that fails
    // is reported on standard error, and the sound is then unknown.
    virtual void registerSound(std::string name, text::Bytes encoded) = 0;
    virtual bool hasSound(std::string_view name) const = 0;
    virtual double durationSeconds(std::string_view name) const = 0;
    // Plays `repetitions` times in all (at least once; music uses 999) at `volume` 0..1, on a
    // channel of its own. A name never registered throws std::runtime_error naming it. A sound
    // whose play is held counts as playing.
    virtual void play(std::string_view name, float volume = 1.0f, int repetitions = 1) = 0;
    // Fades every instance of `from` out while `to` fades in to `volume`, over `seconds`.
    virtual void crossFade(std::string_view from, std::string_view to, double seconds, float volume,
                           int repetitions) = 0;
    virtual void stop(std::string_view name) = 0;
    virtual bool isPlaying(std::string_view name) const = 0;
    // Scales every sound, playing or to come.
    virtual void setGlobalVolume(float volume) = 0;
    virtual float globalVolume() const = 0;

    // Carries out the plays and cross-fades held for sounds whose decoding has finished, in
    // the order they were asked for; the loop calls it once a frame.
    virtual void deliverDecoded() {}
    // Waits until every sound is decoded, then delivers: a run that must sound the same every
    // time calls it at a fixed frame.
    virtual void waitForDecoding() {}
};

}  // namespace platform
