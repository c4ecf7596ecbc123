#include "platform/sdl/MixerSoundManager.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::sdl {

namespace {

constexpr int FIRST_CHANNELS = 16;
// The rate every sound of the game is made at: chunks are stored at the device's rate, and a
// faster device would hold each one at twice its size for no audible gain.
constexpr int DEVICE_RATE = 22050;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerSoundManager> MixerSoundManager::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(DEVICE_RATE, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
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
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundManager::registerSound(std::string name, text::Bytes encoded) {
    // Closed here rather than by the loader, which leaks it when the data does not decode.
    SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    Chunk chunk(source ? Mix_LoadWAV_RW(source, 0) : nullptr);
    if (source)
        SDL_RWclose(source);
    if (!chunk) {
        throw std::runtime_error("sound \"" + name + "\" does not decode: " + Mix_GetError());
    }
    stop(name);
    chunks_[std::move(name)] = std::move(chunk);
}

bool MixerSoundManager::hasSound(std::string_view name) const {
    return chunks_.find(name) != chunks_.end();
}

Mix_Chunk* MixerSoundManager::chunkOf(std::string_view name) const {
    const auto it = chunks_.find(name);
    if (it == chunks_.end())
        throw std::runtime_error("no sound named \"" + std::string(name) + "\"");
    return it->second.get();
}

double MixerSoundManager::durationSeconds(std::string_view name) const {
    const Mix_Chunk* chunk = chunkOf(name);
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
    const auto it = chunks_.find(name);
    if (it == chunks_.end())
        return channels;
    for (int channel = 0; channel < static_cast<int>(channelSound_.size()); ++channel) {
        if (channelSound_[channel] == name && Mix_Playing(channel) &&
            Mix_GetChunk(channel) == it->second.get()) {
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
    start(name, volume, repetitions, 0);
}

void MixerSoundManager::crossFade(std::string_view from, std::string_view to, double seconds,
                                  float volume, int repetitions) {
    chunkOf(to);
    const int fadeMs = static_cast<int>(std::lround(std::max(seconds, 0.0) * 1000.0));
    for (const int channel : channelsOf(from)) {
        if (fadeMs > 0) {
            Mix_FadeOutChannel(channel, fadeMs);
        } else {
            Mix_HaltChannel(channel);
        }
    }
    start(to, volume, repetitions, fadeMs);
}

void MixerSoundManager::stop(std::string_view name) {
    for (const int channel : channelsOf(name))
        Mix_HaltChannel(channel);
}

bool MixerSoundManager::isPlaying(std::string_view name) const {
    return !channelsOf(name).empty();
}

void MixerSoundManager::setGlobalVolume(float volume) {
    globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(mixerVolume(globalVolume_));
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
