#pragma once
// A sound manager without an audio device: it registers sounds, knows their durations and
// keeps track of what would be playing, so game logic behaves as with sound. Given a clock,
// a sound stops "playing" when its repetitions would have ended.

#include <map>
#include <vector>

#include "platform/Device.h"
#include "platform/SoundManager.h"

namespace platform::headless {

class SilentSoundManager : public SoundManager {
  public:
    explicit SilentSoundManager(const Clock* clock = nullptr) : clock_(clock) {}

    void registerSound(std::string name, text::Bytes encoded) override;
    bool hasSound(std::string_view name) const override;
    double durationSeconds(std::string_view name) const override;
    void play(std::string_view name, float volume = 1.0f, int repetitions = 1) override;
    void crossFade(std::string_view from, std::string_view to, double seconds, float volume,
                   int repetitions) override;
    void stop(std::string_view name) override;
    bool isPlaying(std::string_view name) const override;
    void setGlobalVolume(float volume) override { globalVolume_ = volume; }
    float globalVolume() const override { return globalVolume_; }

    // The volume the newest playing instance of `name` was started with; 0 when silent.
    float volumeOf(std::string_view name) const;

  private:
    struct Instance {
        std::string name;
        float volume;
        double endsAtMs;
    };

    // Non-virtual, so that one call of the game is one call in a recording.
    void start(std::string_view name, float volume, int repetitions);
    void halt(std::string_view name);
    void requireSound(std::string_view name) const;
    bool running(const Instance& instance) const;

    const Clock* clock_;
    std::map<std::string, double, std::less<>> durations_;
    std::vector<Instance> playing_;
    float globalVolume_ = 1.0f;
};

}  // namespace platform::headless
