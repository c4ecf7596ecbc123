/*
 * Builds and runs the shop panel in which the player browses three carousels and reads about the
 * selected item. Layout starts from the visible height: the background fixes where the carousels
 * begin, the item line is measured up from the bottom, and the carousels are scaled into the space
 * between. A carousel reports its selection to updateTexts, which refills the shared item line,
 * while purchases go to BuildMenuPurchase. Switching tabs shows and enables one carousel and
 * disables the other two. The tutorial stage, shared through FarmGame, decides which taps count,
 * and a tap on the props tab moves it from 6 to 7.
 */
#include "farm/hud/BuildMenu.h"

#include <algorithm>
#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/Sounds.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/BuildMenuPurchase.h"
#include "farm/hud/HUD.h"
#include "farm/hud/Tap.h"
#include "scene/Quad.h"

namespace farm {

namespace {

constexpr float STAGE_WIDTH = 960;
constexpr float LINE_RIGHT = 810, PRICE_X = 150, CURRENCY_X = 200, CURRENCY_GAP = 5;
constexpr float NAME_WIDTH = 300, PRICE_WIDTH = 300, LIMIT_WIDTH = 300, LABEL_HEIGHT = 30;
constexpr float NAME_SIZE = 25, TEXT_SIZE = 20;
constexpr float NAME_DROP = 20, DESCRIPTION_DROP = 50, CURRENCY_MIDDLE = 30;
constexpr float LIMIT_X = 330, LIMIT_RISE = 10;
constexpr float TAB_AREA_SIZE = 100, TAB_AREA_Y = 100;
// These three tables are indexed by the Tab values: buildings, props, rainbow items.
constexpr std::array<float, 3> TAB_AREA_X = {395, 545, 680};
constexpr std::array<float, 3> MARKER_X = {404, 554, 690};
constexpr std::array<float, 3> MARKER_Y = {87, 87, 84};
constexpr float TAB_ARROW_DROP = 30;

// During these stages the back and edit buttons do nothing, and onTab lets through at most the
// props tab.
bool tutorialHoldsMenu() {
    const std::int32_t stage = FarmGame::tutorialStage;
    return stage == 2 || stage == 6 || stage == 7;
}

}  // namespace

std::shared_ptr<BuildMenu> BuildMenu::create(double maxY) {
    auto menu = std::make_shared<BuildMenu>(maxY);
    menu->build();
    return menu;
}

// The order matters: buildBackground sets carouselTop_, lineY_ follows, and both are needed by the
// item line and the carousels' scale.
void BuildMenu::build() {
    buildBackground();
    lineY_ = maxY_ - LINE_ABOVE_BOTTOM;

    back_ = scene::Image::create(Assets::getTexture("hud_build_back_btn_txt"));
    back_->setPosition(BACK_X, BACK_Y);
    back_->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                               [this](scene::TouchEvent& e) { onBack(e); });
    addChild(back_);
    edit_ = scene::Image::create(Assets::getTexture("hud_build_edit_btn_txt"));
    edit_->setPosition(EDIT_X, lineY_);
    edit_->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                               [this](scene::TouchEvent& e) { onEdit(e); });
    addChild(edit_);

    buildItemLine();  // the carousels fill it as they are made
    // The icons fill the gap between the carousel top and the item line. With maxY 640 the line is
    // at 475; a carousel top of 95 then leaves 380 units to divide by the icon size.
    const double scale = (lineY_ - carouselTop_) / BuildMenuCarousel::ICON_SIZE;
    const BuildMenuCarousel::Handlers handlers{[this](std::int32_t id) { updateTexts(id); },
                                               &BuildMenuPurchase::buy};
    for (int group = 0; group < 3; ++group) {
        auto carousel = BuildMenuCarousel::create(group, scale, handlers);
        carousel->setY(carouselTop_);
        addChild(carousel);
        carousels_[static_cast<std::size_t>(group)] = std::move(carousel);
    }
    buildTabs();
    // Above the carousels' fill, which reaches below the icons on tall screens.
    for (const scene::DisplayObjectPtr& part : std::initializer_list<scene::DisplayObjectPtr>{
             name_, description_, price_, currency_, limit_})
        addChild(part);
    // The arrows are only created here; update puts them on screen at tutorial stage 6.
    tabLeftArrow_ = TutorialArrow::create(true);
    tabRightArrow_ = TutorialArrow::create(false);
    // Comes last because it touches the markers, the carousels and the labels, which must all
    // exist.
    selectTab(BUILDINGS);
}

