#pragma once
// The one list of the classes with static state. A new run and every game test start from
// it, so no state outlives the run or the test that set it.
//
// A class with static state gives itself one static `reset()` that restores its start values,
// and is registered by one line in the list of ResetRegistry.cpp:
//     FARM_RESET(Ground),
// A test reads the sources and fails for any `reset()` of src/farm that the list lacks.

#include <span>
#include <string_view>

namespace farm {

class ResetRegistry {
  public:
    struct Entry {
        std::string_view className;
        void (*reset)();
    };

    // In the order they are reset: the game's state first, the picture cache last.
    static std::span<const Entry> entries();
    static void resetAll();
};

}  // namespace farm
