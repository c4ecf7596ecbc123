#pragma once
// Splits one line of Unicode text into runs of one direction each, in the order they stand
// on screen from left to right; the font engine then shapes every run on its own, since it
// has no bidi step of its own. The paragraph takes the direction of its first strong letter.

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

struct DirectionRun {
    std::u32string text;  // in logical order; a right-to-left run is drawn reversed by shaping
    bool rightToLeft = false;
};

std::vector<DirectionRun> visualRuns(std::u32string_view line);

}  // namespace platform::sdl
