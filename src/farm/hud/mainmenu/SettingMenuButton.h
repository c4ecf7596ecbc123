#pragma once
// A button of the settings panel: its resting face with a lit face over it that blinks on a
// tap, beside the button's action.

#include <functional>
#include <memory>

#include "scene/Image.h"
#include "scene/Sprite.h"

namespace farm {

class SettingMenuButton : public scene::Sprite {
  public:
    static constexpr float BLINK_SECONDS = 0.25f;

    static std::shared_ptr<SettingMenuButton> create(std::function<void()> action);

    const scene::ImagePtr& litFace() const { return on_; }

  private:
    void build(std::function<void()> action);
    void blink();

    scene::ImagePtr on_;
};

}  // namespace farm
