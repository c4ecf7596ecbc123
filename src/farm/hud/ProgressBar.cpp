#include "farm/hud/ProgressBar.h"

#include "Assets.h"
#include "scene/Image.h"

namespace farm {

namespace {
constexpr scene::Color FRAME_COLOR = 0x000000;
constexpr scene::Color BACK_COLOR = 0x999999;
constexpr scene::Color FILL_COLOR = 0x9FBC2E;
}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create() {
    auto bar = std::make_shared<ProgressBar>();
    bar->build();
    return bar;
}

void ProgressBar::build() {
    addChild(scene::Quad::create(WIDTH, HEIGHT, FRAME_COLOR));
    auto back = scene::Quad::create(BACK_WIDTH, BACK_HEIGHT, BACK_COLOR);
    back->setPosition(INSET, INSET);
    addChild(back);
    fill_ = scene::Quad::create(BACK_WIDTH, BACK_HEIGHT, FILL_COLOR);
    fill_->setScaleX(0);
    fill_->setPosition(INSET, INSET);
    addChild(fill_);

    auto mask = scene::Image::create(Assets::getTexture("hud_infobox_progress_mask_txt"));
    mask->setY(MASK_Y);
    setMask(mask);
}

void ProgressBar::setProgress(double percentage) {
    fill_->setScaleX(static_cast<float>(percentage / 100));
}

}  // namespace farm
