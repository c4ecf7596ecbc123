#pragma once
// One errand of a quest: build or harvest a target a number of times.

#include <cstdint>

namespace farm {

struct ErrandPhase {
    // How many more times the target must be built or harvested; 0 means done.
    std::uint32_t count = 0;
    // True for "Build"; it changes nothing, the target alone decides what counts.
    bool errandType = false;
    // Errand target id: crops 0 to 14, building families from 15.
    std::uint32_t target = 0;
};

}  // namespace farm
