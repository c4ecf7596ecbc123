#pragma once
// A sliding on/off switch: the "on" picture, the "off" picture over it and a black slider.
// Only the slider takes taps, and not while it moves, so a quick second tap is lost.

#include <cstdint>
#include <functional>
#include <memory>

#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class OnOffSwitch : public scene::Sprite {
  public:
    static constexpr float MOVE_SECONDS = 0.25f;
    static constexpr float ON_X = 6, OFF_X = 99, SLIDER_Y = 6;
    static constexpr float SLIDER_WIDTH = 90, SLIDER_HEIGHT = 36;

    // `changed` hears the new state (1 on, 0 off) when a tap toggles it.
    static std::shared_ptr<OnOffSwitch> create(scene::TexturePtr onPicture,
                                               scene::TexturePtr offPicture, bool on,
                                               std::function<void(std::int32_t)> changed);

    std::int32_t state() const { return state_; }
    const std::shared_ptr<scene::Quad>& slider() const { return slider_; }
    const scene::ImagePtr& offPicture() const { return off_; }

  private:
    void toggle();

    std::int32_t state_ = 1;
    scene::ImagePtr off_;
    std::shared_ptr<scene::Quad> slider_;
    std::function<void(std::int32_t)> changed_;
};

}  // namespace farm
