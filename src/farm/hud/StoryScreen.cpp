/*
 * The story is an embedded text resource shown in a band across the stage, and creation throws
 * GameError when that resource is absent. The first touch that ends on the screen sends the main
 * menu, if there is one, to the game; a delayed call takes the screen away a second later.
 */
#include "farm/hud/StoryScreen.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "farm/hud/mainmenu/BandFrame.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "platform/Services.h"

namespace farm {

namespace {
constexpr double BAND_SHARE = 0.4;
constexpr float FONT_SIZE = 23;
}  // namespace

std::shared_ptr<StoryScreen> StoryScreen::create() {
    auto screen = std::make_shared<StoryScreen>();
    screen->build();
    return screen;
}

void StoryScreen::build() {
    auto frame = BandFrame::create(BAND_SHARE);
    addChild(frame);
    const text::Resources& resources = *platform::services().resources;
    if (!resources.contains(TEXT))
        throw GameError("no text embedded as " + std::string(TEXT));
    story_ = scene::TextField::create(960, frame->bandHeight(),
                                      TextCodec::fromUtf8(resources.text(TEXT)),
                                      std::string(Assets::FONT_NAME), FONT_SIZE, 0x000000, true);
    story_->setY(frame->bandTop());
    addChild(story_);
    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

void StoryScreen::onTouch(scene::TouchEvent& event) {
    if (tapped_ || event.getTouch(this, scene::TouchPhase::Ended) == nullptr)
        return;
    // The flag is raised before the menu is called, as the screen stays up and can still be
    // touched during the last second.
    tapped_ = true;
    if (const auto menu = MainMenu::instance())
        menu->goToGame();
    // The pending call holds only a weak pointer, so it neither keeps the screen alive nor touches
    // it once it is gone.
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    FarmGame::juggler().delayedCall(
        [self] {
            if (const auto screen = self.lock())
                screen->removeFromParent();
        },
        REMOVE_SECONDS);
}

}  // namespace farm
