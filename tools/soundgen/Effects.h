#pragma once
// The eleven short effects, each finished (faded and levelled) and at most 1.5 seconds long.

#include "Audio.h"

namespace soundgen {

Stereo openBuildMenu();
Stereo closeBuildMenu();
Stereo tabClick();
Stereo selectBlip();
Stereo placeBuilding();
Stereo flipSwish();
Stereo backBlip();
Stereo plantCrop();
Stereo harvestRustle();
Stereo yieldCoins();
Stereo levelUpFanfare();

}  // namespace soundgen
