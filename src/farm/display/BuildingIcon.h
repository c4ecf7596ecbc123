#pragma once
// A build-menu item's picture in its square: the item's icon fitted into the square, and for
// an item the player cannot buy now, the icon dimmed under a padlock.

#include <cstdint>
#include <memory>

#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace farm {

class BuildingIcon : public scene::Sprite {
  public:
    static constexpr float DEFAULT_SIZE = 256;
    static constexpr scene::Color BACKGROUND_COLOR = 0xFEE0B7;
    static constexpr float LOCKED_ALPHA = 0.5f, LOCK_ALPHA = 0.9f;

    static std::shared_ptr<BuildingIcon> create(std::int32_t id, float size = DEFAULT_SIZE,
                                                bool background = true, bool locked = false);

    std::int32_t id() const { return id_; }
    bool locked() const { return lock_ != nullptr; }
    const std::shared_ptr<scene::Image>& picture() const { return picture_; }
    const std::shared_ptr<scene::Image>& lock() const { return lock_; }

  private:
    void build(float size, bool background, bool locked);

    std::int32_t id_ = 0;
    std::shared_ptr<scene::Image> picture_;
    std::shared_ptr<scene::Image> lock_;
};

}  // namespace farm
