#pragma once
// Sound through SDL_mixer. Every sound, music too, is decoded once into a chunk, and every
// playing instance has a channel of its own: music can then cross-fade between two named
// sounds, and the global volume (the mixer's master volume, which multiplies each channel's
// own) reaches everything. Short sounds decode when registered; long ones (music) on threads
// of their own, and what is asked of them meanwhile waits for deliverDecoded(). There is one
// audio device, so one such manager at a time.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/SoundManager.h"
#include "platform/sdl/ChunkDecoding.h"

namespace platform::sdl {

class MixerSoundManager final : public SoundManager {
  public:
    // Opens the audio device with SDL's current driver; nullptr (and `error` filled in) when
    // it cannot be opened.
    static std::unique_ptr<MixerSoundManager> open(std::string& error);

    // Only open() makes one, once the device is open.
    class OpenDevice {
        friend class MixerSoundManager;
        OpenDevice() = default;
    };
    explicit MixerSoundManager(OpenDevice) {}
    ~MixerSoundManager() override;
    MixerSoundManager(const MixerSoundManager&) = delete;
    MixerSoundManager& operator=(const MixerSoundManager&) = delete;

    void registerSound(std::string name, text::Bytes encoded) override;
    bool hasSound(std::string_view name) const override;
    double durationSeconds(std::string_view name) const override;
    void play(std::string_view name, float volume = 1.0f, int repetitions = 1) override;
    void crossFade(std::string_view from, std::string_view to, double seconds, float volume,
                   int repetitions) override;
    void stop(std::string_view name) override;
    bool isPlaying(std::string_view name) const override;
    void setGlobalVolume(float volume) override;
    float globalVolume() const override { return globalVolume_; }
    void deliverDecoded() override;
    void waitForDecoding() override;

    // The memory the decoded sounds take, those still decoding left out.
    std::size_t decodedBytes() const;
    // How many channels play right now, fading ones included.
    int playingChannels() const;
    // How many sounds are still decoding.
    std::size_t decodingSounds() const { return decoding_.size(); }

  private:
    struct Decoding {
        std::unique_ptr<BackgroundDecode> decode;
        double seconds;  // from the headers, until the chunk tells
    };
    // A play or cross-fade asked of a sound still decoding, carried out when it is done.
    struct HeldRequest {
        std::string name;
        std::optional<std::string> from;  // set for a cross-fade: the sound that fades out
        double seconds;
        float volume;
        int repetitions;
    };

    Mix_Chunk* chunkOf(std::string_view name) const;
    void requireSound(std::string_view name) const;
    // A silent channel, more of them when all are busy.
    int freeChannel();
    std::vector<int> channelsOf(std::string_view name) const;
    // Starts `name` on a free channel, fading in over `fadeMs` when that is positive.
    void start(std::string_view name, float volume, int repetitions, int fadeMs);
    void crossFadeNow(std::string_view from, std::string_view to, double seconds, float volume,
                      int repetitions);
    void dropHeld(std::string_view name);
    // Moves the finished decodes (all of them when `wait`) into chunks and carries out the
    // requests held for them, in the order they were made.
    void deliver(bool wait);

    std::map<std::string, Chunk, std::less<>> chunks_;
    std::map<std::string, Decoding, std::less<>> decoding_;
    std::vector<HeldRequest> held_;
    std::vector<std::string> channelSound_;  // which sound each channel was last given
    float globalVolume_ = 1.0f;
};

}  // namespace platform::sdl
