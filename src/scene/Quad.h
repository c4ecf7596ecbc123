#pragma once
// A rectangle of colour, one colour or one per corner.

#include <array>
#include <cstdint>
#include <memory>

#include "scene/DisplayObject.h"

namespace scene {

// 0xRRGGBB.
using Color = std::uint32_t;

class Quad : public DisplayObject {
  public:
    Quad(float width, float height, Color color = 0xffffff);
    static std::shared_ptr<Quad> create(float width, float height, Color color = 0xffffff) {
        return std::make_shared<Quad>(width, height, color);
    }

    Color color() const { return colors_[0]; }
    void setColor(Color color);
    // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    Color vertexColor(int corner) const { return colors_.at(corner); }
    void setVertexColor(int corner, Color color);
    // Alpha of one corner, multiplied with the object's alpha.
    void setVertexAlpha(int corner, float alpha);

    void render(RenderSupport& support, const RenderState& parentState) override;

  protected:
    Rect localBounds() const override { return {0, 0, width_, height_}; }
    // The local size of the drawn rectangle; Image changes it with its texture.
    void setLocalSize(float w, float h);
    float localWidth() const { return width_; }
    float localHeight() const { return height_; }
    const std::array<Color, 4>& colors() const { return colors_; }
    const std::array<float, 4>& vertexAlphas() const { return alphas_; }

  private:
    float width_, height_;
    std::array<Color, 4> colors_;
    std::array<float, 4> alphas_{1, 1, 1, 1};
};

}  // namespace scene
