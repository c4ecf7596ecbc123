#pragma once
// A hired worker: it wanders like every figure, and tends a garden while its crop grows. One
// object per worker; taps pass through it.

#include <cstdint>
#include <memory>

#include "farm/characters/Character.h"
#include "scene/DelayedCall.h"

namespace farm {

class Gholam : public Character {
  public:
    static constexpr std::int32_t WANDERING = 0;
    static constexpr std::int32_t WORKING_A = 1;
    static constexpr std::int32_t WORKING_B = 2;
    static constexpr float WORK_FPS = WALK_FPS - 5;
    // The look follows a change of state this much later, so only the last of quick changes
    // is seen.
    static constexpr float APPLY_DELAY = 0.5f;

    Gholam();
    static std::shared_ptr<Gholam> create() { return built(std::make_shared<Gholam>()); }
    ~Gholam() override;

    std::int32_t workerState() const { return workerState_; }
    void setWorkerState(std::int32_t state);

    const std::shared_ptr<scene::MovieClip>& workA() const { return workA_; }
    const std::shared_ptr<scene::MovieClip>& workB() const { return workB_; }

  protected:
    bool walks() const override { return workerState_ == WANDERING; }
    void advanceOtherClips(float seconds) override;

  private:
    void applyState();

    std::int32_t workerState_ = WANDERING;
    // The look last applied; a worker is born wandering.
    std::int32_t look_ = WANDERING;
    // Set by a work state, cleared when the worker has been sent back to wander.
    bool mustLeaveGarden_ = false;
    std::shared_ptr<scene::MovieClip> workA_;
    std::shared_ptr<scene::MovieClip> workB_;
    scene::DelayedCallPtr pendingApply_;
};

}  // namespace farm
