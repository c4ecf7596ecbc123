#pragma once
// Rectangles for the native layer, which draws a few of them straight through the painter.

#include <array>

#include "platform/Painter.h"

namespace platform::sdl {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
};

inline void paintRect(Painter& painter, const GpuTexture* texture, RectF r, Color c,
                      BlendMode blend = BlendMode::Normal) {
    const std::array<Vertex, 4> v{{{r.x, r.y, c.r, c.g, c.b, c.a, 0, 0},
                                   {r.x + r.w, r.y, c.r, c.g, c.b, c.a, 1, 0},
                                   {r.x + r.w, r.y + r.h, c.r, c.g, c.b, c.a, 1, 1},
                                   {r.x, r.y + r.h, c.r, c.g, c.b, c.a, 0, 1}}};
    static constexpr std::array<int, 6> INDICES{0, 1, 2, 0, 2, 3};
    painter.drawTriangles(texture, v, INDICES, blend);
}

}  // namespace platform::sdl
