#pragma once
// The tutorial's pointing arrow: it bobs forever along its own picture's axis, so turning the
// arrow (always set absolutely) turns the bob with it.

#include <memory>

#include "scene/Image.h"
#include "scene/Sprite.h"

namespace farm {

class TutorialArrow : public scene::Sprite {
  public:
    static constexpr float BOB = 24;
    static constexpr float BOB_SECONDS = 0.5f;

    explicit TutorialArrow(bool facingLeft = true);
    static std::shared_ptr<TutorialArrow> create(bool facingLeft = true) {
        auto arrow = std::make_shared<TutorialArrow>(facingLeft);
        arrow->addChild(arrow->picture_);
        arrow->bob(true);
        return arrow;
    }

    const std::shared_ptr<scene::Image>& picture() const { return picture_; }

  private:
    // One half of the bob: away from the pointed side, or back toward it.
    void bob(bool away);

    std::shared_ptr<scene::Image> picture_;
    float direction_;
};

}  // namespace farm
