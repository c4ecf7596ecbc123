#pragma once
// What buying a build-menu item does: hiring a worker, the rainbow upgrades, seeds and coin
// packs after a question, the gift with its congratulation, and placing everything else.

#include <cstdint>
#include <string_view>

namespace farm {

class BuildMenuPurchase {
  public:
    // The congratulation shown when the gift is bought, in the glyph code.
    static constexpr std::string_view GIFT_TEXT = "texts/gift.txt";
    static constexpr float GIFT_FONT_SIZE = 25;

    // The selected icon of a carousel was tapped.
    static void buy(std::int32_t id);

  private:
    static void hireWorker();
    static void buyFlag(std::int32_t id, std::string_view key);
    static void buyCoins(std::int32_t id, std::string_view key);
    static void buyGift(std::int32_t id);
    static void startPlacing();
    static std::int32_t rainbowPrice(std::int32_t id);
};

}  // namespace farm
