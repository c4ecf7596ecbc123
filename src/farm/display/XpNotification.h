#pragma once
// A floating XP amount: "+150" in black for a gain, "-20" in red for a payment.

#include <cstdint>
#include <memory>

#include "farm/display/AmountNotification.h"

namespace farm {

class XpNotification : public AmountNotification {
  public:
    explicit XpNotification(std::int32_t amount) : AmountNotification("hud_xp_txt", amount) {}
    static std::shared_ptr<XpNotification> create(std::int32_t amount) {
        return built<XpNotification>(amount);
    }
};

}  // namespace farm
