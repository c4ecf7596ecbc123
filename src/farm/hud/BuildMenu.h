#pragma once
// The build menu that slides down over the farm: three tabs of item carousels (buildings,
// props, rainbow items), the line that describes the selected item, and the back and edit
// buttons.

#include <array>
#include <cstdint>
#include <memory>

#include "farm/Hotspot.h"
#include "farm/display/TutorialArrow.h"
#include "farm/hud/BuildMenuCarousel.h"
#include "farm/hud/HudPanel.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/Tween.h"

namespace farm {

class BuildMenu : public HudPanel {
  public:
    static constexpr scene::Color FILL_COLOR = 0xFEE0B7;
    static constexpr float BORDER_X = -50, BOTTOM_BORDER_SINK = 45;
    static constexpr float BACK_X = 810, BACK_Y = 20;
    static constexpr float EDIT_X = 15, LINE_ABOVE_BOTTOM = 165;
    static constexpr float CAROUSEL_OVERLAP = 5;
    static constexpr float LIMIT_FADE_SECONDS = 0.5f;
    static constexpr scene::Color LIMIT_COLOR = 0xFF0000;
    // Descriptions stop short of the edit button: right edge 810, left edge 150 as the price's.
    static constexpr float DESCRIPTION_WIDTH = 660;

    // Builds the menu for a visible height of `maxY` units.
    static std::shared_ptr<BuildMenu> create(double maxY);

    // Rebuilds the carousels (locks follow the game state as it is now); at tutorial stage 6
    // it points at the props tab.
    void update();
    void update(bool) override { update(); }
    // Fills the item line for one item.
    void updateTexts(std::int32_t id);

    enum Tab { BUILDINGS = 0, PROPS = 1, RAINBOW_ITEMS = 2 };
    Tab selectedTab() const { return tab_; }

    const std::shared_ptr<BuildMenuCarousel>& buildingCarousel() const { return carousels_[0]; }
    const std::shared_ptr<BuildMenuCarousel>& propsCarousel() const { return carousels_[1]; }
    const std::shared_ptr<BuildMenuCarousel>& rainbowItemsCarousel() const { return carousels_[2]; }
    const std::shared_ptr<BuildMenuCarousel>& carousel(Tab tab) const { return carousels_[tab]; }
    const std::shared_ptr<Hotspot>& tabArea(Tab tab) const { return tabAreas_[tab]; }
    const std::shared_ptr<scene::Image>& tabMarker(Tab tab) const { return markers_[tab]; }
    const std::shared_ptr<scene::Image>& backButton() const { return back_; }
    const std::shared_ptr<scene::Image>& editButton() const { return edit_; }
    const scene::TextFieldPtr& nameLabel() const { return name_; }
    const scene::TextFieldPtr& descriptionLabel() const { return description_; }
    const scene::TextFieldPtr& priceLabel() const { return price_; }
    const std::shared_ptr<scene::Image>& currencyIcon() const { return currency_; }
    const scene::TextFieldPtr& limitLabel() const { return limit_; }
    const std::shared_ptr<TutorialArrow>& propsTabLeftArrow() const { return tabLeftArrow_; }
    const std::shared_ptr<TutorialArrow>& propsTabRightArrow() const { return tabRightArrow_; }
    // The top of the carousels and the item line's y0.
    float carouselTop() const { return carouselTop_; }
    float lineY() const { return lineY_; }

    explicit BuildMenu(double maxY) : maxY_(static_cast<float>(maxY)) {}

  private:
    void build();
    void buildBackground();
    void buildTabs();
    void buildItemLine();
    scene::TextFieldPtr addLabel(float width, float size, scene::HAlign align);
    void onTab(Tab tab);
    void selectTab(Tab tab);
    void onBack(scene::TouchEvent& event);
    void onEdit(scene::TouchEvent& event);

    float maxY_;
    float carouselTop_ = 0;
    float lineY_ = 0;
    Tab tab_ = BUILDINGS;
    std::array<std::shared_ptr<BuildMenuCarousel>, 3> carousels_;
    std::array<std::shared_ptr<Hotspot>, 3> tabAreas_;
    std::array<std::shared_ptr<scene::Image>, 3> markers_;
    std::shared_ptr<scene::Image> back_;
    std::shared_ptr<scene::Image> edit_;
    scene::TextFieldPtr name_, description_, price_, limit_;
    std::shared_ptr<scene::Image> currency_;
    scene::TweenPtr limitFade_;
    std::shared_ptr<TutorialArrow> tabLeftArrow_;
    std::shared_ptr<TutorialArrow> tabRightArrow_;
};

}  // namespace farm
