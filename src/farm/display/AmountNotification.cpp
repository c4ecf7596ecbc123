/*
 * Shows an amount beside a picture and drives its whole motion from one alpha tween. `start`
 * derives the height from the current alpha at each update, so rise and fade cannot drift apart.
 * When the tween completes, `finish` takes the notification out of the juggler and its parent and
 * disposes of it.
 */
#include "farm/display/AmountNotification.h"

#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "scene/Tween.h"

namespace farm {

namespace {

constexpr float LABEL_WIDTH = 200, LABEL_HEIGHT = 30, LABEL_SIZE = 36;

// The minus sign comes from `to_string`, so only gains need one added: 5 gives "+5" and -5 gives
// "-5".
std::u16string amountText(std::int32_t amount) {
    std::u16string text;
    if (amount > 0)
        text += u'+';
    for (char digit : std::to_string(amount))
        text += static_cast<char16_t>(digit);
    return text;
}

}  // namespace

AmountNotification::AmountNotification(std::string_view pictureName, std::int32_t amount)
    : amount_(amount),
      picture_(scene::Image::create(Assets::getTexture(pictureName))),
      label_(scene::TextField::create(LABEL_WIDTH, LABEL_HEIGHT, amountText(amount),
                                      std::string(Assets::FONT_NAME), LABEL_SIZE,
                                      amount > 0 ? 0x000000 : LOSS_COLOR, true)) {
    picture_->setPivotX(picture_->width() / 2);
    label_->setHAlign(scene::HAlign::Center);
    label_->setVAlign(scene::VAlign::Center);
    // Centres the label on the point 30 units below the origin: its corner is at (-100, 15) and
    // its size is 200 by 30.
    label_->setPosition(-LABEL_WIDTH / 2, RISE - LABEL_HEIGHT / 2);
    picture_->setVisible(false);
    label_->setVisible(false);
    setTouchable(false);
}

void AmountNotification::build() {
    addChild(picture_);
    addChild(label_);
}

void AmountNotification::start() {
    if (amount_ == 0) {
        finish();
        return;
    }
    // The resting height, cut to a whole number. It must be read before the first `setY` below
    // changes it.
    const auto y0 = static_cast<float>(static_cast<std::int32_t>(y()));
    picture_->setVisible(true);
    label_->setVisible(true);
    // Places it at the low end before the first update. With a resting height of 200 it starts at
    // 230, is at 215 at half alpha and ends at 200.
    setY(y0 + RISE * alpha());
    auto fade = scene::Tween::create(shared_from_this(), SECONDS);
    fade->animate(scene::Prop::Alpha, 0);
    DisplayObject* self = this;
    fade->onUpdate([self, y0] { self->setY(y0 + RISE * self->alpha()); });
    fade->onComplete([self] { static_cast<AmountNotification*>(self)->finish(); });
    FarmGame::juggler().add(fade);
}

void AmountNotification::finish() {
    // Leaving the juggler and the parent may drop the last other owners, so this keeps the object
    // alive until `dispose` returns.
    const auto keep = shared_from_this();
    if (FarmGame::exists())
        FarmGame::juggler().removeTweens(this);
    removeFromParent();
    dispose();
}

}  // namespace farm
