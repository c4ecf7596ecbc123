// The crops' looks: each crop's bloom colour and shape, its growth stages in the garden bed and
// its menu icon.
#pragma once

#include <string>

#include "core/Canvas.h"
#include "core/Paint.h"

namespace artgen {

enum class Bloom {
    Daisy,
    Tulip,
    Rose,
    Spike,
    Lily,
    Sunflower,
    Needle,
    Heath,
    FivePetal,
    Cluster,
    Poppy
};

// How a crop's leaves grow, so a bed reads as that crop before it flowers.
enum class Foliage {
    Lance,   // narrow pointed leaves fanned round the stem
    Round,   // broad round leaves on short stalks
    Strap,   // long upright blades from the ground
    Heart,   // wide heart-shaped leaves
    Needle,  // stiff upright sprigs with fine needles
    Lobed,   // leaflets along a stalk, as a rose's
    Mat      // a low cushion of tiny leaves
};

struct CropLook {
    Bloom bloom;
    Colour petal;
    Colour heart;
    double height;  // ripe plant height at the front of the bed
    Foliage foliage;
    Colour leaf;
};

// Throws for an unknown stem.
const CropLook& cropLook(const std::string& stem);

void drawBloom(cairo_t* cr, const CropLook& look, Pt centre, double size);
// A bunch of three ripe blooms with leaves, filling a square of `size` around `centre`.
void drawBouquet(cairo_t* cr, const CropLook& look, Pt centre, double size);

// The garden bed with the crop at `stage`: 0 seeds (papital only), 1 sprouts, 2 leafy, 3 ripe.
void drawCropStage(Canvas& c, const std::string& stem, int stage);
void drawCropIcon(Canvas& c, const std::string& stem);

}  // namespace artgen
