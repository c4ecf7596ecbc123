#pragma once
// A piece of looping music as sections of score and how each pass through them is played.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Audio.h"
#include "Score.h"

namespace soundgen {

struct Section {
    std::string_view melody;
    std::string_view chords;
};

enum class Lead { None, Ney, Tar, Santur };

// One pass through a section.
struct Passage {
    const Section* section;
    Lead lead;
    Lead doubling = Lead::None;  // a second voice on the melody, an octave up
    bool arpeggio = false;
    double drums = 0;  // level of the drum pattern, 0 for none
};

struct Piece {
    const Mode* mode;
    double stepSeconds;
    int stepsPerBar;
    // Per bar, in the note format with degrees meaning chord tones (1 the root, higher
    // numbers climbing through the chord's tones and octaves).
    std::string_view arpeggio;
    std::string_view bassLine;
    // Per bar, two characters a step: D/d dum, T/t tak, k ghost, s rings, '.' nothing. The
    // fill replaces the pattern in a section's last bar.
    std::string_view drums;
    std::string_view drumFill;
    std::vector<Passage> passages;
    std::uint32_t seed;
};

// Renders one period of the loop as a circle: every tail that runs past the end sounds at
// the beginning, and the reverb runs round twice. Frame 0 is the first downbeat.
Stereo renderLoop(const Piece& piece);

}  // namespace soundgen
