/*
 * Computes unions, overlaps and transformed bounds from the edges, turning them back into position
 * and size at the end.
 */
#include "scene/Rect.h"

namespace scene {

// An empty rectangle still counts by its position: (0, 0, 0, 0) with (10, 10, 5, 5) gives (0, 0,
// 15, 15).
Rect Rect::united(const Rect& o) const {
    const float l = std::min(x, o.x), t = std::min(y, o.y);
    const float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Rect Rect::intersected(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that are apart or only touch give a zero size, not a negative one.
    if (r <= l || b <= t)
        return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

Rect Rect::transformed(const Matrix& m) const {
    // After a rotation any corner can be the outermost: a 10 by 10 square at the origin, turned a
    // quarter, spans x from -10 to 0.
    const Point corners[4] = {m.apply({x, y}), m.apply({right(), y}), m.apply({x, bottom()}),
                              m.apply({right(), bottom()})};
    float l = corners[0].x, r = l, t = corners[0].y, b = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

}  // namespace scene
