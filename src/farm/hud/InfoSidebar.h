#pragma once
// The sidebar of a growing crop or a building under construction: its picture and name, the
// share of the time done and the time left, counting down live, a rainbow button that
// finishes it at once, and for a crop a button that throws it away.

#include <memory>

#include "farm/hud/HudPanel.h"
#include "farm/hud/SideBarProgressBar.h"
#include "scene/Image.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"
#include "scene/Tween.h"

namespace farm {

class InfoSidebar : public HudPanel {
  public:
    static constexpr float PICTURE_X = 87, PICTURE_Y = 15, PICTURE_BOX = 200;
    static constexpr float BUTTON_Y = 335, RAINBOW_CROP_X = 221, RAINBOW_BUILDING_MIDDLE = 180;
    static constexpr float BAR_X = 87, BAR_Y = 312;

    static std::shared_ptr<InfoSidebar> create();

    // Shows the selected crop (true) or building (false) and starts counting down.
    void update(bool crop = true) override;
    // Stops the countdown and every other tween of the sidebar.
    void disposeTween();
    void onCancelTouch(scene::TouchEvent& event);
    void onRainbowTouch(scene::TouchEvent& event);

    bool cropMode = true;

    const std::shared_ptr<scene::Image>& picture() const { return picture_; }
    const std::shared_ptr<scene::Image>& rainbowButton() const { return rainbow_; }
    const scene::TextFieldPtr& rainbowLabel() const { return rainbowLabel_; }
    const std::shared_ptr<scene::Image>& cancelButton() const { return cancel_; }
    const std::shared_ptr<SideBarProgressBar>& progressBar() const { return bar_; }
    const scene::TextFieldPtr& timeLabel() const { return time_; }
    const scene::TextFieldPtr& percentLabel() const { return percent_; }
    const scene::TextFieldPtr& nameLabel() const { return name_; }
    const scene::TweenPtr& progressTween() const { return progressTween_; }

  private:
    void build();
    void showPicture(bool crop);
    // The countdown from `start` (ms) over `seconds`.
    void showProgress(double start, double seconds, bool withPercent);
    void onCountdownEnd();

    std::shared_ptr<scene::Image> background_;
    std::shared_ptr<scene::Image> rainbow_;
    scene::TextFieldPtr rainbowLabel_;
    std::shared_ptr<scene::Image> cancel_;
    std::shared_ptr<scene::Image> picture_;
    std::shared_ptr<SideBarProgressBar> bar_;
    scene::TextFieldPtr time_, percent_, name_;
    scene::TweenPtr progressTween_;
};

}  // namespace farm
