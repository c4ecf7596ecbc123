// Persian words on pictures: encoded with the game's glyph code and drawn as the code's
// presentation forms, in stored order, with the game's font.
#pragma once

#include <string>

#include "core/Canvas.h"

namespace artgen::ui {

enum class Align { Left, Centre, Right };

struct Lettering {
    std::u32string text;  // logical Persian
    double size = 24;     // font size in picture units
    Colour ink = pal::OUTLINE;
    double outline = 0;  // a rim around the letters, drawn under them
    Colour rim = pal::OUTLINE;
};

// Draws `l` with its baseline's anchor at (x, baseline); returns the width it took.
double drawLettering(Canvas& c, const Lettering& l, double x, double baseline, Align align);

}  // namespace artgen::ui
