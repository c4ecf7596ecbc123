#pragma once
// A level or growth bar: a black frame, a grey back and a green fill, shown through a mask
// picture. The info box's bar is the plain one; other bars bring their own geometry.

#include <memory>

#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class ProgressBar : public scene::Sprite {
  public:
    // The back and the fill sit `inset` inside the frame on every side.
    struct Geometry {
        float width, height, inset;
        const char* maskTexture;
        float maskY;
    };

    static constexpr float WIDTH = 256, HEIGHT = 8;
    static constexpr Geometry GEOMETRY{WIDTH, HEIGHT, 1, "hud_infobox_progress_mask_txt", -12};

    static std::shared_ptr<ProgressBar> create();

    // Fills that share (0 to 100) of the back; not clamped.
    void setProgress(double percentage);
    const std::shared_ptr<scene::Quad>& fill() const { return fill_; }

  protected:
    void build(const Geometry& geometry);

  private:
    std::shared_ptr<scene::Quad> fill_;
};

}  // namespace farm
