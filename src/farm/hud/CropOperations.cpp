/*
 * Defines the three static crop hooks, which start out empty and which `reset` empties again
 * between grounds.
 */
#include "farm/hud/CropOperations.h"

namespace farm {

std::function<void(std::int32_t)> CropOperations::plantCrop;
std::function<void(std::int32_t)> CropOperations::PlantAllGardens;
std::function<bool()> CropOperations::growCurrentCropInstantly;

void CropOperations::reset() {
    plantCrop = nullptr;
    PlantAllGardens = nullptr;
    growCurrentCropInstantly = nullptr;
}

}  // namespace farm
