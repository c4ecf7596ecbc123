/*
 * Keeps the arrow bobbing by chaining tweens on its picture, each one starting the opposite half
 * when it completes.
 */
#include "farm/display/TutorialArrow.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "scene/Tween.h"

namespace farm {

TutorialArrow::TutorialArrow(bool facingLeft)
    : picture_(scene::Image::create(Assets::getTexture("hud_arrow_txt"))),
      direction_(facingLeft ? 1.0f : -1.0f) {
    if (!facingLeft)
        picture_->setScaleX(-1);
    setTouchable(false);
}

void TutorialArrow::bob(bool away) {
    auto tween = scene::Tween::create(
        picture_, BOB_SECONDS, away ? scene::Transition::EaseOut : scene::Transition::EaseIn);
    tween->animate(scene::Prop::X, away ? BOB * direction_ : 0);
    // The tween holds the arrow weakly, so a released arrow ends the chain. shared_from_this needs
    // an owned object, so bob cannot be called from the constructor.
    std::weak_ptr<TutorialArrow> self = std::static_pointer_cast<TutorialArrow>(shared_from_this());
    tween->onComplete([self, away] {
        if (auto arrow = self.lock())
            arrow->bob(!away);
    });
    FarmGame::juggler().add(tween);
}

}  // namespace farm
