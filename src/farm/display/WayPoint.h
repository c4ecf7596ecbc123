#pragma once
// A numbered cell marker for debugging walks: the debug tile with its number on it.

#include <cstdint>
#include <memory>

#include "scene/Sprite.h"

namespace farm {

class WayPoint : public scene::Sprite {
  public:
    static std::shared_ptr<WayPoint> create(std::int32_t number);
};

}  // namespace farm
