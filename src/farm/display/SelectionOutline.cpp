/*
 * Draws the footprint's diamond from four rotated bars, and can be rebuilt for another size
 * because the old bars are removed first.
 */
#include "farm/display/SelectionOutline.h"

#include <cmath>

#include "scene/Quad.h"

namespace farm {

void SelectionOutline::construct(std::int32_t w, std::int32_t h) {
    removeChildren(true);
    setPivot(0, 0);
    // A cell edge falls 16 for every 32 across, hence atan(0.5).
    const float slope = std::atan(0.5f);
    const auto bar = [](float length) { return scene::Quad::create(length, thickness, color); };
    const auto a = bar(unitWidth * static_cast<float>(w) + 4);
    const auto c = bar(unitWidth * static_cast<float>(w) + 4);
    const auto b = bar(unitWidth * static_cast<float>(h) + 4);
    const auto d = bar(unitWidth * static_cast<float>(h) + 4);
    // B and D turn about their right ends, A and C about their left ends.
    b->setPivotX(b->width());
    d->setPivotX(d->width());
    b->setRotation(slope);
    d->setRotation(slope);
    a->setRotation(-slope);
    c->setRotation(-slope);
    // The bars meet at the diamond's corners, pushed out by 3. For w 2 and h 1, D ends at (67,
    // -29) and A starts at (-35, -13).
    d->setPosition(32.0f * w + 3, -16.0f * w + 3);
    a->setPosition(-(0.5f + (h - 1) / 2.0f) * 64 - 3, -(h / 2.0f) * 32 + 3);
    b->setPosition(3, 3);
    c->setPosition(-3, 3);
    for (const auto& piece : {a, b, c, d}) {
        piece->setTouchable(false);
        addChild(piece);
    }
    setPivotY(5);
}

}  // namespace farm
