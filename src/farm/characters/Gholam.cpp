/*
 * Switches a worker between wandering and two work looks. `setWorkerState` records the wanted
 * state at once, which `walks` reads, and schedules `applyState` on the juggler. That later call
 * compares the wanted state with `look_`, the look last applied, swaps the clips if they differ,
 * and sends a worker who has left work to a random cell.
 */
#include "farm/characters/Gholam.h"

#include "Assets.h"
#include "farm/Ground.h"
#include "farm/Utils.h"
#include "farm/characters/CharactersData.h"

namespace farm {

namespace {

constexpr std::string_view ATLAS = "gholam";

std::shared_ptr<scene::MovieClip> workClip(std::string_view sequence) {
    auto clip = scene::MovieClip::create(Assets::characterAtlas(ATLAS).getTextures(sequence),
                                         Gholam::WORK_FPS);
    clip->play();
    return clip;
}

}  // namespace

// State A shows "work_2" and state B "work_1", as the art is named.
Gholam::Gholam()
    : Character(CharactersData::GHOLAM, ATLAS, WALK_FPS),
      workA_(workClip("work_2")),
      workB_(workClip("work_1")) {
    setTouchable(false);
}

Gholam::~Gholam() {
    if (pendingApply_)
        pendingApply_->cancel();
}

// Both clips advance even while neither is shown.
void Gholam::advanceOtherClips(float seconds) {
    workA_->advanceTime(seconds);
    workB_->advanceTime(seconds);
}

void Gholam::setWorkerState(std::int32_t state) {
    workerState_ = state;
    // This outlasts quick changes: WORKING_A followed by WANDERING within 0.5 s never changes the
    // look, yet the worker still jumps away, which sets it walking again.
    if (state != WANDERING)
        mustLeaveGarden_ = true;
    if (pendingApply_)
        pendingApply_->cancel();
    // Held weakly, so a waiting call does not keep a removed worker alive.
    std::weak_ptr<Character> weak = self();
    pendingApply_ = juggler().delayedCall(
        [weak] {
            if (auto worker = weak.lock())
                static_cast<Gholam&>(*worker).applyState();
        },
        APPLY_DELAY);
}

void Gholam::applyState() {
    pendingApply_.reset();
    const std::int32_t state = workerState_;
    if (state == WANDERING) {
        // A worker already in its wandering look has no work clip to take off.
        if (look_ != WANDERING) {
            removeChild(workA_);
            removeChild(workB_);
            for (const auto& walk : {westWalk(), southWalk()}) {
                walk->play();
                walk->setVisible(true);
            }
        }
        look_ = WANDERING;
        if (!mustLeaveGarden_)
            return;
        mustLeaveGarden_ = false;
        // The random point is a grid cell, while `jumpToPos` takes pixels, so it is converted
        // first.
        const Point cell = Ground::instance().getRandomTranversablePoint();
        const Point at = Utils::gridToPixel(static_cast<std::int32_t>(cell.x),
                                            static_cast<std::int32_t>(cell.y));
        jumpToPos(static_cast<std::int32_t>(at.x), static_cast<std::int32_t>(at.y));
        return;
    }
    if (look_ == state)
        return;
    for (const auto& walk : {westWalk(), southWalk()}) {
        walk->stop();
        walk->setVisible(false);
    }
    const auto& shown = state == WORKING_A ? workA_ : workB_;
    const auto& other = state == WORKING_A ? workB_ : workA_;
    // Needed when going straight from one work state to the other, or both clips would show. Index
    // 0 puts the new clip behind the other children.
    removeChild(other);
    addChildAt(shown, 0);
    look_ = state;
}

}  // namespace farm
