#pragma once
// The silent sound manager that also keeps every call the game made, in order, for tests
// that check what was played, cross-faded and turned down.

#include <vector>

#include "platform/headless/SilentSoundManager.h"

namespace test_support {

struct SoundCall {
    enum class Kind { Play, CrossFade, Stop, GlobalVolume };
    Kind kind;
    std::string name;  // the sound played or stopped; the sound faded to
    std::string from;  // the sound faded from
    float volume = 0;  // the sound's volume, or the global volume
    int repetitions = 0;
    double seconds = 0;  // the fade time
    bool operator==(const SoundCall&) const = default;
};

class RecordingSoundManager final : public platform::headless::SilentSoundManager {
  public:
    using platform::headless::SilentSoundManager::SilentSoundManager;

    void play(std::string_view name, float volume = 1.0f, int repetitions = 1) override;
    void crossFade(std::string_view from, std::string_view to, double seconds, float volume,
                   int repetitions) override;
    void stop(std::string_view name) override;
    void setGlobalVolume(float volume) override;

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    std::vector<SoundCall> calls_;
};

}  // namespace test_support
