/*
 * Shows the crops as a vertical list that scrolls by drag and flick and plants the one tapped.
 * generate() builds the entries in crop order, and update() fills in what depends on the game
 * state: locks, limit texts, XP and gold. The vectors of icons and labels run in parallel, their
 * index being the crop id. Touches move the list's y and set velocity for the glide, while
 * holdInRange() corrects y on each frame, whichever of them moved it.
 */
#include "farm/hud/CartsCarousel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/Sounds.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HUD.h"
#include "farm/hud/Tap.h"
#include "platform/Services.h"
#include "scene/Quad.h"

namespace farm {

namespace {

constexpr float INFO_LABEL_X = 41, INFO_LABEL_WIDTH = 40, LABEL_HEIGHT = 30, TEXT_SIZE = 20;
// Rows of the info column, measured down from the top of an entry.
constexpr float PRICE_Y = 7, XP_Y = 50, GOLD_Y = 95;
constexpr float PLATE_LABEL_WIDTH = 100, PLATE_INSET = 5, PLATE_DROP = 2;
constexpr float LIMIT_WIDTH = 150, LIMIT_X = 10, LIMIT_DROP = 30;
constexpr scene::Color LIMIT_COLOR = 0xFF0000;

double nowMs() {
    return platform::services().clock->nowMs();
}

std::u16string decimal(std::int64_t value) {
    return TextCodec::ascii(std::to_string(value));
}

}  // namespace

std::shared_ptr<CartsCarousel> CartsCarousel::create(double maxY) {
    auto carousel = std::make_shared<CartsCarousel>();
    carousel->maxY_ = static_cast<float>(maxY);
    carousel->generate();
    carousel->update(false);
    // The listeners belong to the carousel itself, so they hold a raw pointer; a shared_ptr in
    // them would keep the carousel alive through itself.
    carousel->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [raw = carousel.get()](scene::TouchEvent& e) { raw->onTouch(e); });
    carousel->addEventListener(scene::Event::ENTER_FRAME,
                               [raw = carousel.get()](scene::Event&) { raw->holdInRange(); });
    return carousel;
}

void CartsCarousel::generate() {
    removeChildren(true);
    icons_.clear();
    prices_.clear();
    xps_.clear();
    golds_.clear();
    limits_.clear();
    for (std::int32_t crop = 0; crop < static_cast<std::int32_t>(CropsData::NUM_CROPS); ++crop)
        addEntry(crop);
    // Touches between the entries still scroll the list.
    const scene::Rect all = getBounds(this);
    listHeight_ = all.height;
    // Transparent and put at index 0, behind the entries, so that the icons get their touches
    // first. It starts at the list's origin, hence right() and bottom() as its size.
    auto catcher = scene::Quad::create(all.right(), all.bottom());
    catcher->setAlpha(0);
    addChildAt(catcher, 0);
    flatten();
}

void CartsCarousel::addEntry(std::int32_t crop) {
    const std::string glyphFont(Assets::FONT_NAME);
    auto label = [&](float width, scene::HAlign align, scene::Color color = 0x000000) {
        auto field =
            scene::TextField::create(width, LABEL_HEIGHT, {}, glyphFont, TEXT_SIZE, color, true);
        field->setHAlign(align);
        field->setTouchable(false);
        return field;
    };

    auto info = scene::Image::create(Assets::getTexture("hud_sidebar_crop_info_txt"));
    auto plate = scene::Image::create(Assets::getTexture("hud_sidebar_crop_name_txt"));
    auto icon = scene::Image::create(Assets::getTexture(CropsData::getCropIconTextureName(crop)));
    icon->setScale(ICON_SCALE);
    // With an icon 100 high and a plate of 30 the pitch is 150: crop 2 starts at 300, its plate
    // covers 403 to 433, and the next entry follows at 450, a gap of 17.
    const float pitch = icon->height() + ENTRY_GAP + plate->height();
    const float top = static_cast<float>(crop) * pitch;
    icon->setPosition(info->width() + ICON_GAP, top);
    // onCropTouch() reads the crop id back from this name with std::stoi, so it has to stay a
    // plain number.
    icon->setName(std::to_string(crop));
    icon->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH,
        [this, raw = icon.get()](scene::TouchEvent& e) { onCropTouch(e, *raw); });

    plate->setPosition(0, icon->y() + icon->height() + ICON_GAP);
    plate->setTouchable(false);
    info->setPosition(0, top);
    info->setTouchable(false);

    auto price = label(INFO_LABEL_WIDTH, scene::HAlign::Left);
    price->setText(u":" + decimal(CropsData::getCropPrice(crop)));
    // The XP, gold and limit labels stay empty until update() fills them.
    auto xp = label(INFO_LABEL_WIDTH, scene::HAlign::Left);
    auto gold = label(INFO_LABEL_WIDTH, scene::HAlign::Left);
    price->setPosition(INFO_LABEL_X, top + PRICE_Y);
    xp->setPosition(INFO_LABEL_X, top + XP_Y);
    gold->setPosition(INFO_LABEL_X, top + GOLD_Y);

    auto name = label(PLATE_LABEL_WIDTH, scene::HAlign::Right);
    name->setText(CropsData::getCropName(crop));
    name->setPosition(plate->width() - PLATE_INSET - PLATE_LABEL_WIDTH, plate->y() + PLATE_DROP);
    auto time = label(PLATE_LABEL_WIDTH, scene::HAlign::Left);
    time->setText(Utils::timeSecToString(CropsData::getCropGrothTime(crop)));
    time->setPosition(PLATE_INSET, plate->y() + PLATE_DROP);

    // The limit text lies slanted by 45 degrees over the icon; being untouchable, it doesn't take
    // the icon's taps.
    auto limit = label(LIMIT_WIDTH, scene::HAlign::Left, LIMIT_COLOR);
    limit->setRotation(static_cast<float>(-std::numbers::pi / 4));
    limit->setPosition(icon->x() + LIMIT_X, icon->y() + icon->height() / 2 + LIMIT_DROP);

    for (const scene::DisplayObjectPtr& part : std::initializer_list<scene::DisplayObjectPtr>{
             icon, plate, info, price, xp, gold, name, time, limit})
        addChild(part);
    icons_.push_back(std::move(icon));
    prices_.push_back(std::move(price));
    xps_.push_back(std::move(xp));
    golds_.push_back(std::move(gold));
    limits_.push_back(std::move(limit));
}

