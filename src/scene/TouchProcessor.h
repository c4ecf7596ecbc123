#pragma once
// Turns the pointer events queued since the last frame into touch events, once per frame:
// moves of one finger merge into one, the touches that changed together go out as one event,
// and a finger that begins and ends within the frame still gives both phases, in order.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "scene/TouchEvent.h"

namespace scene {

class DisplayObject;

class TouchProcessor {
  public:
    // `hitTest` finds a touch's target (at stage coordinates) when it begins.
    explicit TouchProcessor(std::function<DisplayObject*(Point)> hitTest)
        : hitTest_(std::move(hitTest)) {}

    // A pointer change, already in stage coordinates.
    void enqueue(platform::PointerAction action, std::int64_t id, Point at);
    // Dispatches what was queued; `time` (seconds) stamps the touches and counts taps.
    void process(float time);
    // The touches in progress.
    std::vector<Touch> currentTouches() const;

  private:
    struct Queued {
        platform::PointerAction action;
        std::int64_t id;
        Point at;
    };
    // Targets are held weakly: a touch on the stage itself must not keep the stage alive.
    struct Record {
        Touch touch;  // without its target
        std::weak_ptr<DisplayObject> target;
    };

    // Applies the longest run of queued events in which each touch changes once (its moves
    // merged); false when nothing changed.
    bool takeBatch(float time, std::vector<std::int64_t>& changed);
    Record began(const Queued& event, float time);
    void dispatch(const std::vector<std::int64_t>& changed);

    std::function<DisplayObject*(Point)> hitTest_;
    std::deque<Queued> queue_;
    std::map<std::int64_t, Record> touches_;
    struct LastTap {
        float time = -1, x = 0, y = 0;
        int count = 0;
    } lastTap_;
};

}  // namespace scene
