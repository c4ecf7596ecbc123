/*
 * The constructor creates and places the pieces, `build` puts them on display and `onAnswers`
 * wires the buttons. All five pieces are direct children of the dialog, so the question and the
 * buttons are placed in its coordinates, not in those of the box.
 */
#include "farm/hud/QuestionDialog.h"

#include <cmath>

#include "Assets.h"
#include "scene/Event.h"

namespace farm {

namespace {
constexpr float QUESTION_WIDTH = 400, QUESTION_HEIGHT = 60, QUESTION_SIZE = 30;
constexpr float QUESTION_TOP = 70, BUTTONS_ABOVE_BOTTOM = 70;
constexpr float YES_X = 585, NO_X = 290;
}  // namespace

QuestionDialog::QuestionDialog(double maxY, std::u16string question)
    : shade_(scene::Quad::create(960, static_cast<float>(maxY), 0x000000)),
      box_(scene::Image::create(Assets::getTexture("hud_question_box_txt"))),
      question_(scene::TextField::create(QUESTION_WIDTH, QUESTION_HEIGHT, std::move(question),
                                         std::string(Assets::FONT_NAME), QUESTION_SIZE)),
      yes_(scene::Button::create(Assets::getTexture("hud_btn_yes_txt"))),
      no_(scene::Button::create(Assets::getTexture("hud_btn_no_txt"))) {
    shade_->setAlpha(0.5f);
    // The pivot in the middle of the box lets x 480 centre it; flooring keeps the pivot whole, so
    // a width of 701 gives 350.
    box_->setPivotX(std::floor(box_->width() / 2));
    const float top = std::floor((static_cast<float>(maxY) - box_->height()) / 2);
    box_->setPosition(480, top);
    question_->setHAlign(scene::HAlign::Center);
    question_->setVAlign(scene::VAlign::Center);
    question_->setPosition(480 - QUESTION_WIDTH / 2, top + QUESTION_TOP);
    // Both buttons stand on one line: with `top` at 100 and a box 400 high, their lower edges are
    // at 430.
    const float bottom = top + box_->height() - BUTTONS_ABOVE_BOTTOM;
    yes_->setPosition(YES_X, bottom - yes_->height());
    no_->setPosition(NO_X, bottom - no_->height());
}

void QuestionDialog::build() {
    for (const scene::DisplayObjectPtr& piece :
         std::initializer_list<scene::DisplayObjectPtr>{shade_, box_, question_, yes_, no_})
        addChild(piece);
}

void QuestionDialog::onAnswers(std::function<void()> yes, std::function<void()> no) {
    // Both functions must be set: they are called unchecked, and calling an empty std::function
    // throws.
    yes_->addEventListener(scene::Event::TRIGGERED,
                           [yes = std::move(yes)](scene::Event&) { yes(); });
    no_->addEventListener(scene::Event::TRIGGERED, [no = std::move(no)](scene::Event&) { no(); });
}

}  // namespace farm
