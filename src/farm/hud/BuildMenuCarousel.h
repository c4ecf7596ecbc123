#pragma once
// One tab of the build menu: a horizontal strip of item icons that follows the finger, keeps
// gliding after a fling, magnifies the icons near the selection point and centres the
// selected one. Tapping the selected icon buys its item.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "farm/display/BuildingIcon.h"
#include "farm/display/TutorialArrow.h"
#include "scene/EventDispatcher.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/TouchEvent.h"
#include "scene/Tween.h"

namespace farm {

class BuildMenuCarousel : public scene::Sprite {
  public:
    static constexpr float ICON_SIZE = 256;
    static constexpr float SCREE_CENTER = 480;
    static constexpr float ICON_X = 10;
    // Half an icon, the margin and a quarter icon: where magnifying starts.
    static constexpr double MAGNIFIED_REACH = 202;
    static constexpr double SHOWN_REACH = 600;
    static constexpr double SNAP_SPEED = 600;
    static constexpr float SWEEP_DISTANCE = 5;
    static constexpr float GLIDE_END_SPEED = 10;
    static constexpr float LEFT_ARROW_X = 545, RIGHT_ARROW_X = 415, ARROW_RISE = 10;

    struct Handlers {
        // The item line shows this item.
        std::function<void(std::int32_t id)> show;
        // The selected icon was tapped.
        std::function<void(std::int32_t id)> buy;
    };

    // Group 0 the buildings, 1 the props, 2 everything priced in rainbows; `scale` sizes the
    // icons, never above their full size.
    static std::shared_ptr<BuildMenuCarousel> create(int group = 1, double scale = 1,
                                                     Handlers handlers = {});

    // Rebuilds the strip from the game state as it is now; the selection is kept.
    void update();
    void enable();
    void disable();
    bool enabled() const { return touchListener_.has_value(); }

    // Strip speed in units per frame; 0 while the strip stands still.
    double velocity = 0;

    int group() const { return group_; }
    double iconScale() const { return scale_; }
    std::size_t selectionIndex() const { return selection_; }
    // The item of the selected icon.
    std::int32_t selectedId() const;
    const std::vector<std::shared_ptr<BuildingIcon>>& icons() const { return icons_; }
    const std::shared_ptr<scene::Sprite>& strip() const { return strip_; }
    const std::shared_ptr<scene::Quad>& fill() const { return fill_; }
    bool sweeping() const { return sweeping_; }
    // The selection point and the ends of the magnified zone.
    double o() const { return o_; }
    double a() const { return a_; }
    double b() const { return b_; }
    const std::shared_ptr<TutorialArrow>& leftArrow() const { return leftArrow_; }
    const std::shared_ptr<TutorialArrow>& rightArrow() const { return rightArrow_; }

  private:
    void build();
    std::vector<std::int32_t> groupIds() const;
    void addIcon(std::int32_t id, std::size_t index, float size);
    void onTouch(scene::TouchEvent& event);
    void onIconTouch(scene::TouchEvent& event, std::size_t index);
    void onFrame();
    void scaleIcons();
    void glide();
    void snap();
    void showSelection() const;
    void stopTween(scene::TweenPtr& tween);
    void placeArrows(float iconY);

    int group_ = 1;
    double scale_ = 1;
    Handlers handlers_;
    std::shared_ptr<scene::Sprite> strip_;
    std::shared_ptr<scene::Quad> fill_;
    std::vector<std::shared_ptr<BuildingIcon>> icons_;
    std::shared_ptr<TutorialArrow> leftArrow_;
    std::shared_ptr<TutorialArrow> rightArrow_;

    bool sweeping_ = false;
    double o_ = SCREE_CENTER, a_ = SCREE_CENTER, b_ = SCREE_CENTER;
    std::size_t selection_ = 0;
    float gestureStartX_ = 0;
    double gestureStartMs_ = 0;
    float touchStartX_ = 0;
    float stripStartX_ = 0;
    scene::TweenPtr glideTween_;
    scene::TweenPtr snapTween_;

    std::optional<scene::ListenerId> touchListener_;
    std::optional<scene::ListenerId> frameListener_;
};

}  // namespace farm
