#pragma once
// One garden of the ground's garden list: its picture, crop, planting time and worker.

#include <cstdint>
#include <memory>

namespace scene {
class Image;
}

namespace farm {

class GrowNotification;
class Gholam;

class CartInfo {
  public:
    // Ripe is 3, not 2: the save file holds these numbers.
    static constexpr std::uint32_t EMPTY = 0;
    static constexpr std::uint32_t GROWING = 1;
    static constexpr std::uint32_t FINISHED = 3;

    std::shared_ptr<scene::Image> cartImage;
    std::shared_ptr<GrowNotification> growNitification;
    std::uint32_t cropId = 0;
    double plantTime = 0;
    std::uint32_t state = EMPTY;
    std::shared_ptr<Gholam> worker;
};

}  // namespace farm
