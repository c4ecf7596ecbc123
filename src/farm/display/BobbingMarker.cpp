/*
 * Keeps a picture bobbing through a chain of tweens: a delayed call starts the first move, and
 * each move, when complete, starts the opposite one. The callbacks hold the marker weakly, so the
 * chain ends once the marker is gone.
 */
#include "farm/display/BobbingMarker.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "platform/Services.h"
#include "scene/Tween.h"

namespace farm {

BobbingMarker::BobbingMarker(std::string_view pictureName)
    : picture_(scene::Image::create(Assets::getTexture(pictureName))) {
    picture_->setPivot(picture_->width(), picture_->height());
}

BobbingMarker::~BobbingMarker() {
    if (firstMove_)
        firstMove_->cancel();
}

// Uses `shared_from_this`, so it cannot be called from a constructor.
void BobbingMarker::startBobbing() {
    addChild(picture_);
    // A draw of 0.6 waits 0.3 s.
    const double delay = platform::services().random->next() * HALF_SECONDS;
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    firstMove_ = FarmGame::juggler().delayedCall(
        [self] {
            if (auto marker = self.lock())
                static_cast<BobbingMarker&>(*marker).move(true);
        },
        static_cast<float>(delay));
}

void BobbingMarker::move(bool down) {
    auto tween = scene::Tween::create(
        picture_, HALF_SECONDS, down ? scene::Transition::EaseIn : scene::Transition::EaseOut);
    // The picture moves inside the marker, whose own position stays untouched. Steps are relative,
    // so +24 and -24 must alternate or the picture would wander off.
    tween->animate(scene::Prop::Y, picture_->y() + (down ? OFFSET : -OFFSET));
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    tween->onComplete([self, down] {
        if (auto marker = self.lock())
            static_cast<BobbingMarker&>(*marker).move(!down);
    });
    FarmGame::juggler().add(tween);
}

void BobbingMarker::dispose() {
    if (firstMove_)
        firstMove_->cancel();
    if (FarmGame::exists())
        FarmGame::juggler().removeTweens(picture_.get());
    Sprite::dispose();
}

}  // namespace farm
