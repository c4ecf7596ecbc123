/*
 * Holds a size with a colour and an alpha for each corner, and hands them to RenderSupport as one
 * rectangle. Setters request a redraw, except that setLocalSize does nothing for an unchanged
 * size.
 */
#include "scene/Quad.h"

#include "scene/RenderSupport.h"

namespace scene {

Quad::Quad(float width, float height, Color color)
    : width_(width), height_(height), colors_{color, color, color, color} {}

void Quad::setColor(Color color) {
    colors_.fill(color);
    setRequiresRedraw();
}

void Quad::setVertexColor(int corner, Color color) {
    // A corner outside 0 to 3 makes at() throw std::out_of_range before a redraw is requested.
    colors_.at(corner) = color;
    setRequiresRedraw();
}

void Quad::setVertexAlpha(int corner, float alpha) {
    alphas_.at(corner) = alpha;
    setRequiresRedraw();
}

void Quad::setLocalSize(float w, float h) {
    if (width_ == w && height_ == h)
        return;
    width_ = w;
    height_ = h;
    setRequiresRedraw();
}

void Quad::render(RenderSupport& support, const RenderState& parentState) {
    const RenderState own = stateUnder(parentState);
    const Rect rect{0, 0, width_, height_};
    if (support.outsideView(own, rect))
        return;
    // The null drawable means colour without a texture.
    support.addRect(own, rect, colors_, alphas_, nullptr);
}

}  // namespace scene
