#pragma once
// The rainbow tutorial's message: a dark layer over the stage and the question box with a
// word on rainbows. A tap anywhere on it closes it and points at the growing garden.

#include <memory>
#include <string_view>

#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace farm {

class RainbowTutorialDialog : public scene::Sprite {
  public:
    static constexpr std::u16string_view TEXT =
        u" R¯¼~d¶ ,·Iµ¨ ¸Ã«ºn pH ½jIŸTwH IM \n .kº¼{Â¶ ¾TiIw ÍÄow IÀ·IµTiIw »";
    static constexpr float TEXT_SIZE = 400, TEXT_OFFSET = 100, FONT_SIZE = 30;
    static constexpr std::int32_t STAGE_AFTER = 9;

    static std::shared_ptr<RainbowTutorialDialog> create();

    const scene::ImagePtr& box() const { return box_; }
    const scene::TextFieldPtr& message() const { return message_; }

  private:
    void build();
    void onTouch(scene::TouchEvent& event);

    scene::ImagePtr box_;
    scene::TextFieldPtr message_;
};

}  // namespace farm
