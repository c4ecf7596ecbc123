// The game's emblem: a red barn under a rainbow and the sun, on a green hill with flowers.
// Shared by the menu logo, both splash pictures and the window icon.
#pragma once

#include "core/Canvas.h"

namespace artgen::ui {

// Draws the emblem inside a circle of radius r centred on (cx, cy).
void drawEmblem(Canvas& c, double cx, double cy, double r);

}  // namespace artgen::ui
