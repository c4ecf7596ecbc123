#pragma once
// The river: sixteen pieces of its own sheet at fixed places, cached as one picture.

#include <memory>

#include "scene/Sprite.h"

namespace farm {

class River : public scene::Sprite {
  public:
    // Children need an owned parent: build through `create`.
    static std::shared_ptr<River> create();
};

}  // namespace farm
