#include "platform/sdl/MixerSoundManager.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "platform/SoundDuration.h"

namespace platform::sdl {

namespace {

constexpr int FIRST_CHANNELS = 16;
// The rate every sound of the game is made at: chunks are stored at the device's rate, and a
// faster device would hold each one at twice its size for no audible gain.
constexpr int DEVICE_RATE = 22050;
// 46 ms of sound per buffer, the usual latency: a tap is heard with no noticeable delay.
constexpr int BUFFER_FRAMES = 1024;
// Effects decode in a millisecond or two; music takes a tenth of a second and more, which the
// first frame must not wait for.
constexpr double LONG_SOUND_SECONDS = 10;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Headers that do not read leave the sound to the decoder, which names what is wrong.
std::optional<double> headerSeconds(text::Bytes encoded) {
    try {
        return encodedDurationSeconds(encoded);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::runtime_error decodeError(std::string_view name, const std::exception& reason) {
    return std::runtime_error("sound \"" + std::string(name) +
                              "\" does not decode: " + reason.what());
}

}  // namespace

std::unique_ptr<MixerSoundManager> MixerSoundManager::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Loaded here, on the game thread, so that decoding threads find the Ogg decoder ready.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(DEVICE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_FRAMES) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto manager = std::make_unique<MixerSoundManager>(OpenDevice{});
    manager->channelSound_.resize(static_cast<std::size_t>(Mix_AllocateChannels(FIRST_CHANNELS)));
    Mix_MasterVolume(MIX_MAX_VOLUME);
    return manager;
}

MixerSoundManager::~MixerSoundManager() {
    decoding_.clear();  // cancelled and joined while the device they decode for is open
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundManager::registerSound(std::string name, text::Bytes encoded) {
    if (const auto seconds = headerSeconds(encoded); seconds && *seconds > LONG_SOUND_SECONDS) {
        stop(name);
        chunks_.erase(name);
        decoding_.insert_or_assign(std::move(name),
                                   Decoding{std::make_unique<BackgroundDecode>(encoded), *seconds});
        return;
    }
    Chunk chunk;
    try {
        chunk = decodeChunk(encoded);
    } catch (const std::runtime_error& e) {
        throw decodeError(name, e);
    }
    stop(name);
    decoding_.erase(name);
    chunks_.insert_or_assign(std::move(name), std::move(chunk));
}

bool MixerSoundManager::hasSound(std::string_view name) const {
    return chunks_.find(name) != chunks_.end() || decoding_.find(name) != decoding_.end();
}

void MixerSoundManager::requireSound(std::string_view name) const {
    if (!hasSound(name))
        throw std::runtime_error("no sound named \"" + std::string(name) + "\"");
}

Mix_Chunk* MixerSoundManager::chunkOf(std::string_view name) const {
    const auto it = chunks_.find(name);
    return it == chunks_.end() ? nullptr : it->second.get();
}

double MixerSoundManager::durationSeconds(std::string_view name) const {
    requireSound(name);
    const Mix_Chunk* chunk = chunkOf(name);
    if (!chunk)
        return decoding_.find(name)->second.seconds;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
}

int MixerSoundManager::freeChannel() {
    const int count = static_cast<int>(channelSound_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel))
            return channel;
    }
    channelSound_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)));
    return count;
}

std::vector<int> MixerSoundManager::channelsOf(std::string_view name) const {
    std::vector<int> channels;
    const Mix_Chunk* chunk = chunkOf(name);
    if (!chunk)
        return channels;
    for (int channel = 0; channel < static_cast<int>(channelSound_.size()); ++channel) {
        if (channelSound_[channel] == name && Mix_Playing(channel) &&
            Mix_GetChunk(channel) == chunk) {
            channels.push_back(channel);
        }
    }
    return channels;
}

