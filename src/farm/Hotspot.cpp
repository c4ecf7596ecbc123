/*
 * Lays one coloured quad out as the touch area and runs the given operation when a touch ends on
 * the spot. The quad becomes a child in create, so a spot built by the constructor alone has no
 * child.
 */
#include "farm/Hotspot.h"

#include "farm/Consts.h"
#include "scene/TouchEvent.h"

namespace farm {

Hotspot::Hotspot(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y,
                 std::function<void()> operation)
    : area_(scene::Quad::create(static_cast<float>(width), static_cast<float>(height),
                                Consts::HOTSPOT_COLOR)) {
    area_->setPosition(static_cast<float>(x), static_cast<float>(y));
    // Invisible yet touchable: opacity 0 still hits.
    area_->setAlpha(Consts::SHOW_HOTSPOTS ? 1.0f : 0.0f);
    // Without an operation no listener is added.
    if (!operation)
        return;
    addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [this, operation = std::move(operation)](scene::TouchEvent& event) {
            if (event.getTouch(this, scene::TouchPhase::Ended))
                operation();
        });
}

void Hotspot::Disable() {
    setTouchable(false);
    // Opacity tells the two states apart only while hot spots are shown.
    if (Consts::SHOW_HOTSPOTS)
        area_->setAlpha(0.5f);
}

void Hotspot::Enable() {
    setTouchable(true);
    if (Consts::SHOW_HOTSPOTS)
        area_->setAlpha(1);
}

}  // namespace farm
