/*
 * A dimming layer, a centred picture and three labels over it are put together once by `create`;
 * the level and reward labels have no text until `update` reads both numbers from GameStateHolder.
 * A touch that ends on the notice hides it through HUD, credits the reward and saves, in that
 * order. The amount is read again at the tap, not taken from the label.
 */
#include "farm/hud/LevelUpNotification.h"

#include <algorithm>

#include "Assets.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/HUD.h"

namespace farm {

namespace {
constexpr float STAGE_WIDTH = 960, CENTRE_X = 480, LABEL_WIDTH = 300;
constexpr float MESSAGE_ROW = 280, CAPTION_ROW = 370, REWARD_ROW = 470;
constexpr float TEXT_HEIGHT = 30, TEXT_SIZE = 30, REWARD_HEIGHT = 35, REWARD_SIZE = 35;
}  // namespace

std::shared_ptr<LevelUpNotification> LevelUpNotification::create(double maxY) {
    auto notice = std::make_shared<LevelUpNotification>(maxY);
    notice->build();
    return notice;
}

LevelUpNotification::LevelUpNotification(double maxY) : maxY_(maxY) {}

void LevelUpNotification::build() {
    auto shade = scene::Quad::create(STAGE_WIDTH, static_cast<float>(maxY_), 0x000000);
    shade->setAlpha(0.5f);
    addChild(shade);

    picture_ = scene::Image::create(Assets::getTexture("hud_level_up_nitification_txt"));
    // The picture shrinks to fit the visible height but is never enlarged: for a picture 800 high,
    // a `maxY` of 640 gives 0.8 and a `maxY` of 900 gives 1.
    const float scale =
        static_cast<float>(std::min(maxY_ / static_cast<double>(picture_->height()), 1.0));
    picture_->setScale(scale);
    picture_->setPosition((STAGE_WIDTH - picture_->width()) / 2,
                          static_cast<float>((maxY_ - picture_->height()) / 2));
    addChild(picture_);

    message_ = addLabel(MESSAGE_ROW, TEXT_HEIGHT, TEXT_SIZE);
    caption_ = addLabel(CAPTION_ROW, TEXT_HEIGHT, TEXT_SIZE, std::u16string(REWARD_CAPTION));
    reward_ = addLabel(REWARD_ROW, REWARD_HEIGHT, REWARD_SIZE);

    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

scene::TextFieldPtr LevelUpNotification::addLabel(float row, float height, float size,
                                                  std::u16string text) {
    // At a scale of 0.8 with the picture's top at 0, row 280 lands at 224. Only the position
    // follows the scale; the label's height and font size stay as passed.
    auto label = scene::TextField::create(LABEL_WIDTH, height, std::move(text),
                                          std::string(Assets::FONT_NAME), size);
    // Rows are of the picture's own height, so they follow its scale.
    label->setPosition(CENTRE_X - LABEL_WIDTH / 2, picture_->y() + row * picture_->scaleY());
    addChild(label);
    return label;
}

void LevelUpNotification::update() {
    const auto level = TextCodec::ascii(std::to_string(GameStateHolder::currentLevel()));
    message_->setText(StringsData::fill(StringsData::LEVEL_UP_MESSAGE, 0, level));
    reward_->setText(u"*" + TextCodec::ascii(std::to_string(GameStateHolder::getLevelRainbow())));
}

void LevelUpNotification::onTouch(scene::TouchEvent& event) {
    if (event.getTouch(this, scene::TouchPhase::Ended) == nullptr)
        return;
    // The steps after this call read static state only, so they do not depend on the notice still
    // existing once it is hidden.
    HUD::exitLevelUpNotification();
    GameStateHolder::adddRainbow(GameStateHolder::getLevelRainbow());
    // The reward is kept at once: a quit right after the tap must not lose it.
    if (GameStateHolder::listeners.save)
        GameStateHolder::listeners.save();
}

}  // namespace farm
