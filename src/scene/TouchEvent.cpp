/*
 * Converts touch positions into an object's space, picks out the touches on an object or its
 * descendants, and sends one event up the parent chains of the touch targets. The queries share
 * isTouching, which climbs from a touch's target to the root. dispatchToTargets first holds on to
 * the objects on those chains and only then runs their listeners.
 */
#include "scene/TouchEvent.h"

#include <algorithm>
#include <unordered_set>

#include "scene/DisplayObjectContainer.h"

namespace scene {

Point Touch::getLocation(const DisplayObject* space) const {
    // A null `space` leaves the point in stage coordinates.
    return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({previousGlobalX, previousGlobalY})
                 : Point{previousGlobalX, previousGlobalY};
}

bool Touch::isTouching(const DisplayObject* object) const {
    // Without a target the loop has nothing to climb and the answer is false; a null `object`
    // matches nothing either.
    for (const DisplayObject* o = target.get(); o; o = o->parent().get())
        if (o == object)
            return true;
    return false;
}

TouchEvent::TouchEvent(std::vector<Touch> touches)
    : Event(TOUCH, true), touches_(std::move(touches)) {}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    // The pointers lead into touches_, so they are good only as long as this event lives.
    std::vector<const Touch*> out;
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && t.isTouching(target))
            out.push_back(&t);
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target,
                                  std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches_)
        if ((!phase || t.phase == *phase) && t.isTouching(target))
            return &t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
        // A touch that ends in this event is still listed in it, but no longer counts as
        // interaction.
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled &&
               t.isTouching(target);
    });
}

void TouchEvent::dispatchToTargets() {
    // Each touch's road up, every object once, so that a pinch on one object is one event.
    std::vector<std::shared_ptr<EventDispatcher>> road;
    std::unordered_set<const EventDispatcher*> seen;
    for (const Touch& t : touches_) {
        for (DisplayObject* o = t.target.get(); o; o = o->parent().get()) {
            if (!seen.insert(o).second)
                continue;
            // A listener may drop the last other reference to an object, so these shared pointers
            // last for the whole dispatch.
            road.push_back(static_cast<EventDispatcher*>(o)->keepAlive());
        }
    }
    std::vector<DisplayObjectPtr> targets;
    for (const Touch& t : touches_)
        targets.push_back(t.target);
    // Bubbling from each target in turn; stopPropagation ends that touch's road only.
    seen.clear();
    for (const auto& target : targets) {
        // A touch has no target when its hit test found nothing or the object is gone by now.
        if (!target)
            continue;
        setTarget(target.get());
        for (DisplayObject* o = target.get(); o; o = o->parent().get()) {
            // Skips the object but keeps climbing: an earlier road may have been stopped below,
            // leaving the ancestors unserved.
            if (!seen.insert(o).second)
                continue;
            static_cast<EventDispatcher*>(o)->invokeListeners(*this);
            if (propagationStopped())
                break;
        }
        // A stop left set would cut the next touch's road after its first listener call.
        clearStops();
    }
}

}  // namespace scene
