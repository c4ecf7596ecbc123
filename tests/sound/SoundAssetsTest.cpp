// Checks on the sounds exactly as the game embeds them, decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DecodedSound.h"

namespace {

using soundtest::DecodedSound;

struct Expected {
    const char* asset;
    bool music;
    double maxSeconds;  // for effects: what fits the moment it plays at
};

// Every asset the sound catalogue registers.
constexpr Expected SOUNDS[] = {
    {"game_snd", true, 120},
    {"menu_snd", true, 120},
    {"level_up_snd", false, 1.5},
    {"open_build_menu_snd", false, 0.6},
    {"close_build_menu_snd", false, 0.6},
    {"buildmenu_tab_click_snd", false, 0.2},
    {"select_building_buildmenu_snd", false, 0.4},
    {"place_building_snd", false, 1.0},
    {"flip_snd", false, 0.5},
    {"back_snd", false, 0.3},
    {"plant_crop_snd", false, 0.6},
    {"harvest_snd", false, 1.2},
    {"yield_snd", false, 0.9},
};

const text::Resources& generated() {
    static const auto resources = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    return resources;
}

std::string resourceName(const Expected& e) {
    return std::string("sounds/") + e.asset + ".ogg";
}

// Decoded once for all checks: the music takes a moment.
const DecodedSound& sound(const char* asset) {
    static const auto decoded = [] {
        std::map<std::string, DecodedSound, std::less<>> all;
        for (const Expected& e : SOUNDS) {
            all[e.asset] =
                soundtest::decodeVorbis(generated().get(resourceName(e)), resourceName(e));
        }
        return all;
    }();
    return decoded.at(asset);
}

TEST(SoundAssets, TheSoundGroupHoldsExactlyTheCataloguesAssets) {
    std::vector<std::string> expected;
    for (const Expected& e : SOUNDS) {
        expected.push_back(resourceName(e));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(generated().names("sounds/"), expected);
}

TEST(SoundAssets, EveryAssetDecodesAtTheGamesRateAndFitsItsLength) {
    for (const Expected& e : SOUNDS) {
        SCOPED_TRACE(e.asset);
        const DecodedSound& s = sound(e.asset);
        EXPECT_EQ(s.rate, 22050);
        ASSERT_GE(s.channels.size(), 1u);
        ASSERT_LE(s.channels.size(), 2u);
        EXPECT_LE(s.seconds(), e.maxSeconds);
        EXPECT_GE(s.seconds(), e.music ? 60.0 : 0.1);
        if (e.music) {
            EXPECT_EQ(s.channels.size(), 2u);
        }
    }
}

TEST(SoundAssets, NothingClipsAndAllSitAtOneLoudness) {
    double quietest = 0;
    double loudest = -100;
    for (const Expected& e : SOUNDS) {
        SCOPED_TRACE(e.asset);
        const DecodedSound& s = sound(e.asset);
        const double peakDb = soundtest::toDb(soundtest::peakOf(s));
        // Effects play over the music and each other: none may stand far above the rest.
        EXPECT_LT(peakDb, e.music ? -0.3 : -5.0);
        EXPECT_GT(peakDb, -14.0);
        const double loudness = soundtest::loudestWindowDb(s);
        EXPECT_GT(loudness, -22.0);
        EXPECT_LT(loudness, -12.0);
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
    }
    EXPECT_LE(loudest - quietest, 6.0);
}

TEST(SoundAssets, HighsStaySoft) {
    for (const Expected& e : SOUNDS) {
        SCOPED_TRACE(e.asset);
        EXPECT_LT(soundtest::powerAboveDb(sound(e.asset), 6000), -24.0);
    }
}

// A phone's small speaker gives almost nothing below 300 Hz: an effect carried by its lows is
// not heard there, so most of each effect's energy lies above.
TEST(SoundAssets, EffectsAreCarriedAboveThreeHundredHertz) {
    const double leastShareDb = 10 * std::log10(0.6);
    for (const Expected& e : SOUNDS) {
        if (e.music) {
            continue;
        }
        SCOPED_TRACE(e.asset);
        EXPECT_GT(soundtest::powerAboveDb(sound(e.asset), 300), leastShareDb);
    }
}

// An effect must not click where it starts or stops.
TEST(SoundAssets, EffectsStartAndEndInSilence) {
    for (const Expected& e : SOUNDS) {
        if (e.music) {
            continue;
        }
        SCOPED_TRACE(e.asset);
        const DecodedSound& s = sound(e.asset);
        const std::size_t edge = static_cast<std::size_t>(s.rate / 200);  // 5 ms
        for (const auto& plane : s.channels) {
            EXPECT_LT(std::abs(plane.front()), 0.02) << "first sample";
            float tail = 0;
            for (std::size_t i = plane.size() - edge; i < plane.size(); ++i) {
                tail = std::max(tail, std::abs(plane[i]));
            }
            EXPECT_LT(tail, 0.02);
        }
    }
}

// The largest second difference (the waveform's bend) among frames [from, to).
float largestBend(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float bend = 0;
    for (std::size_t i = from + 1; i + 1 < to; ++i) {
        bend = std::max(bend, std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    }
    return bend;
}

// RMS over all channels of frames [from, to) counted from the end when negative, in dBFS.
double rmsDb(const DecodedSound& s, long from, long to) {
    const auto n = static_cast<long>(s.frames());
    double sum = 0;
    for (const auto& plane : s.channels) {
        for (long i = from; i < to; ++i) {
            const float x = plane[static_cast<std::size_t>((i + n) % n)];
            sum += double(x) * x;
        }
    }
    const auto count = static_cast<double>((to - from) * static_cast<long>(s.channels.size()));
    return 10 * std::log10(std::max(sum / count, 1e-20));
}

// Played with 999 repetitions, the end runs straight into the start: the seam must be at a
// zero crossing, bend no more than the music nearby (give or take the codec's own error,
// about -46 dBFS), and the music must not fade or fall silent on either side of it.
TEST(SoundAssets, MusicLoopsWithoutASeam) {
    for (const char* asset : {"game_snd", "menu_snd"}) {
        SCOPED_TRACE(asset);
        const DecodedSound& s = sound(asset);
        const auto near = static_cast<std::size_t>(s.rate / 50);  // 20 ms
        for (const auto& plane : s.channels) {
            EXPECT_LT(std::abs(plane.front()), 0.02);
            EXPECT_LT(std::abs(plane.back()), 0.02);
            // The frames around the seam, in playing order.
            std::vector<float> around(plane.end() - static_cast<long>(near), plane.end());
            around.insert(around.end(), plane.begin(), plane.begin() + static_cast<long>(near));
            const float seamBend = largestBend(around, near - 2, near + 2);
            const float nearbyBend =
                std::max(largestBend(around, 0, near - 2), largestBend(around, near + 2, 2 * near));
            EXPECT_LE(seamBend, nearbyBend + 0.005f);
        }
        const long quarter = s.rate / 4;
        EXPECT_NEAR(rmsDb(s, -quarter, 0), rmsDb(s, 0, quarter), 6.0);
    }
}

}  // namespace
