#pragma once
// The ground picture: open grass that takes the touches on empty ground, scattered tufts, the
// river and a hedge of bushes along the bottom edge, all cached as one picture.

#include <memory>

#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class Background : public scene::Sprite {
  public:
    static constexpr std::uint32_t GRASS_COLOR = 0x64B43C;
    static constexpr int TUFTS = 100;
    static constexpr int BUSHES = 31;
    static constexpr float RIVER_X = 2000;

    Background();
    // Children need an owned parent: build through `create`.
    static std::shared_ptr<Background> create();

    const std::shared_ptr<scene::Quad>& grass() const { return grass_; }

  private:
    void build();

    std::shared_ptr<scene::Quad> grass_;
};

}  // namespace farm
