/*
 * Decides whether a touch lands on a building's picture, trying the cheap bounds test before the
 * alpha mask of its type.
 */
#include "farm/display/PixelPerfectTouchImage.h"

#include <cmath>
#include <string>

#include "farm/display/AlphaMask.h"
#include "farm/gameplay/BuildingsData.h"

namespace farm {

void PixelPerfectTouchImage::setTypeId(std::int32_t typeId) {
    typeId_ = typeId;
    setName(std::to_string(typeId));
}

scene::DisplayObject* PixelPerfectTouchImage::hitTest(scene::Point local) {
    if (!localBounds().contains(local))
        return nullptr;
    // Until setTypeId is called the id is -1 and the whole picture takes touches.
    if (typeId_ < 0)
        return this;
    if (BuildingsData::getBuildingSize(typeId_) == Point{1, 1})
        return this;
    const AlphaMask& mask = AlphaMask::of(BuildingsData::getBuildingTextureName(typeId_));
    // Local (12.7, 3.2) tests mask pixel (12, 3).
    const bool opaque =
        mask.opaqueAt(static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)));
    return opaque ? this : nullptr;
}

}  // namespace farm
