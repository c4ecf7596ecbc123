/*
 * Draws the player's box and copies the game state into it on request. Building lays out the
 * pictures, the bar and the empty labels once; update then rewrites their contents from
 * GameStateHolder. Nothing here listens for changes, so whoever alters the gold, rainbows,
 * workers, name, level or avatar must see that update runs, and the labels of a new box stay blank
 * until its first call.
 */
#include "farm/hud/Infobox.h"

#include "Assets.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/AvatarMenu.h"
#include "farm/hud/HUD.h"
#include "farm/hud/Tap.h"

namespace farm {

namespace {
constexpr std::u16string_view LEVEL_PREFIX = u"pHoU: ";
constexpr float TEXT_SIZE = 20, NAME_SIZE = 18, LABEL_HEIGHT = 23;
// The left column ends before the pictograms of the right one, which runs to the box's edge.
constexpr float LEFT_X = 121, LEFT_WIDTH = 80, RIGHT_X = 235, RIGHT_WIDTH = 155;
// Rows follow each other by the label height of 23, so they touch without overlapping; the third
// ends at 128, just above the bar.
constexpr float ROW_1 = 59, ROW_2 = 82, ROW_3 = 105, BAR_Y = 130;
constexpr float AVATAR_X = 12, AVATAR_Y = 30, AVATAR_BACK_INSET = 2;

std::u16string decimal(std::uint64_t value) {
    return TextCodec::ascii(std::to_string(value));
}

// Takes views so that literals, constants and finished strings can be joined alike; the result is
// a new string.
std::u16string joined(std::u16string_view before, std::u16string_view after) {
    std::u16string text(before);
    text.append(after);
    return text;
}
}  // namespace

std::shared_ptr<Infobox> Infobox::create() {
    auto box = std::make_shared<Infobox>();
    box->build();
    return box;
}

void Infobox::build() {
    background_ = scene::Image::create(Assets::getTexture("hud_infobox_txt"));
    addChild(background_);

    auto avatarBack = scene::Image::create(Assets::getTexture("hud_avatar_back"));
    // The backing starts 2 further left and up than the avatar, at 10 and 28, and is added first
    // so that it lies behind.
    avatarBack->setPosition(AVATAR_X - AVATAR_BACK_INSET, AVATAR_Y - AVATAR_BACK_INSET);
    addChild(avatarBack);
    avatar_ = scene::Image::create(Assets::getTexture("hud_avatar_txt"));
    avatar_->setPosition(AVATAR_X, AVATAR_Y);
    avatar_->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                                 [this](scene::TouchEvent& event) {
                                                     // Touch events also come for presses and moves, so
                                                     // isTapOn decides which one opens the menu.
                                                     if (isTapOn(event, *avatar_))
                                                         HUD::showAvatarMenu();
                                                 });
    addChild(avatar_);

    progressBar_ = ProgressBar::create();
    progressBar_->setPosition(LEFT_X, BAR_Y);
    addChild(progressBar_);

    const std::string glyphFont(Assets::FONT_NAME);
    // Persian reads from the right: the left column's texts keep to its right edge.
    name_ = addLabel(LEFT_X, ROW_1, LEFT_WIDTH, std::string(NAME_FONT), NAME_SIZE,
                     scene::HAlign::Right);
    level_ = addLabel(LEFT_X, ROW_2, LEFT_WIDTH, glyphFont, TEXT_SIZE, scene::HAlign::Right);
    progress_ = addLabel(LEFT_X, ROW_3, LEFT_WIDTH, glyphFont, TEXT_SIZE, scene::HAlign::Right);
    gold_ = addLabel(RIGHT_X, ROW_1, RIGHT_WIDTH, glyphFont, TEXT_SIZE, scene::HAlign::Left);
    rainbows_ = addLabel(RIGHT_X, ROW_2, RIGHT_WIDTH, glyphFont, TEXT_SIZE, scene::HAlign::Left);
    workers_ = addLabel(RIGHT_X, ROW_3, RIGHT_WIDTH, glyphFont, TEXT_SIZE, scene::HAlign::Left);
}

scene::TextFieldPtr Infobox::addLabel(float x, float y, float width, std::string font, float size,
                                      scene::HAlign align) {
    auto label = scene::TextField::create(width, LABEL_HEIGHT, {}, std::move(font), size);
    label->setHAlign(align);
    label->setPosition(x, y);
    label->setTouchable(false);
    addChild(label);
    return label;
}

void Infobox::update() {
    const auto gold = GameStateHolder::currentGoldAmount();
    // A negative amount shows as 0; cast to unsigned, -5 would read 18446744073709551611.
    gold_->setText(joined(u":", decimal(gold < 0 ? 0u : static_cast<std::uint64_t>(gold))));
    rainbows_->setText(joined(u":", decimal(GameStateHolder::currentRainbow())));
    workers_->setText(joined(u":", decimal(GameStateHolder::currentWorkers())));
    name_->setText(GameStateHolder::userName());
    level_->setText(joined(LEVEL_PREFIX, decimal(GameStateHolder::currentLevel())));
    // Read once for both text and bar: 35 gives "35%" and a bar set to 35.
    const std::uint32_t progress = GameStateHolder::levelProgress();
    progress_->setText(joined(decimal(progress), u"%"));
    progressBar_->setProgress(progress);

    avatar_->setTexture(AvatarMenu::getAvatarTexture(GameStateHolder::avatarId));
    // Must follow the texture change, or the new avatar would be stretched to the size of the old
    // one.
    avatar_->readjustSize();
}

}  // namespace farm
