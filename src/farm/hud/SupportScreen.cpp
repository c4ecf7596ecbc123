/*
 * The box is centred in the visible height read at creation, and both labels take their places
 * from it. One listener serves the whole screen: it looks first for a tap on the address label and
 * considers closing only when there is none.
 */
#include "farm/hud/SupportScreen.h"

#include <cmath>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/Tap.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "platform/Services.h"
#include "scene/Quad.h"

namespace farm {

namespace {
constexpr float LABEL_WIDTH = 400;
constexpr float HEADING_HEIGHT = 60, HEADING_SIZE = 30, ADDRESS_HEIGHT = 100;
}  // namespace

std::shared_ptr<SupportScreen> SupportScreen::create() {
    auto screen = std::make_shared<SupportScreen>();
    screen->build();
    return screen;
}

void SupportScreen::build() {
    const auto maxY = static_cast<float>(FarmGame::maxY);
    auto shade = scene::Quad::create(960, maxY, 0x000000);
    shade->setAlpha(0.5f);
    addChild(shade);
    box_ = scene::Image::create(Assets::getTexture("hud_question_box_txt"));
    box_->setPosition((960 - box_->width()) / 2, std::floor((maxY - box_->height()) / 2));
    addChild(box_);
    // A box 600 wide at x 180 puts the 400-wide labels at 280.
    const float labelX = box_->x() + (box_->width() - LABEL_WIDTH) / 2;
    heading_ = scene::TextField::create(LABEL_WIDTH, HEADING_HEIGHT,
                                        std::u16string(StringsData::SUPPORT_TEXT),
                                        std::string(Assets::FONT_NAME), HEADING_SIZE);
    heading_->setPosition(labelX, box_->y() + HEADING_OFFSET);
    addChild(heading_);
    // The text is widened byte by byte below, which keeps ASCII intact but does not decode
    // multi-byte characters.
    const std::string lines = FarmGame::deviceID + "\n" + OnlineHooks::siteAddress;
    address_ = scene::TextField::create(LABEL_WIDTH, ADDRESS_HEIGHT,
                                        std::u16string(lines.begin(), lines.end()), "Verdana",
                                        ADDRESS_SIZE);
    address_->setPosition(labelX, box_->y() + ADDRESS_OFFSET);
    addChild(address_);
    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

void SupportScreen::onTouch(scene::TouchEvent& event) {
    // A touch that begins on the address and ends outside it does not count as a tap here, so it
    // goes on to the closing branch.
    if (isTapOn(event, *address_)) {
        platform::services().browser->openUrl(OnlineHooks::baseAddress);
        // The screen stays open after the address is tapped, and objects further up the display
        // tree do not get this event.
        event.stopPropagation();
        return;
    }
    if (event.getTouch(this, scene::TouchPhase::Ended) == nullptr)
        return;
    // The parent may hold the last reference to the screen, so this one keeps it alive until
    // `dispose` has returned.
    const auto keep = shared_from_this();
    removeFromParent();
    dispose();
}

}  // namespace farm
