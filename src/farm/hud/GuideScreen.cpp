/*
 * Builds a scrollable column of text from one embedded resource and moves it with drags. The
 * resource is split at a separator into exactly as many bodies as the table of places has entries
 * after the title, and a mismatch throws while the screen is being built. Labels are laid out from
 * top to bottom, each starting no higher than its table position and no higher than the end of the
 * text before it. Scrolling changes only the column's y inside a fixed clipped holder.
 */
#include "farm/hud/GuideScreen.h"

#include <algorithm>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "farm/hud/mainmenu/BandFrame.h"
#include "platform/Services.h"

namespace farm {

namespace {

constexpr double BAND_SHARE = 0.7;
constexpr float CLIP_EXTRA = 100;
constexpr float BACK_MARGIN = 10;

// `height` is the label's box, `size` its font size and `y` the highest place it may start at
// within the column.
struct Place {
    float height, size, y;
};
// The title, then the seven sections.
constexpr std::array<Place, 8> PLACES = {{{30, 25, 0},
                                          {150, 20, 50},
                                          {200, 20, 200},
                                          {150, 20, 365},
                                          {200, 20, 500},
                                          {150, 20, 680},
                                          {150, 20, 830},
                                          {150, 20, 980}}};

// Splits at each exact occurrence of the separator, so "A\n---\nB" gives "A" and "B". Surrounding
// text is not trimmed, and two separators in a row give an empty section.
std::vector<std::u16string> sections() {
    const text::Resources& resources = *platform::services().resources;
    const std::string name(GuideScreen::TEXT);
    if (!resources.contains(name))
        throw GameError("no text embedded as " + name);
    const std::u16string all = TextCodec::fromUtf8(resources.text(name));
    const std::u16string separator(GuideScreen::SECTION_BREAK.begin(),
                                   GuideScreen::SECTION_BREAK.end());
    std::vector<std::u16string> out;
    std::size_t start = 0;
    for (std::size_t at = all.find(separator); at != std::u16string::npos;
         at = all.find(separator, start)) {
        out.push_back(all.substr(start, at - start));
        start = at + separator.size();
    }
    // The last section has no separator after it; without this line it would be lost.
    out.push_back(all.substr(start));
    // Six separators make the seven sections needed. `build` indexes the result by table position
    // without a check of its own, so the count has to be right here.
    if (out.size() != PLACES.size() - 1)
        throw GameError("the guide needs " + std::to_string(PLACES.size() - 1) + " sections");
    return out;
}

}  // namespace

std::shared_ptr<GuideScreen> GuideScreen::create() {
    auto screen = std::make_shared<GuideScreen>();
    screen->build();
    return screen;
}

void GuideScreen::build() {
    auto frame = BandFrame::create(BAND_SHARE);
    bandTop_ = frame->bandTop();
    bandHeight_ = frame->bandHeight();
    addChild(frame);

    // The column is clipped to the band and 100 more below it; the clip moves against the
    // column's own scroll, so it is kept on a holder that stays put.
    auto holder = scene::Sprite::create();
    holder->setClipRect(scene::Rect{0, bandTop_, 960, bandHeight_ + CLIP_EXTRA});
    addChild(holder);
    column_ = scene::Sprite::create();
    column_->setPosition(COLUMN_X, COLUMN_Y);
    holder->addChild(column_);

    const std::vector<std::u16string> bodies = sections();
    // Where the text of the previous label ends, in column units; 0 lets the title keep its own
    // place.
    float nextFree = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const Place& place = PLACES[i];
        auto label = scene::TextField::create(
            TEXT_WIDTH, place.height, i == 0 ? std::u16string(TITLE) : bodies[i - 1],
            std::string(Assets::FONT_NAME), place.size, 0x000000, true);
        label->setHAlign(scene::HAlign::Right);
        label->setVAlign(scene::VAlign::Top);
        // The Part's places overlap; a section whose text reaches the next is pushed down.
        const float y = std::max(place.y, nextFree);
        label->setY(y);
        // Measures the drawn text and not the label's box, since a box may reach past the next
        // place without its text doing so.
        const scene::Rect drawn = label->textBounds();
        // If the section at y 200 has text starting 5 below its top and 180 high, the next may
        // start at 385 and leaves its table place of 365. Had the text ended at 350, it would stay
        // at 365.
        nextFree = y + drawn.y + drawn.height;
        column_->addChild(label);
        texts_[i] = label;
    }

    back_ = scene::Button::create(Assets::getTexture("hud_btn_name_accept_txt"));
    // Below the upper strip, which reaches past y 80 on every screen.
    back_->setPosition(960 - back_->width() - BACK_MARGIN,
                       std::max(BACK_Y, bandTop_ + BACK_MARGIN));
    back_->addEventListener(scene::Event::TRIGGERED,
                            [](scene::Event&) { FarmGame::ExitGuideScreen(); });
    addChild(back_);

    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

// Only moves count, and one over the back button is ignored so that pressing the button does not
// scroll the column.
void GuideScreen::onTouch(scene::TouchEvent& event) {
    const scene::Touch* touch = event.getTouch(this, scene::TouchPhase::Moved);
    if (touch == nullptr || touch->isTouching(back_.get()))
        return;
    // Taken anywhere on the band, so a column dragged out of view can be dragged back.
    const scene::Point previous = touch->getPreviousLocation(this);
    // The test uses the previous position, so the step that leaves the band still counts. The
    // clipped strip of 100 below the band shows text but does not start a scroll.
    if (previous.y < bandTop_ || previous.y > bandTop_ + bandHeight_)
        return;
    // Adds just the difference between two touch positions: from 300 to 320 the column moves down
    // by 20, wherever the drag began.
    column_->setY(column_->y() + touch->getLocation(this).y - previous.y);
}

}  // namespace farm
