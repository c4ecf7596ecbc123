/*
 * Builds a row of three image buttons, 68 units apart, and can take the cancel button out of it
 * and put it back.
 */
#include "farm/hud/BuildToolBox.h"

#include "Assets.h"
#include "scene/Event.h"

namespace farm {

BuildToolBox::BuildToolBox()
    : acceptButton(scene::Image::create(Assets::getTexture("hud_accept_btn_txt"))),
      flipButton(scene::Image::create(Assets::getTexture("hud_flip_btn_txt"))),
      cancelButton(scene::Image::create(Assets::getTexture("hud_cancel_btn_txt"))) {
    flipButton->setX(68);
    cancelButton->setX(136);
    addEventListener(scene::Event::ADDED_TO_STAGE, [this](scene::Event&) {
        // Back on top, keeping whatever visibility it had.
        addChild(cancelButton);
    });
}

// The buttons are attached here, not in the constructor, so a row should be made through create().
std::shared_ptr<BuildToolBox> BuildToolBox::create() {
    auto tools = std::make_shared<BuildToolBox>();
    tools->addChild(tools->acceptButton);
    tools->addChild(tools->flipButton);
    tools->addChild(tools->cancelButton);
    return tools;
}

// Detaching alone wouldn't last: the stage listener attaches the button again, and then only the
// cleared visible flag keeps it hidden.
void BuildToolBox::hideDeleteButton() {
    cancelButton->removeFromParent();
    cancelButton->setVisible(false);
}

void BuildToolBox::showDeleteButton() {
    addChild(cancelButton);
    cancelButton->setVisible(true);
}

}  // namespace farm
