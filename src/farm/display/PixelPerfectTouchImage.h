#pragma once
// A building's picture on the ground: it keeps the depth it is drawn by and takes a touch only
// on a pixel of its type's picture that is not fully transparent (a 1 × 1 type anywhere).

#include <cstdint>
#include <memory>

#include "farm/IsometricTile.h"
#include "scene/Image.h"

namespace farm {

class PixelPerfectTouchImage : public scene::Image, public IsometricTile {
  public:
    explicit PixelPerfectTouchImage(scene::TexturePtr texture) : Image(std::move(texture)) {}
    static std::shared_ptr<PixelPerfectTouchImage> create(scene::TexturePtr texture) {
        return std::make_shared<PixelPerfectTouchImage>(std::move(texture));
    }

    std::int32_t depth() const override { return depth_; }
    void setDepth(std::int32_t depth) override { depth_ = depth; }

    // The image's name holds the type id in decimal; the hit test reads the type from it.
    void setTypeId(std::int32_t typeId);
    std::int32_t typeId() const { return typeId_; }

    scene::DisplayObject* hitTest(scene::Point local) override;

  private:
    std::int32_t depth_ = 0;
    std::int32_t typeId_ = -1;
};

}  // namespace farm
