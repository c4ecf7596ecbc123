#pragma once
// Keeps every touch from the whole game for a while. Holds may overlap (a closed level-up
// notice's second and a finished quest's two): the game is touchable again only when the
// last of them ends.

#include <cstdint>
#include <functional>

namespace farm {

class RootTouchLock {
  public:
    // The root game object is untouchable from now on; after `seconds`, `then` runs and this
    // hold ends, even when `then` throws.
    static void hold(float seconds, std::function<void()> then = {});
    static int holds() { return holds_; }

    static void reset();

  private:
    static void release();

    static int holds_;
    // Holds taken before a reset end without touching the game of the next run.
    static std::uint32_t generation_;
};

}  // namespace farm
