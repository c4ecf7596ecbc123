#pragma once
// A tap on a picture: a touch of the event that ends over the picture it began on.

#include "scene/DisplayObject.h"
#include "scene/TouchEvent.h"

namespace farm {

inline bool isTapOn(const scene::TouchEvent& event, const scene::DisplayObject& object) {
    const scene::Touch* touch = event.getTouch(&object, scene::TouchPhase::Ended);
    return touch != nullptr && object.getBounds(&object).contains(touch->getLocation(&object));
}

}  // namespace farm
