/*
 * A background picture carries a carousel set in from its right and top edges by the same
 * distance. The sidebar itself handles no crops: `update` only passes its flag on to the carousel.
 */
#include "farm/hud/SelectCropSidebar.h"

#include "Assets.h"

namespace farm {

std::shared_ptr<SelectCropSidebar> SelectCropSidebar::create(double maxY) {
    auto sidebar = std::make_shared<SelectCropSidebar>();
    sidebar->background_ = scene::Image::create(Assets::getTexture("hud_sidebar_back_txt"));
    sidebar->addChild(sidebar->background_);
    sidebar->carousel_ = CartsCarousel::create(maxY);
    sidebar->carousel_->setPosition(
        sidebar->background_->width() - CAROUSEL_INSET - sidebar->carousel_->width(),
        CAROUSEL_INSET);
    sidebar->addChild(sidebar->carousel_);
    return sidebar;
}

void SelectCropSidebar::update(bool plantAll) {
    carousel_->update(plantAll);
}

}  // namespace farm
