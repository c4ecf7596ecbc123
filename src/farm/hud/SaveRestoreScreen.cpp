/*
 * `build` sets up the frame, an empty holder and the back button; each later `update` discards the
 * slots and makes new ones from the list answer. `slots_` and `saveIds_` run in parallel, so an
 * index means the same backup in both. Slots are placed relative to the holder, which is then
 * moved as a whole to centre them.
 */
#include "farm/hud/SaveRestoreScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/TextNumber.h"
#include "farm/Utils.h"
#include "farm/hud/mainmenu/BandFrame.h"
#include "farm/network/SaveList.h"
#include "farm/network/SaveRestore.h"
#include "platform/Services.h"

namespace farm {

namespace {

constexpr double BAND_SHARE = 0.7;
constexpr float STAGE_WIDTH = 960;

// A backup stamped later than the clock shows as made just now.
double ageSeconds(const std::string& saveId) {
    // The clock's milliseconds are cut to whole seconds, the unit in which the save id is read: a
    // clock of 1,700,900 and an id of 1600 give an age of 100.
    const double now = std::floor(platform::services().clock->nowMs() / 1000);
    return std::max(0.0, now - TextNumber::parse(std::string_view(saveId)));
}

}  // namespace

std::shared_ptr<SaveRestoreScreen> SaveRestoreScreen::create() {
    auto screen = std::make_shared<SaveRestoreScreen>();
    screen->build();
    return screen;
}

void SaveRestoreScreen::build() {
    addChild(BandFrame::create(BAND_SHARE));
    block_ = scene::Sprite::create();
    addChild(block_);
    back_ = scene::Button::create(Assets::getTexture("hud_btn_name_accept_txt"));
    back_->setPosition(STAGE_WIDTH - back_->width() - BACK_MARGIN, BACK_Y);
    back_->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { removeFromParent(); });
    addChild(back_);
}

void SaveRestoreScreen::update(std::string_view listAnswer) {
    block_->removeChildren();
    slots_.clear();
    saveIds_ = SaveList::parse(listAnswer);
    const scene::TexturePtr slotPicture = Assets::getTexture("hud_text_input_back_txt");
    for (std::size_t i = 0; i < saveIds_.size(); ++i) {
        std::u16string label(AGO);
        label += Utils::timeSecToText(ageSeconds(saveIds_[i]));
        auto slot = scene::Button::create(slotPicture, std::move(label));
        slot->textField().setFontName(std::string(Assets::FONT_NAME));
        slot->textField().setFontSize(SLOT_FONT_SIZE);
        // Slots fill a column downwards before the next begins: index 4 is column 1, row 1, at x
        // 200 and y 100.
        slot->setPosition(COLUMN_STEP * static_cast<float>(i / ROWS),
                          ROW_STEP * static_cast<float>(i % ROWS));
        // The listener keeps its own copy of the id, since the next `update` replaces `saveIds_`.
        slot->addEventListener(scene::Event::TRIGGERED,
                               [id = saveIds_[i]](scene::Event&) { SaveRestore::download(id); });
        block_->addChild(slot);
        slots_.push_back(std::move(slot));
    }
    // With no slots both counts below would be 0, and subtracting 1 from an unsigned 0 wraps to a
    // huge number.
    if (slots_.empty())
        return;
    // The division rounds up: 7 slots give 9 / 3 = 3 columns, so the width is two steps of 200
    // plus one picture.
    const std::size_t columns = (slots_.size() + ROWS - 1) / ROWS;
    const std::size_t rows = std::min(slots_.size(), ROWS);
    const float width = COLUMN_STEP * static_cast<float>(columns - 1) + slotPicture->width();
    const float height = ROW_STEP * static_cast<float>(rows - 1) + slotPicture->height();
    block_->setPosition((STAGE_WIDTH - width) / 2,
                        (static_cast<float>(FarmGame::maxY) - height) / 2);
}

}  // namespace farm
