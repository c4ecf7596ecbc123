// Poses of the animated props: the animals and the water, drawn in the static picture's
// coordinates so a frame lands exactly on the picture it replaces.
#pragma once

#include "core/Canvas.h"

namespace artgen {

struct AnimalPose {
    double step = 0;      // leg swing, -1..1
    double headDrop = 0;  // 0 up, 1 grazing
    double tail = 0;      // tail swing, -1..1
    double bob = 0;       // body lift in units
};

void drawCow(Canvas& c, const AnimalPose& pose);
void drawSheep(Canvas& c, const AnimalPose& pose);

// Fountain 1 is a basin with jets over it; fountain 2 a small fountain drawn whole.
void drawFountainBasin(Canvas& c);
void drawFountainJets(Canvas& c, double phase);
void drawSmallFountain(Canvas& c, double phase);
void drawLake(Canvas& c);
void drawLilyLeaf(Canvas& c);
void drawPond(Canvas& c, int frame);

}  // namespace artgen