void MixerSoundManager::start(std::string_view name, float volume, int repetitions, int fadeMs) {
    Mix_Chunk* chunk = chunkOf(name);
    const int channel = freeChannel();
    // A fade-in rises to the channel's volume, so the volume is set before it starts.
    Mix_Volume(channel, mixerVolume(volume));
    const int loops = std::max(repetitions, 1) - 1;
    const int started = fadeMs > 0 ? Mix_FadeInChannel(channel, chunk, loops, fadeMs)
                                   : Mix_PlayChannel(channel, chunk, loops);
    if (started < 0) {
        throw std::runtime_error("sound \"" + std::string(name) +
                                 "\" does not play: " + Mix_GetError());
    }
    channelSound_[static_cast<std::size_t>(channel)] = std::string(name);
}

void MixerSoundManager::play(std::string_view name, float volume, int repetitions) {
    requireSound(name);
    if (chunkOf(name)) {
        start(name, volume, repetitions, 0);
    } else {
        held_.push_back({std::string(name), std::nullopt, 0, volume, repetitions});
    }
}

void MixerSoundManager::crossFade(std::string_view from, std::string_view to, double seconds,
                                  float volume, int repetitions) {
    requireSound(to);
    // A play of `from` still waiting would only start to fade out: it never starts.
    dropHeld(from);
    if (chunkOf(to)) {
        crossFadeNow(from, to, seconds, volume, repetitions);
    } else {
        held_.push_back({std::string(to), std::string(from), seconds, volume, repetitions});
    }
}

void MixerSoundManager::crossFadeNow(std::string_view from, std::string_view to, double seconds,
                                     float volume, int repetitions) {
    const int fadeMs = static_cast<int>(std::lround(std::max(seconds, 0.0) * 1000.0));
    for (const int channel : channelsOf(from)) {
        // The mixer ignores a fade-out on a channel still silent at the start of its fade-in.
        if (fadeMs > 0 && Mix_Volume(channel, -1) > 0) {
            Mix_FadeOutChannel(channel, fadeMs);
        } else {
            Mix_HaltChannel(channel);
        }
    }
    start(to, volume, repetitions, fadeMs);
}

void MixerSoundManager::dropHeld(std::string_view name) {
    std::erase_if(held_, [&](const HeldRequest& r) { return r.name == name; });
}

void MixerSoundManager::stop(std::string_view name) {
    dropHeld(name);
    for (const int channel : channelsOf(name))
        Mix_HaltChannel(channel);
}

bool MixerSoundManager::isPlaying(std::string_view name) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const HeldRequest& r) { return r.name == name; }) ||
           !channelsOf(name).empty();
}

void MixerSoundManager::setGlobalVolume(float volume) {
    globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(mixerVolume(globalVolume_));
}

void MixerSoundManager::deliverDecoded() {
    deliver(false);
}

void MixerSoundManager::waitForDecoding() {
    deliver(true);
}

void MixerSoundManager::deliver(bool wait) {
    bool delivered = false;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (!wait && !it->second.decode->finished()) {
            ++it;
            continue;
        }
        const std::string name = it->first;
        try {
            chunks_.insert_or_assign(name, it->second.decode->take());
            delivered = true;
        } catch (const std::runtime_error& e) {
            // Nothing asked for it can be carried out; the game plays on without the sound.
            std::cerr << "warning: " << decodeError(name, e).what() << '\n';
            dropHeld(name);
        }
        it = decoding_.erase(it);
    }
    if (!delivered)
        return;
    const auto firstReady = std::stable_partition(
        held_.begin(), held_.end(), [&](const HeldRequest& r) { return !chunkOf(r.name); });
    const std::vector<HeldRequest> ready(std::make_move_iterator(firstReady),
                                         std::make_move_iterator(held_.end()));
    held_.erase(firstReady, held_.end());
    for (const HeldRequest& r : ready) {
        if (r.from) {
            crossFadeNow(*r.from, r.name, r.seconds, r.volume, r.repetitions);
        } else {
            start(r.name, r.volume, r.repetitions, 0);
        }
    }
}

std::size_t MixerSoundManager::decodedBytes() const {
    std::size_t total = 0;
    for (const auto& [name, chunk] : chunks_)
        total += chunk->alen;
    return total;
}

int MixerSoundManager::playingChannels() const {
    return Mix_Playing(-1);
}

}  // namespace platform::sdl
