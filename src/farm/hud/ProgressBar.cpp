/*
 * Three stacked quads form the bar, and progress changes only the horizontal scale of the topmost.
 * `build` must run before `setProgress`, because it creates the fill; `create` does this with the
 * plain geometry.
 */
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
    bar->build(GEOMETRY);
    return bar;
}

void ProgressBar::build(const Geometry& geometry) {
    addChild(scene::Quad::create(geometry.width, geometry.height, FRAME_COLOR));
    // A frame of 256 by 8 with an inset of 1 leaves 254 by 6.
    const float backWidth = geometry.width - 2 * geometry.inset;
    const float backHeight = geometry.height - 2 * geometry.inset;
    for (const scene::Color color : {BACK_COLOR, FILL_COLOR}) {
        auto layer = scene::Quad::create(backWidth, backHeight, color);
        layer->setPosition(geometry.inset, geometry.inset);
        addChild(layer);
        // Each pass overwrites `fill_`, so after the loop it is the last quad added, the green
        // one.
        fill_ = layer;
    }
    fill_->setScaleX(0);

    auto mask = scene::Image::create(Assets::getTexture(geometry.maskTexture));
    mask->setY(geometry.maskY);
    setMask(mask);
}

void ProgressBar::setProgress(double percentage) {
    fill_->setScaleX(static_cast<float>(percentage / 100));
}

}  // namespace farm
