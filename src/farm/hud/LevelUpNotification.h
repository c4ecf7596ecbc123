#pragma once
// The full-screen notice of a new level and the rainbows it brings; the rainbows are credited
// when the player taps it away.

#include <memory>

#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace farm {

class LevelUpNotification : public scene::Sprite {
  public:
    static constexpr std::u16string_view REWARD_CAPTION = u":½qÄI]";

    // Builds the notice for a visible height of `maxY`.
    static std::shared_ptr<LevelUpNotification> create(double maxY);
    explicit LevelUpNotification(double maxY);

    // Names the current level and its rainbows.
    void update();

    const std::shared_ptr<scene::Image>& picture() const { return picture_; }
    const scene::TextFieldPtr& message() const { return message_; }
    const scene::TextFieldPtr& caption() const { return caption_; }
    const scene::TextFieldPtr& reward() const { return reward_; }

  private:
    void build();
    scene::TextFieldPtr addLabel(float row, float height, float size, std::u16string text = {});
    void onTouch(scene::TouchEvent& event);

    double maxY_;
    std::shared_ptr<scene::Image> picture_;
    scene::TextFieldPtr message_, caption_, reward_;
};

}  // namespace farm
