#pragma once
// An axis-aligned rectangle in some display object's coordinates.

#include <algorithm>

#include "scene/Matrix.h"

namespace scene {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }

    // The smallest rectangle holding both.
    Rect united(const Rect& o) const;
    Rect intersected(const Rect& o) const;
    // The bounds of this rectangle's four corners after `m`.
    Rect transformed(const Matrix& m) const;
};

}  // namespace scene
