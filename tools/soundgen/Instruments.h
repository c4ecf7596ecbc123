#pragma once
// The voices the music and effects are made of; each renders one note (or one breath of
// notes) as mono audio starting at its first frame.

#include <cstdint>
#include <vector>

#include "Audio.h"

namespace soundgen {

// A plucked string (delay-line string model): a long-necked lute or, brighter and with
// tremolo, a hammered dulcimer.
struct PluckTone {
    double brightness = 0.5;    // 0 dull .. 1 bright attack
    double sustain = 2.5;       // seconds for the ring to fall by 60 dB
    double position = 0.2;      // where the string is struck, as a part of its length
    double tremoloRate = 0;     // re-strikes per second on held notes, 0 for one strike
    double courseDetune = 3.0;  // cents between the two strings of a course
};
Mono pluck(double hz, double gate, double velocity, const PluckTone& tone, std::uint32_t seed);

// A reed flute: breathy tone that glides between the notes of one breath.
struct WindNote {
    double start = 0;  // seconds from the breath's start
    double length = 0;
    double hz = 0;
    double velocity = 1;
};
Mono wind(const std::vector<WindNote>& breath, std::uint32_t seed);

// A round, soft plucked bass.
Mono bass(double hz, double gate, double velocity);

// Warm sustained chord: detuned saws through a slowly moving low-pass.
Mono pad(const std::vector<double>& hz, double gate, std::uint32_t seed);

// Strokes of a frame drum with rings inside its frame.
enum class Stroke { Dum, Tak, Ghost, Rings };
Mono drum(Stroke stroke, double velocity, std::uint32_t seed);

// A struck metal tone (two-operator FM); `ratio` sets how inharmonic it is.
Mono bell(double hz, double seconds, double ratio, double brightness, double velocity);

}  // namespace soundgen
