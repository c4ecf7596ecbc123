/*
 * Sets the level and the edges of finished sounds. The loudest short stretch and the highest peak
 * are measured, and one gain for both channels takes the sound towards its target loudness as far
 * as the peak ceiling allows. Loops are levelled and then rotated so that their joint falls on a
 * quiet spot; effects are padded and faded before levelling, so the measurement is of what is
 * stored.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace soundgen {
namespace {

double peakOf(const Stereo& sound) {
    float peak = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        peak = std::max({peak, std::abs(sound.left[i]), std::abs(sound.right[i])});
    }
    return peak;
}

double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// Scales to `targetDb`, never letting the loudest sample pass `ceilingDb`.
void level(Stereo& sound, double targetDb, double ceilingDb) {
    const double loudness = fromDb(loudestWindowDb(sound, 0.1));
    const double peak = peakOf(sound);
    // An empty sound measures as minus infinity, which becomes 0 here; a silent one measures -200
    // dB and is caught by its zero peak. Without this the gain would divide by zero.
    if (loudness <= 0 || peak <= 0) {
        return;
    }
    // The smaller gain wins. A sound at -20 dB with peaks at -8 dB, aimed at -16 under a ceiling
    // of -6, could rise 4 dB by loudness but gets only 2, ending at -18.
    const double gain = std::min(fromDb(targetDb) / loudness, fromDb(ceilingDb) / peak);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        sound.left[i] *= static_cast<float>(gain);
        sound.right[i] *= static_cast<float>(gain);
    }
}

}  // namespace

double loudestWindowDb(const Stereo& sound, double windowSeconds) {
    const std::size_t window = std::min(sound.frames(), framesFor(windowSeconds));
    if (window == 0) {
        return -std::numeric_limits<double>::infinity();
    }
    double sum = 0;
    double loudest = 0;
    const auto power = [&](std::size_t i) {
        return 0.5 *
               (double(sound.left[i]) * sound.left[i] + double(sound.right[i]) * sound.right[i]);
    };
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        sum += power(i);
        // The sum slides: once the window is full, each new frame pushes out the oldest. A sound
        // shorter than the window is measured whole.
        if (i >= window) {
            sum -= power(i - window);
        }
        if (i + 1 >= window) {
            loudest = std::max(loudest, sum);
        }
    }
    return 10.0 * std::log10(std::max(loudest / static_cast<double>(window), 1e-20));
}

Stereo masterLoop(Stereo loop, double stepSeconds) {
    level(loop, MUSIC_LOUDNESS_DB, PEAK_CEILING_DB);
    const std::size_t frames = loop.frames();
    // Search the last short stretch before the downbeat: the seam lands in the tail of the
    // previous bar, not on an attack.
    const std::size_t earliest = frames - framesFor(std::min(0.05, stepSeconds / 4));
    // Stopping 6 ms short leaves the downbeat's attack just after the start of the turned loop.
    // The loop must be longer than the searched stretch, as these subtractions are unsigned.
    const std::size_t latest = frames - framesFor(0.006);
    std::size_t seam = latest;
    double quietest = std::numeric_limits<double>::infinity();
    for (std::size_t s = earliest; s <= latest; ++s) {
        // Both frames at the joint count: `s` will open the turned loop and `s - 1` will close it.
        const double cost = std::abs(loop.left[s - 1]) + std::abs(loop.left[s]) +
                            std::abs(loop.right[s - 1]) + std::abs(loop.right[s]);
        if (cost < quietest) {
            quietest = cost;
            seam = s;
        }
    }
    Stereo turned(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        turned.left[i] = loop.left[(seam + i) % frames];
        turned.right[i] = loop.right[(seam + i) % frames];
    }
    return turned;
}

Stereo masterEffect(Stereo effect, double offsetDb) {
    // A few silent frames first: the codec's first block then starts from silence, not on
    // the attack.
    const std::size_t leadIn = framesFor(0.003);
    effect.left.insert(effect.left.begin(), leadIn, 0.0f);
    effect.right.insert(effect.right.begin(), leadIn, 0.0f);
    const std::size_t frames = effect.frames();
    const std::size_t fadeIn = std::min(frames, framesFor(0.002));
    const std::size_t fadeOut = std::min(frames, framesFor(0.03));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const auto g = static_cast<float>(i) / static_cast<float>(fadeIn);
        effect.left[leadIn + i] *= g;
        effect.right[leadIn + i] *= g;
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const auto g = static_cast<float>(i) / static_cast<float>(fadeOut);
        effect.left[frames - 1 - i] *= g;
        effect.right[frames - 1 - i] *= g;
    }
    level(effect, EFFECT_LOUDNESS_DB + offsetDb, EFFECT_PEAK_CEILING_DB);
    return effect;
}

}  // namespace soundgen
