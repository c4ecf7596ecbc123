#pragma once
// One of the six living or moving props (cow, sheep, pond, lake, two fountains): a frame
// animation from the shared sheet over an optional base picture, drawn at its stored depth.

#include <cstdint>
#include <memory>

#include "farm/IsometricTile.h"
#include "scene/DelayedCall.h"
#include "scene/Image.h"
#include "scene/MovieClip.h"
#include "scene/Sprite.h"

namespace farm {

class AnimatedProp : public scene::Sprite, public IsometricTile {
  public:
    // Throws "prop is not animatable" for a type that is not animated.
    explicit AnimatedProp(std::int32_t typeId);
    static std::shared_ptr<AnimatedProp> create(std::int32_t typeId) {
        auto prop = std::make_shared<AnimatedProp>(typeId);
        prop->build();
        return prop;
    }
    ~AnimatedProp() override;

    std::int32_t depth() const override { return depth_; }
    void setDepth(std::int32_t depth) override { depth_ = depth; }
    std::int32_t typeId() const { return typeId_; }

    // Hit anywhere strictly inside the prop's present size; the children are not asked.
    scene::DisplayObject* hitTest(scene::Point local) override;
    void dispose() override;

    const std::shared_ptr<scene::MovieClip>& animation() const { return animation_; }
    const std::shared_ptr<scene::Image>& base() const { return base_; }
    const std::shared_ptr<scene::Image>& leaf() const { return leaf_; }

  private:
    void build();
    // Plays the clip once now and again after 5 to 7 seconds, each delay drawn anew.
    void playAndRepeat();
    void stopAnimating();

    std::int32_t typeId_;
    std::int32_t depth_ = 0;
    std::shared_ptr<scene::MovieClip> animation_;
    std::shared_ptr<scene::Image> base_;
    std::shared_ptr<scene::Image> leaf_;
    scene::DelayedCallPtr replay_;
};

}  // namespace farm
