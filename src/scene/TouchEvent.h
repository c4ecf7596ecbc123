#pragma once
// Touches of one frame. A TouchEvent carries every current touch (changed and stationary)
// and bubbles from each touch's target up; every object hears it once.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "scene/DisplayObject.h"
#include "scene/Event.h"

namespace scene {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;  // stage coordinates
    float previousGlobalX = 0, previousGlobalY = 0;
    int tapCount = 0;     // 1 for a first tap, 2 for a quick second one; 0 once cancelled
    float timestamp = 0;  // seconds of stage time
    // The object hit when the touch began, kept for the touch's life.
    DisplayObjectPtr target;

    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // True when the touch's target is `object` or inside it.
    bool isTouching(const DisplayObject* object) const;
};

class TouchEvent : public Event {
  public:
    explicit TouchEvent(std::vector<Touch> touches);

    const std::vector<Touch>& touches() const { return touches_; }
    // Touches whose target is `target` or inside it, in a phase (any when not given).
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = {}) const;
    // The first of those, or nullptr.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
    // True when a touch of `target` or inside it has not ended or been cancelled.
    bool interactsWith(const DisplayObject* target) const;

    // Sends the event up from every touch's target, each object once.
    void dispatchToTargets();

  private:
    std::vector<Touch> touches_;
};

}  // namespace scene
