#pragma once
// The info box's level bar: a black frame, a grey back and a green fill, shown through a
// pill-shaped mask.

#include <memory>

#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class ProgressBar : public scene::Sprite {
  public:
    static constexpr float WIDTH = 256, HEIGHT = 8;
    static constexpr float BACK_WIDTH = 254, BACK_HEIGHT = 6, INSET = 1;
    static constexpr float MASK_Y = -12;

    static std::shared_ptr<ProgressBar> create();

    // Fills that share (0 to 100) of the back; not clamped.
    void setProgress(double percentage);
    const std::shared_ptr<scene::Quad>& fill() const { return fill_; }

  private:
    void build();

    std::shared_ptr<scene::Quad> fill_;
};

}  // namespace farm
