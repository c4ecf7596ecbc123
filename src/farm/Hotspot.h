#pragma once
// An invisible rectangle that takes touches and calls an operation when one ends on it.

#include <cstdint>
#include <functional>
#include <memory>

#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class Hotspot : public scene::Sprite {
  public:
    Hotspot(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y,
            std::function<void()> operation = {});
    static std::shared_ptr<Hotspot> create(std::int32_t width, std::int32_t height, std::int32_t x,
                                           std::int32_t y, std::function<void()> operation = {}) {
        auto spot = std::make_shared<Hotspot>(width, height, x, y, std::move(operation));
        spot->addChild(spot->area_);
        return spot;
    }

    // A disabled hot spot lets touches through to what lies beneath.
    void Disable();
    void Enable();

  private:
    std::shared_ptr<scene::Quad> area_;
};

}  // namespace farm
