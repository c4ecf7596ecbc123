/*
 * Logs each call with its arguments in calls_, then forwards it unchanged to SilentSoundManager,
 * so the log keeps the order of calls while the base class still handles them.
 */
#include "support/RecordingSoundManager.h"

namespace test_support {

void RecordingSoundManager::play(std::string_view name, float volume, int repetitions) {
    calls_.push_back({SoundCall::Kind::Play, std::string(name), {}, volume, repetitions, 0});
    // The qualified name reaches the base version; a plain play would call this override again
    // without end.
    platform::headless::SilentSoundManager::play(name, volume, repetitions);
}

void RecordingSoundManager::crossFade(std::string_view from, std::string_view to, double seconds,
                                      float volume, int repetitions) {
    // The target comes first and the source second, the reverse of the parameter order.
    calls_.push_back({SoundCall::Kind::CrossFade, std::string(to), std::string(from), volume,
                      repetitions, seconds});
    platform::headless::SilentSoundManager::crossFade(from, to, seconds, volume, repetitions);
}

void RecordingSoundManager::stop(std::string_view name) {
    calls_.push_back({SoundCall::Kind::Stop, std::string(name), {}, 0, 0, 0});
    platform::headless::SilentSoundManager::stop(name);
}

void RecordingSoundManager::setGlobalVolume(float volume) {
    calls_.push_back({SoundCall::Kind::GlobalVolume, {}, {}, volume, 0, 0});
    platform::headless::SilentSoundManager::setGlobalVolume(volume);
}

}  // namespace test_support
