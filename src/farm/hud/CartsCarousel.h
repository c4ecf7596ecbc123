#pragma once
// The crop list of the crop sidebar: every crop with its price, XP, gold, name and growth
// time, scrolled by the finger with a glide after a flick. Tapping an open crop plants it in
// the tapped garden, or in every empty garden when the pickaxe opened the list.

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"
#include "scene/Tween.h"

namespace farm {

class CartsCarousel : public scene::Sprite {
  public:
    static constexpr float ICON_SCALE = 0.655f;
    static constexpr float ENTRY_GAP = 20, ICON_GAP = 3;
    static constexpr float SWEEP_DISTANCE = 10;
    static constexpr float EDGE = 20;
    static constexpr float LOCKED_ALPHA = 0.5f;

    // `maxY`: the visible height, which bounds the scrolling.
    static std::shared_ptr<CartsCarousel> create(double maxY);

    // Builds the entries from the catalogue.
    void generate();
    // Refreshes locks, limit texts, XP and gold from the game state as it is now.
    void update(bool plantAll = false);

    // Scroll speed in units per frame.
    double velocity = 0;

    bool plantAll() const { return plantAll_; }
    bool sweeping() const { return sweeping_; }
    const std::vector<std::shared_ptr<scene::Image>>& icons() const { return icons_; }
    const std::vector<scene::TextFieldPtr>& limitLabels() const { return limits_; }
    const std::vector<scene::TextFieldPtr>& xpLabels() const { return xps_; }
    const std::vector<scene::TextFieldPtr>& goldLabels() const { return golds_; }
    const std::vector<scene::TextFieldPtr>& priceLabels() const { return prices_; }

  private:
    void addEntry(std::int32_t crop);
    void onTouch(scene::TouchEvent& event);
    void onCropTouch(scene::TouchEvent& event, const scene::Image& icon);
    void holdInRange();

    float maxY_ = 640;
    float listHeight_ = 0;
    bool plantAll_ = false;
    bool sweeping_ = false;
    float startY_ = 0, referenceY_ = 0, carouselStartY_ = 0;
    double startMs_ = 0;
    scene::TweenPtr glide_;
    std::vector<std::shared_ptr<scene::Image>> icons_;
    std::vector<scene::TextFieldPtr> prices_, xps_, golds_, limits_;
};

}  // namespace farm