void BuildMenu::buildBackground() {
    auto background = scene::Sprite::create();
    auto top = scene::Image::create(Assets::getTexture("hud_build_border_top_txt"));
    auto bottom = scene::Image::create(Assets::getTexture("hud_build_border_bottom_txt"));
    top->setPosition(BORDER_X, 0);
    // The border's lower edge ends 45 units below the visible height, so that much of it hangs out
    // of view.
    bottom->setPosition(BORDER_X, maxY_ + BOTTOM_BORDER_SINK - bottom->height());
    carouselTop_ = top->height() - CAROUSEL_OVERLAP;
    // The fill runs a little under both borders so that no seam shows between them.
    auto fill =
        scene::Quad::create(STAGE_WIDTH, bottom->y() + CAROUSEL_OVERLAP - carouselTop_, FILL_COLOR);
    // With a top border 100 high and the bottom one starting at 500, the fill runs from 95 to 505.
    // It is added before the borders so that they cover its edges.
    fill->setY(carouselTop_);
    background->addChild(fill);
    background->addChild(top);
    background->addChild(bottom);
    background->flatten();
    addChild(background);
}

void BuildMenu::buildTabs() {
    for (std::size_t i = 0; i < 3; ++i) {
        const Tab tab = static_cast<Tab>(i);
        markers_[i] = scene::Image::create(
            Assets::getTexture("hud_build_tab_overlay" + std::to_string(i + 1) + "_txt"));
        markers_[i]->setPosition(MARKER_X[i], MARKER_Y[i]);
        // The marker is only a picture; left touchable, it could catch taps meant for a tab area
        // it overlaps.
        markers_[i]->setTouchable(false);
        addChild(markers_[i]);
        tabAreas_[i] = Hotspot::create(
            static_cast<std::int32_t>(TAB_AREA_SIZE), static_cast<std::int32_t>(TAB_AREA_SIZE),
            static_cast<std::int32_t>(TAB_AREA_X[i]), static_cast<std::int32_t>(TAB_AREA_Y),
            [this, tab] { onTab(tab); });
        addChild(tabAreas_[i]);
    }
}

// Adds the empty label to the menu at once; the caller positions it and updateTexts supplies the
// text.
scene::TextFieldPtr BuildMenu::addLabel(float width, float size, scene::HAlign align) {
    auto label =
        scene::TextField::create(width, LABEL_HEIGHT, {}, std::string(Assets::FONT_NAME), size);
    label->setHAlign(align);
    label->setTouchable(false);
    addChild(label);
    return label;
}

// Needs lineY_ and carouselTop_. Everything made here is added to the menu now and again at the
// end of build, which brings it in front of the carousels.
void BuildMenu::buildItemLine() {
    name_ = addLabel(NAME_WIDTH, NAME_SIZE, scene::HAlign::Right);
    name_->setPosition(LINE_RIGHT - NAME_WIDTH, lineY_ + NAME_DROP);
    description_ = addLabel(DESCRIPTION_WIDTH, TEXT_SIZE, scene::HAlign::Right);
    description_->setPosition(LINE_RIGHT - DESCRIPTION_WIDTH, lineY_ + DESCRIPTION_DROP);
    price_ = addLabel(PRICE_WIDTH, TEXT_SIZE, scene::HAlign::Left);
    price_->setPosition(PRICE_X, lineY_ + NAME_DROP);
    currency_ = scene::Image::create(Assets::getTexture("hud_coin_txt"));
    currency_->setTouchable(false);
    addChild(currency_);

    limit_ = addLabel(LIMIT_WIDTH, TEXT_SIZE, scene::HAlign::Center);
    limit_->setColor(LIMIT_COLOR);
    // On short screens the centred icon reaches below y0 - 10: the text then starts under it.
    const float iconBottom =
        carouselTop_ + std::min(BuildMenuCarousel::ICON_SIZE, lineY_ - carouselTop_);
    // iconBottom cannot exceed lineY_, so the text starts somewhere from 10 units above the line
    // to the line itself.
    limit_->setPosition(LIMIT_X, std::max(lineY_ - LIMIT_RISE, iconBottom));
    limit_->setVisible(false);
}

