#pragma once
// An embedded sound decoded the way the game's mixer hears it, and the measures the sound
// checks apply to it.

#include <cstddef>
#include <string>
#include <vector>

#include "text/Resources.h"

namespace soundtest {

struct DecodedSound {
    int rate = 0;
    std::vector<std::vector<float>> channels;  // one plane per channel

    std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Decodes Ogg Vorbis bytes; throws std::runtime_error naming `what` when they do not decode.
DecodedSound decodeVorbis(text::Bytes bytes, const std::string& what);

double toDb(double linear);
double peakOf(const DecodedSound& sound);
// RMS of the loudest 100 ms over all channels, in dBFS.
double loudestWindowDb(const DecodedSound& sound);
// The share (in dB) of the sound's power above `hz`, from a 4th-order high-pass.
double powerAboveDb(const DecodedSound& sound, double hz);

}  // namespace soundtest
