#include "farm/hud/SideBarProgressBar.h"

#include "Assets.h"
#include "scene/Image.h"

namespace farm {

namespace {
constexpr scene::Color FRAME_COLOR = 0x000000;
constexpr scene::Color BACK_COLOR = 0x999999;
constexpr scene::Color FILL_COLOR = 0x9FBC2E;
}  // namespace

std::shared_ptr<SideBarProgressBar> SideBarProgressBar::create() {
    auto bar = std::make_shared<SideBarProgressBar>();
    bar->build();
    return bar;
}

void SideBarProgressBar::build() {
    addChild(scene::Quad::create(WIDTH, HEIGHT, FRAME_COLOR));
    for (const scene::Color color : {BACK_COLOR, FILL_COLOR}) {
        auto layer = scene::Quad::create(BACK_WIDTH, BACK_HEIGHT, color);
        layer->setPosition(INSET, INSET);
        addChild(layer);
        fill_ = layer;
    }
    fill_->setScaleX(0);
    setMask(scene::Image::create(Assets::getTexture("hud_sidebar_progress_mask_txt")));
}

void SideBarProgressBar::setProgress(double percentage) {
    fill_->setScaleX(static_cast<float>(percentage / 100));
}

}  // namespace farm
