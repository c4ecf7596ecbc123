/*
 * Tests how sounds are measured, decoded, played and faded, using WAV and Ogg bytes built in
 * memory and, in one test, the game's own sounds. One shared scenario runs against the manager
 * that opens on this machine, the fallbacks and the recording manager, so that they agree on what
 * callers see. The mixer tests add channels, volumes and long music that decodes in the
 * background: requests for it are held until waitForDecoding delivers it. Fades in the mixer run
 * in real time and are polled against a deadline, while the silent manager follows a clock the
 * test moves by hand.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/SoundDuration.h"
#include "platform/sdl/MixerSoundManager.h"
#include "platform/sdl/SoundDevice.h"
#include "platform/sdl/SystemClock.h"
#include "support/RecordingSoundManager.h"
#include "support/TestClock.h"
#include "text/Resources.h"

namespace {

using platform::SoundManager;
using platform::headless::SilentSoundManager;
using test_support::RecordingSoundManager;
using test_support::SoundCall;
using test_support::TestClock;
using text::Bytes;

// Writes the lowest byte first, the order both WAV and Ogg use: 22050 is 0x5622, so four bytes
// come out as 22 56 00 00. Higher bytes that do not fit are dropped, and bytes must not exceed 8,
// the width of value.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Adds the bare characters with neither length nor terminator, as chunk and page tags need.
void put(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A mono 16-bit tone.
std::vector<std::uint8_t> wavTone(double seconds, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> wav;
    put(wav, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus two bytes per sample.
    put(wav, 36 + samples * 2, 4);
    put(wav, "WAVEfmt ");
    put(wav, 16, 4);
    put(wav, 1, 2);  // PCM
    put(wav, 1, 2);  // mono
    put(wav, rate, 4);
    put(wav, rate * 2, 4);  // bytes per second
    put(wav, 2, 2);
    put(wav, 16, 2);
    put(wav, "data");
    put(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The cast wraps negative samples to two's complement, so -1 is stored as FF FF. The peak
        // of 8000 stays well inside the 16-bit range.
        put(wav, static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.06))), 2);
    }
    return wav;
}

// Builds a page with a single packet in a single segment. The packet must be shorter than 255
// bytes, as its length goes into one byte and 255 there would mean that the packet continues.
std::vector<std::uint8_t> oggPage(std::uint64_t granule, std::vector<std::uint8_t> packet) {
    std::vector<std::uint8_t> page;
    put(page, "OggS");
    put(page, 0, 1);
    put(page, 0, 1);
    put(page, granule, 8);
    put(page, 1, 4);  // stream
    put(page, 0, 4);  // sequence
    put(page, 0, 4);  // checksum, not read
    put(page, 1, 1);
    put(page, packet.size(), 1);
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

// The pages a duration is read from: the Vorbis identification header and a last audio page.
std::vector<std::uint8_t> oggHeaders(std::uint32_t rate, std::uint64_t samples) {
    std::vector<std::uint8_t> id;
    put(id, "\x01vorbis");
    put(id, 0, 4);
    put(id, 2, 1);
    put(id, rate, 4);
    id.resize(id.size() + 13, 0);  // the rest of the header
    auto ogg = oggPage(0, id);
    const auto audio = oggPage(samples, std::vector<std::uint8_t>(40, 0x55));
    // A granule position of all ones marks a page on which no packet ends. A reader must skip it
    // and take the position from the page before, or the length comes out absurdly large.
    const auto unfinished = oggPage(~std::uint64_t{0}, std::vector<std::uint8_t>(30, 0x33));
    ogg.insert(ogg.end(), audio.begin(), audio.end());
    ogg.insert(ogg.end(), unfinished.begin(), unfinished.end());
    return ogg;
}

// The vector is often a temporary that dies with the calling statement, so a manager that decodes
// later cannot count on it still being there.
text::Bytes bytes(const std::vector<std::uint8_t>& v) {
    return {v.data(), v.size()};
}

TEST(SoundDurationTest, ReadsWavAndOggHeadersAndNamesOtherData) {
    EXPECT_DOUBLE_EQ(platform::encodedDurationSeconds(bytes(wavTone(0.5))), 0.5);
    EXPECT_DOUBLE_EQ(platform::encodedDurationSeconds(bytes(oggHeaders(44100, 66150))), 1.5);
    const std::vector<std::uint8_t> junk = {'M', 'T', 'h', 'd', 0, 0};
    EXPECT_THROW(platform::encodedDurationSeconds(bytes(junk)), std::runtime_error);
}

// The tone must last 2 seconds, both for the duration check and so that nothing ends by itself
// between the checks. The recording test lists these calls one by one, so a change to them here
// has to be repeated there.
template <typename Manager>
void playsCrossFadesAndStops(Manager& sound, const std::vector<std::uint8_t>& tone) {
    sound.registerSound("menu_background", bytes(tone));
    sound.registerSound("game_background", bytes(tone));
    sound.registerSound("harvest", bytes(tone));
    EXPECT_TRUE(sound.hasSound("harvest"));
    EXPECT_FALSE(sound.hasSound("yield"));
    EXPECT_NEAR(sound.durationSeconds("harvest"), 2.0, 0.01);

    sound.play("menu_background", 1.0f, 999);
    sound.setGlobalVolume(0.0f);
    EXPECT_EQ(sound.globalVolume(), 0.0f);
    EXPECT_TRUE(sound.isPlaying("menu_background")) << "silenced music plays on";
    sound.setGlobalVolume(1.0f);

    sound.crossFade("menu_background", "game_background", 0.05, 1.0f, 999);
    // The old music is not checked here, because it may still be fading out for 0.05 seconds in a
    // manager that plays in real time.
    EXPECT_TRUE(sound.isPlaying("game_background"));
    sound.play("harvest");
    EXPECT_TRUE(sound.isPlaying("harvest"));
    sound.stop("harvest");
    EXPECT_FALSE(sound.isPlaying("harvest"));
    // "yield" is deliberately never registered above; playing an unknown name has to throw and not
    // pass silently.
    EXPECT_THROW(sound.play("yield"), std::runtime_error);
}

TEST(SoundTest, WithNoAudioDeviceTheManagerStillOpensAndPlays) {
    platform::sdl::SystemClock clock;
    auto sound = platform::sdl::openSoundManager(clock);
    ASSERT_TRUE(sound);
    playsCrossFadesAndStops(*sound, wavTone(2.0));
}

TEST(SoundTest, MixerGivesEveryInstanceItsOwnChannelAndScalesThemAll) {
    std::string error;
    auto sound = platform::sdl::MixerSoundManager::open(error);
    ASSERT_TRUE(sound) << error;
    sound->registerSound("yield", bytes(wavTone(2.0)));
    // 2 seconds at 22050 frames, with 2 channels of 2 bytes each, make 176400 bytes: the mono tone
    // has been widened to stereo.
    EXPECT_EQ(sound->decodedBytes(), 2 * 22050 * 2 * sizeof(std::int16_t))
        << "a 22.05 kHz sound is held at its own rate, in stereo 16-bit";
    // SDL_mixer starts with 8 channels, so 40 instances at once need the manager to allocate more.
    for (int i = 0; i < 40; ++i)
        sound->play("yield", 0.5f);
    EXPECT_EQ(sound->playingChannels(), 40);

    sound->setGlobalVolume(0.25f);
    // SDL_mixer volumes run from 0 to 128: 0.25 becomes 32 for the master and 0.5 becomes 64 for
    // the channel. Passing -1 as the volume asks for the value without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    EXPECT_EQ(Mix_Volume(0, -1), 64) << "the channel keeps its own volume under the master";

    sound->registerSound("music", bytes(wavTone(2.0)));
    sound->play("music", 1.0f, 999);
    sound->crossFade("music", "yield", 0.02, 1.0f, 1);
    // The fade runs on the mixer's own time, so the test polls for its end. The deadline turns a
    // fade that never finishes into a failed check instead of a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound->isPlaying("music") && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(sound->isPlaying("music")) << "the old music fades out";

    // One stop by name ends every instance of the sound, including the one the cross-fade faded
    // in.
    sound->stop("yield");
    EXPECT_EQ(sound->playingChannels(), 0);
    EXPECT_THROW(sound->registerSound("broken", bytes({1, 2, 3, 4})), std::runtime_error);
}

// Music long enough to be decoded off the calling thread.
constexpr double MUSIC_SECONDS = 12.0;

TEST(SoundTest, RequestsForMusicStillDecodingAreHeldThenCarriedOutInOrder) {
    std::string error;
    auto sound = platform::sdl::MixerSoundManager::open(error);
    ASSERT_TRUE(sound) << error;
    const auto music = wavTone(MUSIC_SECONDS);
    sound->registerSound("menu_background", bytes(music));
    sound->registerSound("game_background", bytes(music));
    sound->registerSound("level_up", bytes(music));
    sound->registerSound("harvest", bytes(wavTone(0.5)));
    // The 12-second pieces are left to the background, while the half-second effect is ready when
    // registerSound returns.
    EXPECT_EQ(sound->decodingSounds(), 3u) << "an effect decodes at once";
    EXPECT_TRUE(sound->hasSound("menu_background"));
    // The length is known before decoding because it comes from the headers.
    EXPECT_DOUBLE_EQ(sound->durationSeconds("menu_background"), MUSIC_SECONDS);

    sound->play("harvest");
    sound->play("menu_background", 0.5f, 999);
    sound->setGlobalVolume(0.25f);
    // A stop cancels a play that is still held, so level_up must stay silent once it has decoded.
    sound->play("level_up");
    sound->stop("level_up");
    EXPECT_EQ(sound->playingChannels(), 1) << "only the effect plays before delivery";
    EXPECT_TRUE(sound->isPlaying("menu_background")) << "a held play counts as playing";
    EXPECT_FALSE(sound->isPlaying("level_up"));

    sound->waitForDecoding();
    EXPECT_EQ(sound->decodingSounds(), 0u);
    // Three pieces of 12 seconds and one of 0.5 make 36.5 seconds, or 804825 frames of 4 bytes:
    // 3219300 bytes.
    EXPECT_EQ(
        sound->decodedBytes(),
        2 * sizeof(std::int16_t) * static_cast<std::size_t>(22050 * (3 * MUSIC_SECONDS + 0.5)));
    EXPECT_EQ(sound->playingChannels(), 2) << "the menu music joins the effect; level_up stopped";
    EXPECT_TRUE(sound->isPlaying("menu_background"));
    EXPECT_FALSE(sound->isPlaying("level_up"));
    EXPECT_EQ(Mix_MasterVolume(-1), 32) << "the global volume set meanwhile holds";
    int halfVolume = 0;
    // Mix_AllocateChannels(-1) returns the channel count without changing it. Idle channels are
    // left out since they may keep an old volume, and the effect plays at full volume, so the one
    // match is the music started at 0.5.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        halfVolume += Mix_Playing(channel) && Mix_Volume(channel, -1) == 64;
    EXPECT_EQ(halfVolume, 1) << "the music starts at the volume it was asked for";
}

TEST(SoundTest, ACrossFadeToMusicStillDecodingStartsItAndDropsTheHeldOldMusic) {
    std::string error;
    auto sound = platform::sdl::MixerSoundManager::open(error);
    ASSERT_TRUE(sound) << error;
    const auto music = wavTone(MUSIC_SECONDS);
    sound->registerSound("menu_background", bytes(music));
    sound->registerSound("game_background", bytes(music));
    sound->play("menu_background", 1.0f, 999);
    sound->crossFade("menu_background", "game_background", 1.0, 1.0f, 999);
    EXPECT_FALSE(sound->isPlaying("menu_background")) << "it never started, so it never will";
    EXPECT_TRUE(sound->isPlaying("game_background"));
    // The failed request must leave the held game music untouched; the checks after decoding show
    // that it still starts.
    EXPECT_THROW(sound->crossFade("game_background", "yield", 1, 1, 1), std::runtime_error);

    sound->waitForDecoding();
    EXPECT_EQ(sound->playingChannels(), 1);
    EXPECT_TRUE(sound->isPlaying("game_background"));
    // The fade-in begins when the music is delivered, not when it was asked for, so with a fade of
    // 1 second it is still under way here.
    EXPECT_EQ(Mix_FadingChannel(0), MIX_FADING_IN);

    // Music playing now fades out when the music it fades to has decoded.
    sound->registerSound("menu_background", bytes(music));
    sound->crossFade("game_background", "menu_background", 0.05, 1.0f, 999);
    EXPECT_EQ(sound->playingChannels(), 1) << "the old music plays on until the new can start";
    sound->waitForDecoding();
    EXPECT_TRUE(sound->isPlaying("menu_background"));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound->isPlaying("game_background") && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(sound->isPlaying("game_background"));
}

TEST(SoundTest, MusicThatFailsToDecodeLaterIsReportedAndForgotten) {
    std::string error;
    auto sound = platform::sdl::MixerSoundManager::open(error);
    ASSERT_TRUE(sound) << error;
    // Headers that promise twenty minutes of Vorbis, with no codec setup behind them.
    sound->registerSound("menu_background", bytes(oggHeaders(22050, 22050 * 1200)));
    EXPECT_TRUE(sound->hasSound("menu_background"));
    sound->play("menu_background", 1.0f, 999);
    // Capturing starts before the wait because the warning is written while the failed result is
    // delivered. The sound and its held play are then both dropped.
    testing::internal::CaptureStderr();
    sound->waitForDecoding();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("\"menu_background\" does not decode"), std::string::npos) << warnings;
    EXPECT_FALSE(sound->hasSound("menu_background"));
    EXPECT_FALSE(sound->isPlaying("menu_background"));
    EXPECT_EQ(sound->playingChannels(), 0);
}

TEST(SoundTest, AManagerGoesWhileItsMusicIsStillDecoding) {
    std::string error;
    // Each round ends by destroying a manager with a decode pending and a play held. That must
    // neither hang nor crash, and it has to release the device for the next open.
    for (int round = 0; round < 3; ++round) {
        auto sound = platform::sdl::MixerSoundManager::open(error);
        ASSERT_TRUE(sound) << error;
        sound->registerSound("menu_background", bytes(wavTone(MUSIC_SECONDS)));
        sound->play("menu_background", 1.0f, 999);
    }
    auto sound = platform::sdl::MixerSoundManager::open(error);
    ASSERT_TRUE(sound) << "the device was closed each time: " << error;
}

// Restores SDL_AUDIODRIVER, which the fallback changes for the whole process.
class AudioDriverEnvironment {
  public:
    explicit AudioDriverEnvironment(const char* driver) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. If
        // the variable was not set, saved_ stays empty and the destructor removes it again.
        if (const char* now = ::getenv("SDL_AUDIODRIVER"))
            saved_ = now;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverEnvironment() {
        if (saved_) {
            ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> saved_;
};

TEST(SoundTest, FallsBackToTheDummyDriverThenToSilenceWithOneWarning) {
    platform::sdl::SystemClock clock;
    struct Case {
        const char* fallback;
        bool audible;
        const char* warning;
    };
    for (const Case c :
         {Case{"dummy", true, "dummy driver"}, Case{"nosuchdriver", false, "sound is off"}}) {
        SCOPED_TRACE(c.fallback);
        // Made anew for each case: the first fallback leaves the variable changed, and without a
        // reset the second case would begin with a driver that works. It is declared before the
        // sound, so the manager closes before the variable is restored.
        AudioDriverEnvironment env("nosuchdevice");
        testing::internal::CaptureStderr();
        auto sound = platform::sdl::openSoundManager(clock, c.fallback);
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(sound);
        EXPECT_EQ(dynamic_cast<platform::sdl::MixerSoundManager*>(sound.get()) != nullptr,
                  c.audible);
        EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        playsCrossFadesAndStops(*sound, wavTone(2.0));
    }
}

TEST(SoundTest, SilentSoundsEndWhenTheirRepetitionsWouldHaveEnded) {
    TestClock clock;
    SilentSoundManager sound(&clock);
    sound.registerSound("flip", bytes(wavTone(0.5)));
    sound.play("flip", 0.7f, 3);
    // Three repetitions of 0.5 seconds last 1500 ms: the sound still plays at 1499 and has ended
    // at exactly 1500, when its volume reads 0.
    clock.advance(1499);
    EXPECT_TRUE(sound.isPlaying("flip"));
    EXPECT_FLOAT_EQ(sound.volumeOf("flip"), 0.7f);
    clock.advance(1);
    EXPECT_FALSE(sound.isPlaying("flip"));
    EXPECT_EQ(sound.volumeOf("flip"), 0.0f);
    // Caught by hand because the message matters too: it has to name the sound that could not be
    // read.
    try {
        sound.registerSound("menu_background", bytes({1, 2, 3, 4}));
        FAIL() << "junk registered";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"menu_background\""), std::string::npos);
    }
}

TEST(SoundTest, RecordingKeepsTheGamesCallsInOrder) {
    RecordingSoundManager sound;
    playsCrossFadesAndStops(sound, wavTone(2.0));
    using K = SoundCall::Kind;
    // Cross-fade entries put the new sound first and the old one second, the reverse of the call's
    // arguments. The last play is recorded even though it threw; registrations and queries leave
    // no entry.
    const std::vector<SoundCall> expected = {
        {K::Play, "menu_background", "", 1.0f, 999, 0},
        {K::GlobalVolume, "", "", 0.0f, 0, 0},
        {K::GlobalVolume, "", "", 1.0f, 0, 0},
        {K::CrossFade, "game_background", "menu_background", 1.0f, 999, 0.05},
        {K::Play, "harvest", "", 1.0f, 1, 0},
        {K::Stop, "harvest", "", 0, 0, 0},
        {K::Play, "yield", "", 1.0f, 1, 0},
    };
    EXPECT_EQ(sound.calls(), expected);
    EXPECT_TRUE(sound.isPlaying("game_background"));
    EXPECT_FALSE(sound.isPlaying("menu_background"));
}

TEST(SoundTest, EveryEmbeddedSoundDecodesAndItsHeadersTellItsLength) {
    const auto resources = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    const auto names = resources.names("sounds/");
    // Without names the loops below would check nothing and the test would still pass.
    ASSERT_FALSE(names.empty());
    std::string error;
    auto mixer = platform::sdl::MixerSoundManager::open(error);
    ASSERT_TRUE(mixer) << error;
    SilentSoundManager silent;
    double framesFromHeaders = 0;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        mixer->registerSound(name, resources.get(name));
        silent.registerSound(name, resources.get(name));
    }
    // The decoded size is complete only once the long music has been delivered too.
    mixer->waitForDecoding();
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_GT(mixer->durationSeconds(name), 0.05);
        EXPECT_NEAR(silent.durationSeconds(name), mixer->durationSeconds(name), 0.01);
        framesFromHeaders += silent.durationSeconds(name) * 22050;
    }
    const double stereo16 = 2 * sizeof(std::int16_t);
    // The header lengths are turned into frames and then into bytes at 4 per stereo frame. The
    // tolerance allows one frame of rounding for each sound.
    EXPECT_NEAR(static_cast<double>(mixer->decodedBytes()), framesFromHeaders * stereo16,
                names.size() * stereo16)
        << "every sound is made at 22.05 kHz and held at that rate";

    const std::string menu = "sounds/menu_snd.ogg", game = "sounds/game_snd.ogg";
    mixer->play(menu, 1.0f, 999);
    mixer->crossFade(menu, game, 0.02, 1.0f, 999);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer->isPlaying(menu) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer->isPlaying(menu)) << "the menu music fades out";
    EXPECT_TRUE(mixer->isPlaying(game)) << "the game music plays on";
}

}  // namespace
