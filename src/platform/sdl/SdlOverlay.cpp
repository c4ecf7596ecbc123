/*
 * Paints back to front: the fill, the picture, then the text input. The picture waits as a bitmap
 * and is uploaded by the first draw() that needs it, since only a painter can make a texture; a
 * new picture or clear() drops the old texture.
 */
#include "platform/sdl/SdlOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlPainterQuad.h"

namespace platform::sdl {

void SdlOverlay::clear() {
    fill_.reset();
    image_ = Bitmap();
    imageTexture_.reset();
    textInput_.hide();
}

void SdlOverlay::setCenteredImage(Bitmap image) {
    image_ = std::move(image);
    imageTexture_.reset();
}

bool SdlOverlay::empty() const {
    return !fill_ && image_.empty() && !textInput_.visible();
}

void SdlOverlay::draw(Painter& painter, double nowMs) {
    const auto w = static_cast<float>(painter.outputWidth());
    const auto h = static_cast<float>(painter.outputHeight());
    if (fill_)
        paintRect(painter, nullptr, {0, 0, w, h}, *fill_);
    if (!image_.empty()) {
        // The texture is tied to the painter that made it, so another painter needs its own
        // upload.
        if (!imageTexture_ || imagePainter_ != &painter) {
            imageTexture_ = painter.createTexture(image_, true);
            imagePainter_ = &painter;
        }
        // Device pixels one to one, shrunk only when the picture would not fit.
        const float scale = std::min({1.0f, w / image_.width, h / image_.height});
        // A 1920x1080 picture on 960x640 gets scale 0.5 and lands as 960x540 at y 50.
        const float iw = image_.width * scale, ih = image_.height * scale;
        paintRect(painter, imageTexture_.get(),
                  {std::floor((w - iw) / 2), std::floor((h - ih) / 2), iw, ih},
                  {255, 255, 255, 255});
    }
    textInput_.draw(painter, static_cast<int>(w), static_cast<int>(h), nowMs);
}

}  // namespace platform::sdl
