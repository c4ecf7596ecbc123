/*
 * Shows a fetched news text over a translucent plate and opens the base address on a tap. The line
 * starts hidden and untouchable, request asks for the text, and show fills it and lets taps
 * through.
 */
#include "farm/hud/mainmenu/NewsLine.h"

#include "Assets.h"
#include "farm/Utils.h"
#include "farm/hud/Tap.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "platform/Services.h"

namespace farm {

std::shared_ptr<NewsLine> NewsLine::create() {
    auto line = std::make_shared<NewsLine>();
    line->build();
    return line;
}

void NewsLine::build() {
    plate_ = scene::Quad::create(WIDTH, HEIGHT, PLATE_COLOR);
    plate_->setAlpha(PLATE_ALPHA);
    plate_->setVisible(false);
    addChild(plate_);
    feed_ = scene::TextField::create(WIDTH, HEIGHT, {}, std::string(Assets::FONT_NAME), FONT_SIZE,
                                     0x000000, true);
    addChild(feed_);
    setTouchable(false);
    addEventListener<scene::TouchEvent>(scene::Event::TOUCH, [this](scene::TouchEvent& event) {
        if (isTapOn(event, *feed_))
            platform::services().browser->openUrl(OnlineHooks::baseAddress);
    });
}

void NewsLine::request() {
    // The answer may come after the line is gone, so the callback holds it weakly and then does
    // nothing. The line must be owned by a shared pointer for this.
    std::weak_ptr<NewsLine> self = std::static_pointer_cast<NewsLine>(shared_from_this());
    Utils::getfeed([self](const std::u16string& news) {
        if (const auto line = self.lock())
            line->show(news);
    });
}

void NewsLine::show(std::u16string text) {
    // The limit counts UTF-16 units, so the cut can split a pair; the check below must come after
    // it.
    if (text.size() > MAX_LENGTH)
        text.resize(MAX_LENGTH);
    // Half a surrogate pair would draw as a broken letter.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
        text.pop_back();
    plate_->setVisible(!text.empty());
    feed_->setText(std::move(text));
    setTouchable(true);
}

}  // namespace farm
