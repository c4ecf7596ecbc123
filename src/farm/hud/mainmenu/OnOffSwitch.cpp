/*
 * Keeps a 1 or 0 state and shows it by the slider's place and the "off" picture's opacity. A tap
 * on the slider runs toggle, which flips the state, starts both tweens and reports the change.
 */
#include "farm/hud/mainmenu/OnOffSwitch.h"

#include "farm/FarmGame.h"
#include "farm/hud/Tap.h"
#include "scene/Tween.h"

namespace farm {

std::shared_ptr<OnOffSwitch> OnOffSwitch::create(scene::TexturePtr onPicture,
                                                 scene::TexturePtr offPicture, bool on,
                                                 std::function<void(std::int32_t)> changed) {
    auto control = std::make_shared<OnOffSwitch>();
    control->state_ = on ? 1 : 0;
    control->changed_ = std::move(changed);
    auto onImage = scene::Image::create(std::move(onPicture));
    onImage->setTouchable(false);
    control->addChild(onImage);
    control->off_ = scene::Image::create(std::move(offPicture));
    control->off_->setTouchable(false);
    control->off_->setAlpha(on ? 0.0f : 1.0f);
    control->addChild(control->off_);
    control->slider_ = scene::Quad::create(SLIDER_WIDTH, SLIDER_HEIGHT, 0x000000);
    // The 90-wide slider covers x 6 to 96 when on and 99 to 189 when off.
    control->slider_->setPosition(on ? ON_X : OFF_X, SLIDER_Y);
    control->addChild(control->slider_);
    // The listener takes a bare pointer: a shared one would make switch, slider and listener own
    // each other and never be freed.
    control->slider_->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [raw = control.get()](scene::TouchEvent& event) {
            if (isTapOn(event, *raw->slider_))
                raw->toggle();
        });
    return control;
}

void OnOffSwitch::toggle() {
    state_ = state_ == 1 ? 0 : 1;
    const bool on = state_ == 1;
    slider_->setTouchable(false);
    auto move = scene::Tween::create(slider_, MOVE_SECONDS, scene::Transition::EaseOut);
    move->moveTo(on ? ON_X : OFF_X, SLIDER_Y).onComplete([this] { slider_->setTouchable(true); });
    auto fade = scene::Tween::create(off_, MOVE_SECONDS);
    fade->fadeTo(on ? 0.0f : 1.0f);
    FarmGame::juggler().add(move);
    FarmGame::juggler().add(fade);
    // Called as soon as the tweens are queued, so the listener hears the new state before the
    // slider arrives.
    if (changed_)
        changed_(state_);
}

}  // namespace farm
