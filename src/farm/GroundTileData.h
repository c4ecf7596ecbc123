#pragma once
// What the ground knows of one grid cell; only the anchor cell's timing and state mean anything.

#include <cstdint>
#include <memory>
#include <string>

namespace scene {
class DisplayObject;
}

namespace farm {

class YieldNotification;

class GroundTileData {
  public:
    // The numbers the save file holds: YIELD lies between the other two.
    static constexpr std::uint32_t IN_PROGRESS = 0;
    static constexpr std::uint32_t YIELD = 1;
    static constexpr std::uint32_t FINISHED = 2;

    explicit GroundTileData(std::int32_t typeId = -1, std::int32_t instId = -1, bool flip = false,
                            bool origin = false)
        : typeId(typeId), instId(instId), flip(flip), origin(origin) {}

    std::int32_t typeId;
    std::int32_t instId;
    bool flip;
    bool origin;
    std::shared_ptr<scene::DisplayObject> buildingImage;
    double startTime = 0;
    std::uint32_t state = IN_PROGRESS;
    std::shared_ptr<YieldNotification> yieldNotification;
    std::u16string tag;
};

}  // namespace farm
