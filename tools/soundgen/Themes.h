#pragma once
// The game's two pieces of music, both in Shur on D so that one cross-fades into the other.

#include "Audio.h"

namespace soundgen {

// Calm and warm, for the main menu.
Stereo menuTheme();
// Lighter and livelier, for the farm.
Stereo farmTheme();

}  // namespace soundgen
