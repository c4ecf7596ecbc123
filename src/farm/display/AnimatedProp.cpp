/*
 * Assembles a prop according to its type key and runs it on the game's juggler. The lake is a
 * still base with a tweened leaf; the others use a frame clip, which loops except for the sheep
 * and the cow, whose clip is replayed by a repeating delayed call. `build` therefore needs a
 * running game, and `stopAnimating` must take back everything that was handed to the juggler.
 */
#include "farm/display/AnimatedProp.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/gameplay/BuildingsData.h"
#include "platform/Services.h"

namespace farm {

namespace {

constexpr float SHEET_FPS = 5;
constexpr float POND_FPS = 3;
constexpr float LEAF_SECONDS = 15;

scene::ImagePtr sheetPicture(std::string_view piece) {
    auto image = scene::Image::create(Assets::animationSheet().getTexture(piece));
    image->setTouchable(false);
    return image;
}

}  // namespace

AnimatedProp::AnimatedProp(std::int32_t typeId) : typeId_(typeId) {
    if (!BuildingsData::isAnimated(typeId))
        throw GameError("prop is not animatable");
}

void AnimatedProp::build() {
    const std::string key = BuildingsData::getId(typeId_);
    scene::Juggler& juggler = FarmGame::juggler();

    // The lake returns early and has no clip, so `animation_` stays null and later code must test
    // it.
    if (key == "lake") {
        base_ = sheetPicture("lake_base");
        addChild(base_);
        leaf_ = sheetPicture("lake_1");
        leaf_->setPosition(73, 104);
        addChild(leaf_);
        auto drift = scene::Tween::create(leaf_, LEAF_SECONDS, scene::Transition::EaseOutInElastic);
        drift->moveTo(100, 108).setReverse(true).setRepeatCount(0);
        juggler.add(drift);
        return;
    }

    if (key == "pond") {
        animation_ = scene::MovieClip::create(
            {Assets::getTexture("prop_pond_txt"), Assets::getTexture("prop_pond_frame_2_txt")},
            POND_FPS);
    } else {
        std::vector<scene::TexturePtr> frames = Assets::animationSheet().getTextures(key);
        // Left in, the base would be played as one of the frames.
        if (key == "fountain_1" && !frames.empty())
            frames.pop_back();  // the base piece sorts after the frames
        animation_ = scene::MovieClip::create(std::move(frames), SHEET_FPS);
    }
    animation_->setLoop(true);
    animation_->play();

    // These two rest between plays, so the looping set above is turned off again.
    if (key == "sheep" || key == "cow") {
        animation_->setLoop(false);
        playAndRepeat();
    }
    if (key == "fountain_1") {
        base_ = sheetPicture("fountain_1_base");
        addChild(base_);
        // Centres the clip on the base before both are nudged: a base 100 wide and a clip 60 wide
        // give x = 20, then 21.
        animation_->setX((base_->width() - animation_->width()) / 2);
        animation_->setY(animation_->y() - 23);
        base_->setY(base_->y() - 15);
        animation_->setX(animation_->x() + 1);
        base_->setX(base_->x() + 1);
    }
    if (key == "cow") {
        animation_->setY(animation_->y() - 35);
        animation_->setX(animation_->x() - 26);
    }
    juggler.add(animation_);
    animation_->setTouchable(false);
    // Added after the base, so the clip is drawn over it.
    addChild(animation_);
}

// The delayed call holds a plain `this`, so it must not outlive the prop.
AnimatedProp::~AnimatedProp() {
    if (replay_)
        replay_->cancel();
}

void AnimatedProp::playAndRepeat() {
    animation_->stop();
    animation_->play();
    // A draw of 0.5 gives 6 seconds. Each run schedules the next, so `replay_` refers to the
    // latest call.
    const double delay = 5 + platform::services().random->next() * 2;
    replay_ =
        FarmGame::juggler().delayedCall([this] { playAndRepeat(); }, static_cast<float>(delay));
}

void AnimatedProp::stopAnimating() {
    if (replay_)
        replay_->cancel();
    replay_.reset();
    // The replay is cancelled first because that needs no game; the rest needs the juggler, which
    // is gone once the game is.
    if (!FarmGame::exists())
        return;
    scene::Juggler& juggler = FarmGame::juggler();
    if (animation_)
        juggler.remove(animation_.get());
    // The leaf is the tween's target, so its tweens are removed by the leaf and not by the prop.
    if (leaf_)
        juggler.removeTweens(leaf_.get());
}

scene::DisplayObject* AnimatedProp::hitTest(scene::Point local) {
    // Only the width and height of the bounds are used, measured from the prop's own origin. With
    // a width of 50, x = 0 and x = 50 both miss.
    const scene::Rect size = getBounds(this);
    return local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height ? this
                                                                                       : nullptr;
}

void AnimatedProp::dispose() {
    stopAnimating();
    Sprite::dispose();
}

}  // namespace farm
