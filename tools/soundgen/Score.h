#pragma once
// The compact note format the music is written in. Pitches are degrees 1..7 of a mode;
// each `'` raises a note an octave, each `,` lowers it. A token is a pitch (or `r` for a
// rest) with an optional `:steps` (length, 1 by default); `|` marks a
// bar line and is checked. Chords are written as degrees from the bass up, each above the
// one before, e.g. `135:8`.

#include <array>
#include <string_view>
#include <vector>

namespace soundgen {

// A scale given by the cents of its seven degrees above the tonic (quarter tones allowed).
struct Mode {
    double tonicHz;
    std::array<double, 7> cents;

    double frequency(int degree, int octave) const;
};

// Shur on D: D, E half-flat, F, G, A, B-flat, C.
inline constexpr Mode SHUR_ON_D{293.66, {0, 150, 300, 500, 700, 800, 1000}};

struct ScoreNote {
    int step = 0;
    int length = 1;
    int degree = 1;
    int octave = 0;
};

struct ScoreChord {
    int step = 0;
    int length = 1;
    std::vector<ScoreNote> tones;  // lowest first; the first is the root
};

// Both throw std::runtime_error naming `what`, the bar and the token when the text is wrong.
std::vector<ScoreNote> parseMelody(std::string_view text, int stepsPerBar, std::string_view what);
std::vector<ScoreChord> parseChords(std::string_view text, int stepsPerBar, std::string_view what);

// The number of steps a line of either kind spans.
int lengthInSteps(std::string_view text, int stepsPerBar, std::string_view what);

}  // namespace soundgen
