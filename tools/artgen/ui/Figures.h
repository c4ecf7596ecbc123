// The three menu characters standing full length, in the look of their walking figures:
// chunky, head about a quarter of the height, outlined, three-tone.
#pragma once

#include "core/Canvas.h"

namespace artgen::ui {

enum class Figure { Sohrab, Gholam, Bahador };

// Draws the figure filling the canvas, feet on its bottom edge.
void drawFigure(Canvas& c, Figure who);

}  // namespace artgen::ui
