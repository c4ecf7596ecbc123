/*
 * Keeps a list of started instances, each with the time it would end, and answers every question
 * about playing from that list and the clock. Durations come from the file headers at
 * registration. An instance leaves the list when its name is halted, or when a later start finds
 * its time is over.
 */
#include "platform/headless/SilentSoundManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/SoundDuration.h"

namespace platform::headless {

void SilentSoundManager::registerSound(std::string name, text::Bytes encoded) {
    double seconds = 0;
    try {
        // Read before anything changes, so bad data leaves an earlier sound of this name
        // registered and playing.
        seconds = encodedDurationSeconds(encoded);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("sound \"" + name + "\": " + e.what());
    }
    // Registering a name again ends its running instances. This must come before the next line,
    // which moves the name away.
    halt(name);
    durations_[std::move(name)] = seconds;
}

bool SilentSoundManager::hasSound(std::string_view name) const {
    return durations_.find(name) != durations_.end();
}

double SilentSoundManager::durationSeconds(std::string_view name) const {
    requireSound(name);
    return durations_.find(name)->second;
}

void SilentSoundManager::requireSound(std::string_view name) const {
    if (!hasSound(name))
        throw std::runtime_error("no sound named \"" + std::string(name) + "\"");
}

bool SilentSoundManager::running(const Instance& instance) const {
    // Without a clock nothing ends by itself; an instance runs until it is halted.
    return !clock_ || clock_->nowMs() < instance.endsAtMs;
}

void SilentSoundManager::play(std::string_view name, float volume, int repetitions) {
    start(name, volume, repetitions);
}

void SilentSoundManager::start(std::string_view name, float volume, int repetitions) {
    requireSound(name);
    // Drops finished instances here so that the list does not grow with each play; the const
    // queries skip them by checking running() themselves.
    std::erase_if(playing_, [&](const Instance& i) { return !running(i); });
    // A 2.5 s sound played 3 times lasts 7500 ms; a count of 0 or less plays once.
    const double playMs = durationSeconds(name) * 1000.0 * std::max(repetitions, 1);
    const double endsAt =
        clock_ ? clock_->nowMs() + playMs : std::numeric_limits<double>::infinity();
    playing_.push_back({std::string(name), volume, endsAt});
}

// Nothing is heard, so the old sound ends at once rather than after the fade.
void SilentSoundManager::crossFade(std::string_view from, std::string_view to, double, float volume,
                                   int repetitions) {
    // Checked first, so that an unknown target throws while the old sound is still playing.
    requireSound(to);
    halt(from);
    start(to, volume, repetitions);
}

void SilentSoundManager::stop(std::string_view name) {
    halt(name);
}

void SilentSoundManager::halt(std::string_view name) {
    std::erase_if(playing_, [&](const Instance& i) { return i.name == name; });
}

bool SilentSoundManager::isPlaying(std::string_view name) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Instance& i) { return i.name == name && running(i); });
}

float SilentSoundManager::volumeOf(std::string_view name) const {
    // New instances are appended, so walking backwards meets the newest first.
    for (auto it = playing_.rbegin(); it != playing_.rend(); ++it) {
        if (it->name == name && running(*it))
            return it->volume;
    }
    return 0.0f;
}

}  // namespace platform::headless
