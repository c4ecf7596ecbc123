#pragma once
// The bobbing marker over a garden whose crop is ripe.

#include <memory>

#include "farm/display/BobbingMarker.h"

namespace farm {

class GrowNotification : public BobbingMarker {
  public:
    GrowNotification() : BobbingMarker("hud_gorw_nitification_txt") {}
    static std::shared_ptr<GrowNotification> create() {
        auto marker = std::make_shared<GrowNotification>();
        marker->startBobbing();
        return marker;
    }
};

}  // namespace farm
