/*
 * Lays a transparent lit face over the resting one and, on a tap, flashes it and runs the given
 * action. The blink is queued first, so it is already under way if the action opens another
 * screen.
 */
#include "farm/hud/mainmenu/SettingMenuButton.h"

#include "farm/FarmGame.h"
#include "farm/hud/Tap.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "scene/Tween.h"

namespace farm {

std::shared_ptr<SettingMenuButton> SettingMenuButton::create(std::function<void()> action) {
    auto button = std::make_shared<SettingMenuButton>();
    button->build(std::move(action));
    return button;
}

void SettingMenuButton::build(std::function<void()> action) {
    addChild(scene::Image::create(MainMenu::getTexture("btn_off_txt")));
    on_ = scene::Image::create(MainMenu::getTexture("btn_on_txt"));
    on_->setAlpha(0);
    addChild(on_);
    addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [this, action = std::move(action)](scene::TouchEvent& event) {
            if (!isTapOn(event, *this))
                return;
            blink();
            if (action)
                action();
        });
}

void SettingMenuButton::blink() {
    scene::Juggler& juggler = FarmGame::juggler();
    // A quick second tap drops the unfinished blink, so old and new fades don't pull at the same
    // alpha.
    juggler.removeTweens(on_.get());
    auto up = scene::Tween::create(on_, BLINK_SECONDS);
    up->fadeTo(1);
    auto down = scene::Tween::create(on_, BLINK_SECONDS);
    // Waits out the rise: 0.25 seconds up, then 0.25 down.
    down->fadeTo(0).setDelay(BLINK_SECONDS);
    juggler.add(up);
    juggler.add(down);
}

}  // namespace farm