// Besides rebuilding the carousels, this sets up the stage 6 hint, which onTab takes down again
// when the props tab is tapped.
void BuildMenu::update() {
    propsCarousel()->update();
    buildingCarousel()->update();
    rainbowItemsCarousel()->update();
    if (FarmGame::tutorialStage != 6)
        return;
    const scene::Image& marker = *markers_[PROPS];
    // The props marker serves only as a measure here, whether or not it is visible: one arrow goes
    // to its right edge, the other to its left edge.
    tabLeftArrow_->setPosition(marker.x() + marker.width(), marker.y() + TAB_ARROW_DROP);
    tabRightArrow_->setPosition(marker.x(), marker.y() + TAB_ARROW_DROP);
    addChild(tabLeftArrow_);
    addChild(tabRightArrow_);
    // Keeps the player from using the buildings while the props tab is being pointed out; onTab
    // restores the touch.
    buildingCarousel()->setTouchable(false);
}

void BuildMenu::updateTexts(std::int32_t id) {
    if (BuildingsData::isLimited(id)) {
        limit_->setText(BuildingsData::getLimitText(id));
        // The fade runs only when the label appears. Going from one limited item to another just
        // changes the text.
        if (!limit_->visible()) {
            limit_->setVisible(true);
            limit_->setAlpha(0);
            // A fade still running from an earlier appearance is removed first, or two tweens
            // would drive the same alpha.
            if (limitFade_)
                FarmGame::juggler().remove(limitFade_.get());
            limitFade_ = FarmGame::juggler().tween(limit_, LIMIT_FADE_SECONDS);
            limitFade_->fadeTo(1);
        }
    } else {
        limit_->setVisible(false);
    }
    name_->setText(BuildingsData::getBuildingName(id));
    description_->setText(BuildingsData::getBuildingDescription(id));

    // A rainbow price other than 0 takes precedence over the coin cost. A cost of 500 with 0
    // rainbows shows "500" and a coin; with 3 rainbows it shows "3" and a rainbow. Any fraction is
    // cut off.
    const double rainbows = BuildingsData::getBuildingRainbow(id);
    const double price = rainbows == 0 ? BuildingsData::getBuildingCost(id) : rainbows;
    price_->setText(TextCodec::ascii(std::to_string(static_cast<std::int64_t>(price))));
    currency_->setTexture(Assets::getTexture(rainbows == 0 ? "hud_coin_txt" : "hud_rainbow_txt"));
    // Must follow the texture change and precede the placement below, which centres the icon by
    // its height.
    currency_->readjustSize();
    // Long prices push the currency along instead of running under it.
    const float priceEnd = price_->x() + price_->textBounds().right() + CURRENCY_GAP;
    currency_->setPosition(std::max(CURRENCY_X, priceEnd),
                           lineY_ + CURRENCY_MIDDLE - currency_->height() / 2);
}

// Stage 2 blocks every tab, stages 6 and 7 all but props. A blocked tap makes no sound.
void BuildMenu::onTab(Tab tab) {
    const std::int32_t stage = FarmGame::tutorialStage;
    if (stage == 2 || (tab != PROPS && tutorialHoldsMenu()))
        return;
    Sounds::playEffect(Sounds::BUILD_MENU_TAB_CLICK);
    if (tab == PROPS && stage == 6) {
        buildingCarousel()->setTouchable(true);
        tabLeftArrow_->removeFromParent();
        tabRightArrow_->removeFromParent();
        // Set before the carousel is updated, so that the props are rebuilt for the new stage and
        // the stage 6 step cannot run twice.
        FarmGame::tutorialStage = 7;
        propsCarousel()->update();
    }
    selectTab(tab);
}

void BuildMenu::selectTab(Tab tab) {
    tab_ = tab;
    for (std::size_t i = 0; i < 3; ++i) {
        const bool selected = i == static_cast<std::size_t>(tab);
        markers_[i]->setVisible(selected);
        carousels_[i]->setVisible(selected);
        if (selected)
            carousels_[i]->enable();
        else
            carousels_[i]->disable();
    }
    // Without this the item line would go on describing the item selected on the previous tab.
    updateTexts(carousels_[tab]->selectedId());
}

void BuildMenu::onBack(scene::TouchEvent& event) {
    if (!isTapOn(event, *back_) || tutorialHoldsMenu())
        return;
    HUD::exitBuildMenu();
}

// Swaps the menu for edit mode: the menu closes, the build button and infobox go, and the return
// button appears. The game state is set last, so EditMode stands whatever the HUD calls before it
// do to the state.
void BuildMenu::onEdit(scene::TouchEvent& event) {
    if (!isTapOn(event, *edit_) || tutorialHoldsMenu())
        return;
    Sounds::playEffect(Sounds::OPEN_BUILD_MENU);
    HUD::exitBuildMenu();
    HUD::hideBuildButton();
    HUD::hideInfobox();
    HUD::showReturnButton();
    GameStateHolder::currentGameState = GameState::EditMode;
}

}  // namespace farm
