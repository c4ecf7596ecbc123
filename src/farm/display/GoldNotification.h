#pragma once
// A floating gold amount: "+150" in black for a gain, "-20" in red for a payment.

#include <cstdint>
#include <memory>

#include "farm/display/AmountNotification.h"

namespace farm {

class GoldNotification : public AmountNotification {
  public:
    explicit GoldNotification(std::int32_t amount) : AmountNotification("hud_coin_txt", amount) {}
    static std::shared_ptr<GoldNotification> create(std::int32_t amount) {
        return built<GoldNotification>(amount);
    }
};

}  // namespace farm
