/*
 * The box is built once and refilled by `update` for each use. With the buttons shown, the answer
 * comes through `onYes` or `onNo`; with them hidden, a touch ending on the box closes it if
 * `touchClose_` allows. Each of these ways out hides the dialog through FarmGame, and only a yes
 * runs the callback.
 */
#include "farm/hud/YesNoDialog.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/SaveData.h"
#include "farm/Sounds.h"
#include "farm/gameplay/StringsData.h"
#include "platform/Services.h"

namespace farm {

namespace {
constexpr float STAGE_WIDTH = 960;
constexpr float LABEL_WIDTH = 400;
constexpr float LABEL_HEIGHT = 60;
constexpr float LABEL_OFFSET = 70;
constexpr float YES_X = 585;
constexpr float NO_X = 290;
constexpr float BUTTON_BOTTOM_GAP = 70;
}  // namespace

std::shared_ptr<YesNoDialog> YesNoDialog::create(float maxY) {
    auto dialog = std::make_shared<YesNoDialog>(maxY);
    dialog->build();
    return dialog;
}

YesNoDialog::YesNoDialog(float maxY) : maxY_(maxY) {}

void YesNoDialog::build() {
    shade_ = scene::Quad::create(STAGE_WIDTH, maxY_, 0x000000);
    shade_->setAlpha(0.5f);
    addChild(shade_);

    box_ = scene::Image::create(Assets::getTexture("hud_question_box_txt"));
    box_->setPosition((STAGE_WIDTH - box_->width()) / 2, (maxY_ - box_->height()) / 2);
    // The listener is on the box, not on the dialog, so a touch on the shade around it does not
    // close a message.
    box_->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                              [this](scene::TouchEvent& e) { onBoxTouch(e); });
    addChild(box_);

    message_ = scene::TextField::create(LABEL_WIDTH, LABEL_HEIGHT,
                                        std::u16string(StringsData::USE_RAINBOW_MESSAGE),
                                        std::string(Assets::FONT_NAME), DEFAULT_FONT_SIZE);
    message_->setPosition(box_->x() + (box_->width() - LABEL_WIDTH) / 2, box_->y() + LABEL_OFFSET);
    addChild(message_);

    yes_ = scene::Button::create(Assets::getTexture("hud_btn_yes_txt"));
    no_ = scene::Button::create(Assets::getTexture("hud_btn_no_txt"));
    // The yes button's height sets the row for both: a box at y 100 and 400 high with a button of
    // 80 gives 350.
    const float buttonY = box_->y() + box_->height() - yes_->height() - BUTTON_BOTTOM_GAP;
    yes_->setPosition(YES_X, buttonY);
    no_->setPosition(NO_X, buttonY);
    yes_->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onYes(); });
    no_->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onNo(); });
    addChild(yes_);
    addChild(no_);
}

void YesNoDialog::update(Callback callback, std::u16string text, bool showButtons, bool touchClose,
                         float fontSize) {
    touchClose_ = touchClose;
    // A callback passed along with a message is dropped, since without buttons nothing could run
    // it.
    if (showButtons)
        callback_ = std::move(callback);
    message_->setText(std::move(text));
    message_->setFontSize(fontSize);
    yes_->setVisible(showButtons);
    no_->setVisible(showButtons);
}

void YesNoDialog::onYes() {
    Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
    FarmGame::exitYesNoDialog();
    // The callback is moved out and the member cleared before it runs, so the callback may itself
    // call `update` with a new question without losing that one's callback. The explicit clearing
    // is needed because a moved-from std::function is not guaranteed to be empty.
    const Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback)
        callback();
}

void YesNoDialog::onNo() {
    Sounds::playEffect(Sounds::BACK);
    FarmGame::exitYesNoDialog();
    message_->setFontSize(DEFAULT_FONT_SIZE);
}

void YesNoDialog::onBoxTouch(scene::TouchEvent& event) {
    // A visible button means a question is open, which must be answered and not dismissed by
    // touching the box. A wait notice is kept open by `touchClose_` being false.
    if (!touchClose_ || yes_->visible() || no_->visible())
        return;
    const scene::Touch* touch = event.getTouch(box_.get());
    if (touch == nullptr)
        return;
    const bool endsOnBox = touch->phase == scene::TouchPhase::Ended &&
                           box_->getBounds(box_.get()).contains(touch->getLocation(box_.get()));
    if (endsOnBox)
        FarmGame::exitYesNoDialog();
    // A device clock behind the last save cannot be trusted with timers: the game ends.
    auto& services = platform::services();
    // The comparison is in milliseconds and strict: a save stamped 5000 with the clock at 4000
    // ends the game, while equal times let it go on. It is reached by a touch in any phase, even
    // one that has not closed the box.
    if (SaveData::saveTimeStamp > services.clock->nowMs())
        services.app->quit(0);
}

}  // namespace farm
