/*
 * Derives a building's drawing depth from its type and anchor height.
 */
#include "farm/IsometricTile.h"

#include "farm/gameplay/BuildingsData.h"

namespace farm {

std::int32_t IsometricTile::buildingDepth(std::int32_t typeId, double anchorY) {
    if (BuildingsData::getId(typeId).find("pavement") != std::string::npos)
        return PAVEMENT_DEPTH;
    const double sizeX = BuildingsData::getBuildingSize(typeId).x;
    // With sizeX 3 and anchorY 200: 200 - 2 * 16 = 168.
    return static_cast<std::int32_t>(anchorY - (sizeX - 1) * 16);
}

}  // namespace farm
