/*
 * Builds the marker from the debug tile with a text field over it.
 */
#include "farm/display/WayPoint.h"

#include <cmath>
#include <string>

#include "Assets.h"
#include "scene/Image.h"
#include "scene/TextField.h"

namespace farm {

std::shared_ptr<WayPoint> WayPoint::create(std::int32_t number) {
    auto marker = std::make_shared<WayPoint>();
    auto tile = scene::Image::create(Assets::getTexture("debug_tile_txt"));
    marker->addChild(tile);
    // The digits are plain ASCII, so widening each char gives valid UTF-16.
    const std::string digits = std::to_string(number);
    marker->addChild(
        scene::TextField::create(64, 32, std::u16string(digits.begin(), digits.end())));
    // Anchors the marker at the middle of the tile's bottom edge, floored to a whole unit.
    marker->setPivot(std::floor(tile->width() / 2), tile->height());
    return marker;
}

}  // namespace farm
