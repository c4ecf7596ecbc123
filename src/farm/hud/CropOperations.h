#pragma once
// The ground's crop operations as the crop list and the info sidebar use them. The ground
// installs them while it exists; an operation nobody installed does nothing, and an instant
// growth that did nothing is never paid for.

#include <cstdint>
#include <functional>

namespace farm {

struct CropOperations {
    // The ground's `plantCrop`: the selected garden.
    static std::function<void(std::int32_t cropId)> plantCrop;
    // The ground's `PlantAllGardens`: every empty garden while the gold lasts.
    static std::function<void(std::int32_t cropId)> PlantAllGardens;
    // The ground's `growCurrentCropInstantly`; true when a growing crop was made ripe.
    static std::function<bool()> growCurrentCropInstantly;

    static void reset();
};

}  // namespace farm
