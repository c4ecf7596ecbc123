// The three menu characters, drawn from their one look as everywhere else in the game.
#pragma once

#include "core/Canvas.h"

namespace artgen::ui {

enum class Figure { Sohrab, Gholam, Bahador };

// Full: the figure fills the canvas's height, feet on its bottom edge. Bust: the figure at the
// canvas's width from the head down, cut off by the bottom edge, as if behind a rail.
enum class Framing { Full, Bust };

void drawFigure(Canvas& c, Figure who, Framing framing);

}  // namespace artgen::ui
