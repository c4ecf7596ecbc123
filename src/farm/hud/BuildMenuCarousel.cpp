/*
 * Lays out one row of item icons on a sliding strip and turns touches into scrolling, selecting
 * and buying. build() makes the strip and its fill before update() fills them, then adds the
 * listeners and snaps to the selected icon. A release sets velocity: glide() eases it, onFrame()
 * adds it to the strip's x, and scaleIcons() moves selection_ to the icon nearing the centre,
 * until snap() stops the motion and tweens that icon to o_. selection_ is an index into icons_, so
 * update() clamps it after rebuilding the list.
 */
#include "farm/hud/BuildMenuCarousel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "farm/Consts.h"
#include "farm/FarmGame.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/hud/Tap.h"
#include "platform/Services.h"
#include "scene/Event.h"

namespace farm {

namespace {

bool strictTutorial() {
    return FarmGame::tutorialStage == 2 || FarmGame::tutorialStage == 7;
}

double nowMs() {
    return platform::services().clock->nowMs();
}

// Only the one icon the tutorial points at answers at stages 2 and 7.
bool answersTaps(std::int32_t id, bool locked) {
    if (locked)
        return false;
    switch (FarmGame::tutorialStage) {
        case 2:
            return id == static_cast<std::int32_t>(BuildingsData::GARDEN);
        case 7:
            return id == static_cast<std::int32_t>(BuildingsData::WORKER);
        default:
            return true;
    }
}

}  // namespace

std::shared_ptr<BuildMenuCarousel> BuildMenuCarousel::create(int group, double scale,
                                                             Handlers handlers) {
    auto carousel = std::make_shared<BuildMenuCarousel>();
    carousel->group_ = group;
    carousel->scale_ = scale;
    carousel->handlers_ = std::move(handlers);
    carousel->build();
    return carousel;
}

void BuildMenuCarousel::build() {
    strip_ = scene::Sprite::create();
    fill_ = scene::Quad::create(1, 1, BuildingIcon::BACKGROUND_COLOR);
    addChild(strip_);
    leftArrow_ = TutorialArrow::create(true);
    rightArrow_ = TutorialArrow::create(false);
    update();
    enable();
    snap();
}

// Groups other than 0 and 2 take the default branch: the ids after NUM_BUILDINGS, short of the
// last NUM_UPGRADES ones. With 20 buildings, 50 ids in total and 5 upgrades that would be 21 to
// 44. Id 0 can appear only when SHOW_FORBIDEN_AREA is set.
std::vector<std::int32_t> BuildMenuCarousel::groupIds() const {
    const std::int32_t first = Consts::SHOW_FORBIDEN_AREA && group_ != 1 ? 0 : 1;
    std::vector<std::int32_t> ids;
    switch (group_) {
        case 0:
            for (std::int32_t id = first; id <= BuildingsData::NUM_BUILDINGS; ++id)
                ids.push_back(id);
            break;
        case 2:
            for (std::int32_t id = first; id < BuildingsData::TOTAL_NUM_BUILDINGS; ++id)
                if (BuildingsData::getBuildingRainbow(id) != 0)
                    ids.push_back(id);
            break;
        default:
            for (std::int32_t id = BuildingsData::NUM_BUILDINGS + 1;
                 id < BuildingsData::TOTAL_NUM_BUILDINGS - BuildingsData::NUM_UPGRADES; ++id)
                ids.push_back(id);
            break;
    }
    return ids;
}

void BuildMenuCarousel::update() {
    strip_->removeChildren(true);
    icons_.clear();

    const float size = ICON_SIZE * static_cast<float>(std::min(scale_, 1.0));
    const std::vector<std::int32_t> ids = groupIds();
    // The fill spans the icons only: the strip's width bounds how far a fling can run.
    const float left = ICON_X - size / 2;
    // The unsigned size() - 1 would wrap round on an empty list, hence the max with 1. Five icons
    // at scale 1 run from -118 to 1162, a width of 1280.
    const float right = ICON_SIZE * static_cast<float>(std::max<std::size_t>(ids.size(), 1) - 1) +
                        ICON_X + size / 2;
    fill_->setWidth(right - left);
    fill_->setHeight(ICON_SIZE * static_cast<float>(scale_));
    fill_->setX(left);
    strip_->addChild(fill_);
    for (std::size_t k = 0; k < ids.size(); ++k)
        addIcon(ids[k], k, size);
    // The selection is kept by index, not by id: 6 becomes 3 when only four icons remain.
    selection_ = std::min(selection_, icons_.empty() ? 0 : icons_.size() - 1);

    o_ = SCREE_CENTER;
    a_ = o_ - MAGNIFIED_REACH * scale_;
    b_ = o_ + MAGNIFIED_REACH * scale_;
    scaleIcons();

    leftArrow_->removeFromParent();
    rightArrow_->removeFromParent();
    if (strictTutorial() && !icons_.empty())
        placeArrows(icons_.front()->y());
}

void BuildMenuCarousel::addIcon(std::int32_t id, std::size_t index, float size) {
    const bool locked = BuildingsData::isLimited(id);
    auto icon = BuildingIcon::create(id, size, true, locked);
    // With the pivot in the middle, x is the icon's centre, from which snap() and scaleIcons()
    // measure. Centres stay 256 apart at any scale: 10, 266, 522.
    icon->setPivot(icon->width() / 2, icon->height() / 2);
    icon->setPosition(ICON_SIZE * static_cast<float>(index) + ICON_X, icon->height() / 2);
    icon->setName(std::to_string(id));
    // A locked icon gets no listener, yet it can still be scrolled to the centre and become the
    // selected one.
    if (answersTaps(id, locked)) {
        icon->addEventListener<scene::TouchEvent>(
            scene::Event::TOUCH,
            [this, index](scene::TouchEvent& event) { onIconTouch(event, index); });
    }
    strip_->addChild(icon);
    icons_.push_back(std::move(icon));
}

// The arrows are children of the carousel, not of the strip, so they stay put while it slides, 65
// units either side of the selection point.
void BuildMenuCarousel::placeArrows(float iconY) {
    leftArrow_->setPosition(LEFT_ARROW_X, iconY - ARROW_RISE);
    rightArrow_->setPosition(RIGHT_ARROW_X, iconY - ARROW_RISE);
    addChild(leftArrow_);
    addChild(rightArrow_);
}

void BuildMenuCarousel::enable() {
    if (!touchListener_) {
        touchListener_ = addEventListener<scene::TouchEvent>(
            scene::Event::TOUCH, [this](scene::TouchEvent& event) { onTouch(event); });
    }
    if (!frameListener_)
        frameListener_ =
            addEventListener(scene::Event::ENTER_FRAME, [this](scene::Event&) { onFrame(); });
}

void BuildMenuCarousel::disable() {
    for (auto* listener : {&touchListener_, &frameListener_}) {
        if (*listener)
            removeEventListener(**listener);
        listener->reset();
    }
}

std::int32_t BuildMenuCarousel::selectedId() const {
    return icons_.empty() ? -1 : icons_[selection_]->id();
}

void BuildMenuCarousel::onTouch(scene::TouchEvent& event) {
    const scene::Touch* touch = event.getTouch(this);
    if (touch == nullptr)
        return;
    const float x = touch->globalX;
    switch (touch->phase) {
        case scene::TouchPhase::Began:
            // A fling still running goes on: the touch only takes its bearings.
            touchStartX_ = x;
            stripStartX_ = strip_->x();
            gestureStartX_ = x;
            gestureStartMs_ = nowMs();
            break;
        case scene::TouchPhase::Moved:
            if (!strictTutorial())
                strip_->setX(stripStartX_ + x - touchStartX_);
            if (std::abs(x - gestureStartX_) > SWEEP_DISTANCE)
                sweeping_ = true;
            break;
        case scene::TouchPhase::Ended: {
            sweeping_ = false;
            const double seconds = (nowMs() - gestureStartMs_) / 1000;
            // Units per second over 60 give units per frame: 300 units in 0.25 s are 1200 a
            // second, so 20 a frame. With no time elapsed the speed is 0, which avoids dividing by
            // zero.
            velocity = seconds > 0 ? (x - gestureStartX_) / seconds / 60 : 0;
            if (strictTutorial())
                snap();
            else
                glide();
            break;
        }
        default:
            break;
    }
}

void BuildMenuCarousel::onIconTouch(scene::TouchEvent& event, std::size_t index) {
    if (!isTapOn(event, *icons_[index]))
        return;
    // A release that ends a drag is no tap. The test needs this listener to run before onTouch(),
    // which clears sweeping_ on the same release.
    if (sweeping_) {
        sweeping_ = false;
        return;
    }
    if (index != selection_) {
        selection_ = index;  // the release that follows centres it
        return;
    }
    if (handlers_.buy)
        handlers_.buy(icons_[index]->id());
}

// The tween works on velocity, not on position; onFrame() does the moving. It brings the speed to
// 10 units a frame over |velocity| / 60 seconds, so a fling at 20 takes a third of a second, and
// then hands over to snap().
void BuildMenuCarousel::glide() {
    stopTween(glideTween_);
    const float end = velocity > 0 ? GLIDE_END_SPEED : -GLIDE_END_SPEED;
    glideTween_ = FarmGame::juggler().tween(
        std::static_pointer_cast<BuildMenuCarousel>(shared_from_this()),
        static_cast<float>(std::abs(velocity / 60)), scene::Transition::EaseIn);
    glideTween_
        ->animate<BuildMenuCarousel>([](BuildMenuCarousel& c) { return c.velocity; },
                                     [](BuildMenuCarousel& c, float v) { c.velocity = v; }, end)
        .onComplete([this] { snap(); });
}

// Zeroing velocity ends both the drift in onFrame() and the selection changes in scaleIcons(), so
// the target icon stays the same while the tween runs. At 600 units a second, one icon's width of
// 256 takes about 0.43 s.
void BuildMenuCarousel::snap() {
    stopTween(glideTween_);
    stopTween(snapTween_);
    velocity = 0;
    if (icons_.empty())
        return;
    const float target = static_cast<float>(o_) - icons_[selection_]->x();
    const float seconds = static_cast<float>(std::abs(target - strip_->x()) / SNAP_SPEED);
    snapTween_ = FarmGame::juggler().tween(strip_, seconds);
    snapTween_->animate(scene::Prop::X, target);
    showSelection();
}

void BuildMenuCarousel::stopTween(scene::TweenPtr& tween) {
    if (tween)
        FarmGame::juggler().remove(tween.get());
    tween.reset();
}

void BuildMenuCarousel::onFrame() {
    strip_->setX(strip_->x() + static_cast<float>(velocity));
    scaleIcons();
    showSelection();
}

// While enabled this runs on every frame, not just on a change, so the show handler has to bear
// repeated calls with the same id.
void BuildMenuCarousel::showSelection() const {
    if (handlers_.show && !icons_.empty())
        handlers_.show(selectedId());
}

// The strip is clamped first, whatever moved it: with five icons at scale 1 its x stays between
// -800 and 480. The snap targets, from 470 for the first icon to -554 for the fifth, lie inside.
void BuildMenuCarousel::scaleIcons() {
    const double lowest = std::trunc(o_ - fill_->width());
    const double highest = std::trunc(o_);
    strip_->setX(static_cast<float>(std::clamp<double>(strip_->x(), lowest, highest)));

    std::optional<std::size_t> nearest;
    double nearestDistance = 0;
    for (std::size_t k = 0; k < icons_.size(); ++k) {
        BuildingIcon& icon = *icons_[k];
        const double p = std::trunc(static_cast<double>(icon.x()) + strip_->x());
        const double distance = std::abs(p - o_);
        if (distance > SHOWN_REACH) {
            icon.setVisible(false);
            continue;
        }
        icon.setVisible(true);
        // Only a shown icon still moving towards o_ can take the selection; when there is none, or
        // the strip stands still, selection_ keeps its value.
        const bool approaching = (velocity > 0 && p < o_) || (velocity < 0 && p > o_);
        if (approaching && (!nearest || distance < nearestDistance)) {
            nearest = k;
            nearestDistance = distance;
        }
        if (p < a_ || p > b_) {
            icon.setScale(0.5f);
            icon.setAlpha(0.75f);
        } else if (p == o_) {
            icon.setScale(1);
            icon.setAlpha(1);
        } else if (p != a_ && p != b_) {
            // t falls from 1 at the centre to 0 at the ends of the zone: at scale 1 an icon 101
            // units off has t 0.5, scale 0.75 and alpha 0.875.
            const double t = 1 - distance / (b_ - o_);
            icon.setScale(static_cast<float>(0.5 + 0.5 * t));
            icon.setAlpha(static_cast<float>(0.75 + 0.25 * t));
        }
    }
    if (nearest)
        selection_ = *nearest;
}

}  // namespace farm
