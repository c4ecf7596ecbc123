/*
 * Plays the shared list of dialogue lines over the stage, one finished touch per line. `update`
 * rewinds to the first line and must run before touches have an effect, since it arms the handler
 * flags that `onTouch` reads. Moving past the last line closes the screen through the HUD, while a
 * touch on a completion line also shows the XP notice and may bring the screen back after a pause.
 * The object is reused between dialogues, so each start resets the portraits, labels and counters
 * left from the last one.
 */
#include "farm/hud/FullscreenDialog.h"

#include <array>
#include <numbers>
#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/Utils.h"
#include "farm/display/XpNotification.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/HUD.h"
#include "farm/hud/HudCallbacks.h"
#include "farm/hud/RootTouchLock.h"

namespace farm {

std::vector<DialogPhase> FullscreenDialog::dialogs;
std::int32_t FullscreenDialog::questXp = 0;

namespace {
constexpr float STAGE_WIDTH = 960;
constexpr float BAR_BELOW_STAGE = 30, PORTRAIT_MARGIN = 30, PORTRAIT_DROP = 20;
constexpr float COMPLETION_WIDTH = 300, COMPLETION_HEIGHT = 200, COMPLETION_SIZE = 40;
constexpr float COMPLETION_CENTRE_X = 170;
constexpr float DEADLINE_WIDTH = 300, DEADLINE_HEIGHT = 30, DEADLINE_SIZE = 25, DEADLINE_X = 10;
// An index into SPEAKERS.
constexpr std::uint32_t SOHRAB = 6;
constexpr std::u16string_view DEADLINE_PREFIX = u"o«Äj ";
constexpr std::u16string_view DEADLINE_SUFFIX = u" IU";

// The cast in the order of their ids.
constexpr std::array<std::string_view, 7> SPEAKERS = {"abbas", "bahador", "gholam", "jafar",
                                                      "ladan", "laleh",   "sohrab"};

// The id indexes SPEAKERS, so 2 gives "char_gholam_speech_txt". Ids of 7 and above throw instead
// of reading past the table.
scene::TexturePtr speechPicture(std::uint32_t character) {
    if (character >= SPEAKERS.size())
        throw GameError("Invalid character name");
    return Assets::getTexture("char_" + std::string(SPEAKERS[character]) + "_speech_txt");
}
}  // namespace

std::shared_ptr<FullscreenDialog> FullscreenDialog::create(double maxY) {
    auto dialog = std::make_shared<FullscreenDialog>(maxY);
    dialog->build();
    return dialog;
}

FullscreenDialog::FullscreenDialog(double maxY) : maxY_(maxY) {}

void FullscreenDialog::build() {
    const auto height = static_cast<float>(maxY_);
    auto catcher = scene::Quad::create(STAGE_WIDTH, height, 0x000000);
    catcher->setAlpha(0);
    addChild(catcher);

    background_ = scene::Image::create(Assets::getTexture("hud_dialog_fullscreen_txt"));
    addChild(background_);

    bar_ = scene::Image::create(Assets::getTexture("hud_dialog_bar_txt"));
    // The bar's bottom edge lies 30 below the visible height: with a height of 640 and a bar 200
    // high, y is 470 and the bar ends at 670.
    bar_->setPosition((STAGE_WIDTH - bar_->width()) / 2, height + BAR_BELOW_STAGE - bar_->height());
    addChild(bar_);
    const float barMiddle = bar_->y() + bar_->height() / 2;

    left_ = scene::Image::create(speechPicture(SOHRAB));
    right_ = scene::Image::create(speechPicture(SOHRAB));
    const float portraitWidth = right_->width();
    text_ = scene::TextField::create(TEXT_WIDTH, bar_->height(), {}, std::string(Assets::FONT_NAME),
                                     TEXT_SIZE);
    text_->setPosition((STAGE_WIDTH - TEXT_WIDTH) / 2, bar_->y());
    addChild(text_);

    // Mirrored about its own left edge, so it stands 30 units in like the right one.
    left_->setScaleX(-1);
    // Scaling by -1 makes the picture extend to the left of its x. With a width of 200, x is 230
    // and it covers 30 to 230; the right one covers 730 to 930, and the text column between them
    // 240 to 720.
    left_->setPosition(PORTRAIT_MARGIN + portraitWidth,
                       barMiddle + PORTRAIT_DROP - left_->height() / 2);
    right_->setPosition(STAGE_WIDTH - PORTRAIT_MARGIN - portraitWidth,
                        barMiddle + PORTRAIT_DROP - right_->height() / 2);
    addChild(left_);
    addChild(right_);

    completion_ = scene::TextField::create(
        COMPLETION_WIDTH, COMPLETION_HEIGHT, std::u16string(StringsData::QUEST_COMPELETED_MESSAGE),
        std::string(Assets::FONT_NAME), COMPLETION_SIZE, 0xFF0000);
    // The pivot is the middle of the label, so the 45 degree turn and the position below both
    // refer to its centre.
    completion_->setPivot(COMPLETION_WIDTH / 2, COMPLETION_HEIGHT / 2);
    completion_->setRotation(-std::numbers::pi_v<float> / 4);
    completion_->setPosition(COMPLETION_CENTRE_X, barMiddle);
    completion_->setVisible(false);
    addChild(completion_);

    border_ = scene::Image::create(Assets::getTexture("hud_dialog_bar_border_txt"));
    border_->setPosition((STAGE_WIDTH - border_->width()) / 2,
                         bar_->y() + bar_->height() - border_->height());
    addChild(border_);

    deadline_ = scene::TextField::create(DEADLINE_WIDTH, DEADLINE_HEIGHT, {},
                                         std::string(Assets::FONT_NAME), DEADLINE_SIZE);
    deadline_->setHAlign(scene::HAlign::Left);
    deadline_->setPosition(DEADLINE_X, border_->y() - DEADLINE_HEIGHT);
    deadline_->setVisible(false);
    addChild(deadline_);

    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

// The deadline label turns red strictly below a day: 86399 seconds is red, 86400 still black.
void FullscreenDialog::update(double deadlineSeconds) {
    deadline_->setVisible(deadlineSeconds != 0);
    if (deadlineSeconds != 0) {
        deadline_->setText(std::u16string(DEADLINE_PREFIX) + Utils::timeSecToText(deadlineSeconds) +
                           std::u16string(DEADLINE_SUFFIX));
        deadline_->setColor(deadlineSeconds < RED_DEADLINE_SECONDS ? DEADLINE_RED : DEADLINE_BLACK);
    }

    index_ = 0;
    speakerTurns_ = 0;
    left_->setAlpha(0);
    completion_->setVisible(false);
    // With no lines there is no front element to read. The counters are already rewound, but the
    // handler flags and the previous text stay as they were.
    if (dialogs.empty())
        return;

    const DialogPhase& first = dialogs.front();
    right_->setAlpha(1);
    showSpeaker(*right_, first.character);
    background_->setVisible(first.background);
    completion_->setVisible(first.finished);

    if (dialogs.size() == 1 && first.finished)
        completionHandler_ = true;
    else
        lineHandler_ = true;
    showText();
}

void FullscreenDialog::onTouch(scene::TouchEvent& event) {
    if (event.getTouch(this, scene::TouchPhase::Ended) == nullptr)
        return;
    // Read before `onLine`, which may arm the flag for the line it has just brought up. Reading it
    // afterwards would let one touch both show a completion line and complete it.
    const bool completionBefore = completionHandler_;
    if (lineHandler_)
        onLine();
    if (completionBefore)
        onCompletion();
}

void FullscreenDialog::onLine() {
    // The last line has already been shown, so this touch closes the screen; `false` tells the HUD
    // that the lines ran out rather than that a completion was acknowledged.
    if (index_ + 1 >= dialogs.size()) {
        HUD::exitFullscreenDialog(false);
        return;
    }
    background_->setVisible(true);
    completion_->setVisible(false);
    left_->setAlpha(0);

    ++index_;
    const DialogPhase& line = dialogs[index_];
    // Counts changes of speaker, not lines. Speakers 0, 0, 1, 0 give turns 0, 0, 1, 2, and so the
    // sides right, right, left, right; a speaker with several lines in a row keeps the same side.
    if (line.character != dialogs[index_ - 1].character)
        ++speakerTurns_;
    showText();
    HudCallbacks::call(HudCallbacks::showCharacter, line.character);
    if (!line.background)
        background_->setVisible(false);

    // A completion line takes the right side whatever the turn count says, because the tilted
    // label occupies the left.
    if (line.finished) {
        left_->setAlpha(0);
        showSpeaker(*right_, line.character);
        right_->setAlpha(1);
        completion_->setVisible(true);
        completionHandler_ = true;
    } else if (speakerTurns_ % 2 == 0) {
        left_->setAlpha(DIMMED_ALPHA);
        showSpeaker(*right_, line.character);
        right_->setAlpha(1);
    } else {
        right_->setAlpha(DIMMED_ALPHA);
        showSpeaker(*left_, line.character);
        left_->setAlpha(1);
    }
    if (index_ + 1 == dialogs.size())
        left_->setAlpha(0);
}

void FullscreenDialog::onCompletion() {
    // The notice is added to the HUD and not to this screen, which is taken off the HUD a few
    // lines below and would take the notice with it.
    auto notice = XpNotification::create(questXp);
    notice->setPosition(STAGE_WIDTH / 2, static_cast<float>(maxY_ / 2));
    HUD::instance()->addChild(notice);
    notice->start();

    HUD::exitFullscreenDialog(true);
    RootTouchLock::hold(RESUME_SECONDS, [this] {
        // Reopening with `false` skips `update`, so the dialogue goes on at `index_` instead of
        // starting over. The callback reads the index and the list when it runs, not when it is
        // set up.
        if (index_ + 1 < dialogs.size())
            HUD::showFullscreenDialog(false);
    });
    completionHandler_ = false;
}

void FullscreenDialog::showText() {
    scene::Juggler& juggler = FarmGame::juggler();
    // Ends a fade still running from the previous line. Otherwise its completion would set the
    // text and start a second fade on the same field.
    juggler.removeTweens(text_.get());
    // A single line appears at once. The alpha is set explicitly because the tween removed above
    // may have left the text half faded.
    if (dialogs.size() == 1) {
        text_->setText(dialogs.front().text);
        text_->setAlpha(1);
        return;
    }
    // The text is the line current when the fade-out ends, which a quick tap may have moved.
    juggler.tween(text_, FADE_SECONDS)->fadeTo(0).onComplete([this] {
        // The list is shared and can be cleared or shortened while the fade runs, so the index is
        // checked again here.
        if (index_ < dialogs.size())
            text_->setText(dialogs[index_].text);
        FarmGame::juggler().tween(text_, FADE_SECONDS)->fadeTo(1);
    });
}

void FullscreenDialog::showSpeaker(scene::Image& picture, std::uint32_t character) {
    picture.setTexture(speechPicture(character));
    picture.readjustSize();
}

// Clears only the shared script and reward; a screen that already exists keeps its own index and
// flags.
void FullscreenDialog::reset() {
    dialogs.clear();
    questXp = 0;
}

}  // namespace farm
