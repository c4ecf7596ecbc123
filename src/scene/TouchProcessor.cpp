/*
 * Turns queued pointer changes into touch events. enqueue only stores a change; process empties
 * the queue in batches, with takeBatch applying one batch to touches_ and dispatch sending it out
 * as a single event. A batch holds at most one phase per touch, so a press and lift within one
 * frame become two events. touches_ carries the fingers in progress from call to call, and
 * lastTap_ links a lift to the next press so that taps can be counted.
 */
#include "scene/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "scene/Guarded.h"

namespace scene {

namespace {
constexpr float MULTI_TAP_TIME = 0.3f;       // seconds between taps that count together
constexpr float MULTI_TAP_DISTANCE = 25.0f;  // stage units

TouchPhase phaseOf(platform::PointerAction action) {
    switch (action) {
        case platform::PointerAction::Down:
            return TouchPhase::Began;
        case platform::PointerAction::Move:
            return TouchPhase::Moved;
        case platform::PointerAction::Up:
            return TouchPhase::Ended;
        case platform::PointerAction::Cancel:
            break;
    }
    // Cancel breaks out of the switch and lands here, as would a value outside the enum.
    return TouchPhase::Cancelled;
}

bool finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}
}  // namespace

void TouchProcessor::enqueue(platform::PointerAction action, std::int64_t id, Point at) {
    queue_.push_back({action, id, at});
}

void TouchProcessor::process(float time) {
    std::vector<std::int64_t> changed;
    // What a listener enqueues during dispatch is handled in this same loop, with the same `time`.
    // A batch made only of hover moves changes nothing and sends no event.
    while (!queue_.empty()) {
        changed.clear();
        if (takeBatch(time, changed))
            dispatch(changed);
    }
}

TouchProcessor::Record TouchProcessor::began(const Queued& event, float time) {
    Touch t;
    t.id = event.id;
    t.phase = TouchPhase::Began;
    t.globalX = t.previousGlobalX = event.at.x;
    t.globalY = t.previousGlobalY = event.at.y;
    t.timestamp = time;
    const bool near =
        std::hypot(event.at.x - lastTap_.x, event.at.y - lastTap_.y) <= MULTI_TAP_DISTANCE;
    // After a first tap lifted at 1.0, a press at 1.2 within 25 units gets count 2, while one at
    // 1.4 starts again at 1. The test on count covers the state before the first tap.
    t.tapCount = (lastTap_.count > 0 && time - lastTap_.time <= MULTI_TAP_TIME && near)
                     ? lastTap_.count + 1
                     : 1;
    // A hit test that throws leaves the touch without a target; the other touches go on.
    DisplayObject* hit = nullptr;
    invokeGuarded([&] { hit = hitTest_(event.at); });
    // The touch itself keeps an empty target; currentTouches fills it in from the weak pointer.
    return {std::move(t), hit ? hit->weak_from_this() : std::weak_ptr<DisplayObject>{}};
}

bool TouchProcessor::takeBatch(float time, std::vector<std::int64_t>& changed) {
    // Touches that get no event in this batch go out as stationary. Setting the previous location
    // here, once per batch, lets merged moves add up: x going from 10 to 12 to 15 is reported as
    // 10 to 15.
    for (auto& [id, record] : touches_) {
        Touch& t = record.touch;
        t.phase = TouchPhase::Stationary;
        t.previousGlobalX = t.globalX;
        t.previousGlobalY = t.globalY;
    }
    const auto inBatch = [&changed](std::int64_t id) {
        return std::find(changed.begin(), changed.end(), id) != changed.end();
    };
    while (!queue_.empty()) {
        const Queued event = queue_.front();
        const auto it = touches_.find(event.id);
        if (event.action == platform::PointerAction::Down) {
            // The id has already changed in this batch, as in Down, Up, Down, so the new press
            // waits for the next one.
            if (inBatch(event.id))
                break;
            changed.push_back(event.id);
            if (it != touches_.end()) {
                // The Up was lost: the old touch ends cancelled (never a tap), and the new one
                // begins in the next batch.
                it->second.touch.phase = TouchPhase::Cancelled;
                it->second.touch.tapCount = 0;
                it->second.touch.timestamp = time;
                // The Down stays queued. dispatch erases the cancelled touch, so the next batch
                // finds the id free.
                break;
            }
            touches_.emplace(event.id, began(event, time));
            queue_.pop_front();
            continue;
        }
        // Moves and ends of a pointer that is not down (a hovering mouse) are no touch.
        if (it == touches_.end()) {
            queue_.pop_front();
            continue;
        }
        Touch& t = it->second.touch;
        const TouchPhase phase = phaseOf(event.action);
        if (inBatch(event.id)) {
            // Only moves merge; the previous location stays where the last batch left it.
            if (phase != TouchPhase::Moved || t.phase != TouchPhase::Moved)
                break;
        } else {
            changed.push_back(event.id);
        }
        t.phase = phase;
        t.globalX = event.at.x;
        t.globalY = event.at.y;
        t.timestamp = time;
        // The lift is what the next press is measured against. A cancelled touch leaves lastTap_
        // as it was.
        if (phase == TouchPhase::Ended)
            lastTap_ = {time, event.at.x, event.at.y, t.tapCount};
        if (phase == TouchPhase::Cancelled)
            t.tapCount = 0;
        queue_.pop_front();
    }
    return !changed.empty();
}

void TouchProcessor::dispatch(const std::vector<std::int64_t>& changed) {
    // The copy is taken before the erasing, so finished touches still reach the listeners. They
    // are erased before the dispatch, so a listener that asks for currentTouches sees only those
    // still in progress.
    std::vector<Touch> all = currentTouches();
    for (std::int64_t id : changed)
        if (finished(touches_[id].touch.phase))
            touches_.erase(id);
    TouchEvent event(std::move(all));
    event.dispatchToTargets();
}

std::vector<Touch> TouchProcessor::currentTouches() const {
    std::vector<Touch> out;
    out.reserve(touches_.size());
    for (const auto& [id, record] : touches_) {
        out.push_back(record.touch);
        // Gives null once the object is destroyed; dispatchToTargets passes over such a touch.
        out.back().target = record.target.lock();
    }
    return out;
}

}  // namespace scene
