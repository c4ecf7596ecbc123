#pragma once
// The sidebar that offers the crops for an empty garden, or for every empty garden when the
// pickaxe was tapped.

#include <memory>

#include "farm/hud/CartsCarousel.h"
#include "farm/hud/HudPanel.h"
#include "scene/Image.h"

namespace farm {

class SelectCropSidebar : public HudPanel {
  public:
    static constexpr float CAROUSEL_INSET = 10;

    // `maxY`: the visible height.
    static std::shared_ptr<SelectCropSidebar> create(double maxY);

    // `plantAll`: the chosen crop goes into every empty garden.
    void update(bool plantAll = false) override;

    const std::shared_ptr<CartsCarousel>& carousel() const { return carousel_; }

  private:
    std::shared_ptr<scene::Image> background_;
    std::shared_ptr<CartsCarousel> carousel_;
};

}  // namespace farm
