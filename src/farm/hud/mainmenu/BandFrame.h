#pragma once
// The frame of the name, story, guide and restore screens: the full-screen dialog picture,
// a light band of a share of the visible height between two border strips, the whole
// centred vertically.

#include <memory>

#include "scene/Sprite.h"

namespace farm {

class BandFrame : public scene::Sprite {
  public:
    static constexpr std::uint32_t BAND_COLOR = 0xFEE0B7;

    static std::shared_ptr<BandFrame> create(double share);

    // The band alone, without its strips, in the frame's coordinates (the root's).
    float bandTop() const { return bandTop_; }
    float bandHeight() const { return bandHeight_; }

  private:
    float bandTop_ = 0, bandHeight_ = 0;
};

}  // namespace farm