// Each call also sets plantAll_, so leaving the argument out goes back to planting a single
// garden.
void CartsCarousel::update(bool plantAll) {
    plantAll_ = plantAll;
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        const auto crop = static_cast<std::int32_t>(i);
        const bool limited = CropsData::isLimited(crop);
        icons_[i]->setAlpha(limited ? LOCKED_ALPHA : 1.0f);
        limits_[i]->setText(limited ? CropsData::getLimitText(crop) : std::u16string());
        xps_[i]->setText(decimal(CropsData::getCropXP(crop)));
        golds_[i]->setText(decimal(CropsData::getCropGold(crop)));
    }
}

void CartsCarousel::onTouch(scene::TouchEvent& event) {
    const scene::Touch* touch = event.getTouch(this);
    // Stage 4 stops only the scrolling: the icons' own listeners still pass taps to onCropTouch().
    if (touch == nullptr || FarmGame::tutorialStage == 4)
        return;
    // In the sidebar's units, so that the list stays under the finger on every screen shape.
    const float fingerY = touch->getLocation(parent().get()).y;
    switch (touch->phase) {
        case scene::TouchPhase::Began:
            startY_ = referenceY_ = fingerY;
            carouselStartY_ = y();
            startMs_ = nowMs();
            break;
        case scene::TouchPhase::Moved:
            setY(carouselStartY_ + fingerY - startY_);
            if (std::abs(fingerY - startY_) > SWEEP_DISTANCE)
                sweeping_ = true;
            break;
        case scene::TouchPhase::Ended: {
            sweeping_ = false;
            // A flick of -150 units in 0.25 s is -600 a second, or -10 a frame at 60 frames a
            // second, and its glide lasts 10 / 60 s.
            const double seconds = (nowMs() - startMs_) / 1000;
            // A release in the same instant as the touch-down has no speed to keep.
            velocity = seconds > 0 ? (fingerY - referenceY_) / seconds / 60 : 0;
            scene::Juggler& juggler = FarmGame::juggler();
            // Two glides at once would both move y, so the old one goes first.
            if (glide_)
                juggler.remove(glide_.get());
            glide_ = juggler.tween(std::static_pointer_cast<CartsCarousel>(shared_from_this()),
                                   static_cast<float>(std::abs(velocity / 60)),
                                   scene::Transition::EaseOut);
            // The tween eases velocity to 0, and each of its updates adds what is left of the
            // speed to y.
            glide_
                ->animate<CartsCarousel>([](CartsCarousel& c) { return c.velocity; },
                                         [](CartsCarousel& c, float v) { c.velocity = v; }, 0)
                .onUpdate([this] { setY(y() + static_cast<float>(velocity)); });
            break;
        }
        default:
            break;
    }
}

void CartsCarousel::onCropTouch(scene::TouchEvent& event, const scene::Image& icon) {
    if (!isTapOn(event, icon))
        return;
    // The release at the end of a drag plants nothing. The flag is still set only if this listener
    // runs before onTouch(), which clears it.
    if (sweeping_) {
        sweeping_ = false;
        return;
    }
    const std::int32_t crop = std::stoi(icon.name());
    // Locked icons keep their listener, so the lock is tested here, by the state at the moment of
    // the tap.
    if (CropsData::isLimited(crop))
        return;
    HUD::exitCropsSidebar();
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    GameStateHolder::selectedCropID = crop;
    Sounds::playEffect(Sounds::PLANT_CROP);
    // With no ground the sidebar still closes and the crop stays selected, but nothing is planted.
    if (Ground* ground = FarmGame::ground()) {
        if (plantAll_)
            ground->PlantAllGardens(crop);
        else
            ground->plantCrop(crop);
    }
}

void CartsCarousel::holdInRange() {
    if (y() > EDGE)
        setY(EDGE);
    // With 640 visible and a list 2000 high, y runs from -1380 to 20; at the lower end the list's
    // bottom is at 620, 20 above the edge.
    const float lowest = maxY_ - listHeight_ - EDGE;
    if (y() < lowest)
        setY(lowest);
}

}  // namespace farm
