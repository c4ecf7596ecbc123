/*
 * A touch that ends on the dialog moves the tutorial on: it sets the stage number, takes the
 * dialog off the screen and, if there is a ground, calls its `activeTut9`. The layout uses the
 * visible height read from FarmGame at creation and does not follow later changes.
 */
#include "farm/hud/RainbowTutorialDialog.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "scene/Quad.h"

namespace farm {

std::shared_ptr<RainbowTutorialDialog> RainbowTutorialDialog::create() {
    auto dialog = std::make_shared<RainbowTutorialDialog>();
    dialog->build();
    return dialog;
}

void RainbowTutorialDialog::build() {
    const auto maxY = static_cast<float>(FarmGame::maxY);
    auto shade = scene::Quad::create(960, maxY, 0x000000);
    shade->setAlpha(0.5f);
    addChild(shade);
    box_ = scene::Image::create(Assets::getTexture("hud_question_box_txt"));
    box_->setPosition((960 - box_->width()) / 2, (maxY - box_->height()) / 2);
    addChild(box_);
    message_ = scene::TextField::create(TEXT_SIZE, TEXT_SIZE, std::u16string(TEXT),
                                        std::string(Assets::FONT_NAME), FONT_SIZE);
    // The label is a square of 400, so the text is held to its top to begin 100 below the box's
    // upper edge.
    message_->setVAlign(scene::VAlign::Top);
    message_->setPosition(box_->x() + (box_->width() - TEXT_SIZE) / 2, box_->y() + TEXT_OFFSET);
    message_->setTouchable(false);
    addChild(message_);
    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

void RainbowTutorialDialog::onTouch(scene::TouchEvent& event) {
    if (event.getTouch(this, scene::TouchPhase::Ended) == nullptr)
        return;
    // The stage number is already 9 when the ground's step runs.
    FarmGame::tutorialStage = STAGE_AFTER;
    removeFromParent();
    if (Ground* world = FarmGame::ground())
        world->activeTut9();
}

}  // namespace farm
