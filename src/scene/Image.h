#pragma once
// A texture drawn as a rectangle, tinted by its colour.

#include <memory>

#include "scene/Quad.h"
#include "scene/Texture.h"

namespace scene {

class Image : public Quad {
  public:
    explicit Image(TexturePtr texture);
    static std::shared_ptr<Image> create(TexturePtr texture) {
        return std::make_shared<Image>(std::move(texture));
    }

    const TexturePtr& texture() const { return texture_; }
    // Keeps the current size; call readjustSize to take the new texture's size.
    void setTexture(TexturePtr texture);
    void readjustSize();
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smooth);
    // Touches hit only opaque pixels (alpha above `threshold`) when the texture keeps pixels.
    void setPixelHitTest(bool on, std::uint8_t threshold = 0);

    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, const RenderState& parentState) override;

  private:
    TexturePtr texture_;
    bool smoothing_ = true;
    bool pixelHitTest_ = false;
    std::uint8_t hitThreshold_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace scene
