#pragma once
// The widest farm with every free cell built, as the full-farm benchmarks measure it.

#include "farm/Ground.h"

namespace bench {

// Every placeable type in turn on every cell where it fits, as a player with endless gold
// and level 20 would build, then a view over the middle of the farm at the default zoom.
void buildEveryFreeCell(farm::Ground& ground);

// Hires workers up to `workers` and shows the six named characters.
void populate(farm::Ground& ground, std::size_t workers);

}  // namespace bench
