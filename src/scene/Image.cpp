/*
 * Draws a texture stretched over the local rectangle inherited from Quad, and tests touches
 * against it. That size comes from the texture at construction and in readjustSize but survives
 * setTexture, so drawing and hit tests both work through the ratio of local size to texture size.
 */
#include "scene/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "scene/RenderSupport.h"

namespace scene {

namespace {
const TexturePtr& required(const TexturePtr& texture) {
    if (!texture)
        throw std::invalid_argument("Image: no texture");
    return texture;
}
}  // namespace

Image::Image(TexturePtr texture)
    : Quad(required(texture)->width(), texture->height()), texture_(std::move(texture)) {}

void Image::setTexture(TexturePtr texture) {
    if (required(texture) == texture_)
        return;
    texture_ = std::move(texture);
    setRequiresRedraw();
}

void Image::readjustSize() {
    setLocalSize(texture_->width(), texture_->height());
}

void Image::setSmoothing(bool smooth) {
    if (smoothing_ == smooth)
        return;
    smoothing_ = smooth;
    setRequiresRedraw();
}

void Image::setPixelHitTest(bool on, std::uint8_t threshold) {
    pixelHitTest_ = on;
    hitThreshold_ = threshold;
}

DisplayObject* Image::hitTest(Point local) {
    if (!localBounds().contains(local))
        return nullptr;
    // Without kept pixels the whole rectangle counts as hit.
    if (!pixelHitTest_ || !texture_->hasPixels())
        return this;
    // Local units to texture pixels: a width of 50 over a 100 pixel texture gives sx = 2, so x =
    // 10 reads column 20. The bounds check has already turned away a zero size, which would divide
    // by zero here.
    const float sx = texture_->width() / localWidth(), sy = texture_->height() / localHeight();
    return texture_->alphaAt(local.x * sx, local.y * sy) > hitThreshold_ ? this : nullptr;
}

void Image::render(RenderSupport& support, const RenderState& parentState) {
    const RenderState own = stateUnder(parentState);
    const Texture& t = *texture_;
    const float sx = localWidth() / t.width(), sy = localHeight() / t.height();
    Rect rect{0, 0, localWidth(), localHeight()};
    if (const auto& frame = t.frame()) {
        // Only the region is drawn, shifted by the negated frame offset: frame x = -10 with sx = 2
        // starts at 20.
        rect = {-frame->x * sx, -frame->y * sy, t.region().width * sx, t.region().height * sy};
    }
    if (support.outsideView(own, rect))
        return;
    const float scale = support.deviceScale(own) * std::max(std::abs(sx), std::abs(sy));
    const Texture::Drawable drawable = t.drawable(support.painter(), scale, smoothing_);
    // With a null texture addRect would draw a plain coloured rectangle instead.
    if (!drawable.gpu)
        return;
    support.addRect(own, rect, colors(), vertexAlphas(), &drawable);
}

}  // namespace scene
