#pragma once
// The info sidebar's progress bar: a black frame, a grey back and a green fill, shown through
// a rounded mask.

#include <memory>

#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class SideBarProgressBar : public scene::Sprite {
  public:
    static constexpr float WIDTH = 199, HEIGHT = 16;
    static constexpr float BACK_WIDTH = 195, BACK_HEIGHT = 12, INSET = 2;

    static std::shared_ptr<SideBarProgressBar> create();

    // Fills that share (0 to 100) of the back; not clamped.
    void setProgress(double percentage);
    const std::shared_ptr<scene::Quad>& fill() const { return fill_; }

  private:
    void build();

    std::shared_ptr<scene::Quad> fill_;
};

}  // namespace farm
