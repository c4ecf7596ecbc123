#pragma once
// The bobbing marker over a building whose yield waits to be collected: a star for XP, coins
// for gold.

#include <memory>

#include "farm/display/BobbingMarker.h"

namespace farm {

class YieldNotification : public BobbingMarker {
  public:
    explicit YieldNotification(bool xp)
        : BobbingMarker(xp ? "hud_xp_yield_notification_txt" : "hud_gold_yield_notification_txt"),
          xp_(xp) {}
    static std::shared_ptr<YieldNotification> create(bool xp) {
        auto marker = std::make_shared<YieldNotification>(xp);
        marker->startBobbing();
        return marker;
    }
    bool xp() const { return xp_; }

  private:
    bool xp_;
};

}  // namespace farm
