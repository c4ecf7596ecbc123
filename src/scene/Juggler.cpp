/*
 * Steps a list of animations and lets the list change from inside a step. During an advance,
 * removal only empties slots so that the indices stay put, and the empty slots are erased when the
 * advance ends. advancing_ is a count because a step may advance this juggler again; only the
 * outermost call erases.
 */
#include "scene/Juggler.h"

#include <algorithm>

#include "scene/Guarded.h"

namespace scene {

void Juggler::add(const std::shared_ptr<Animatable>& object) {
    if (!object || contains(object.get()))
        return;
    objects_.push_back(object);
}

void Juggler::remove(const Animatable* object) {
    // Only emptied here: an advance may be walking the list.
    for (auto& o : objects_)
        if (o.get() == object)
            o.reset();
    if (!advancing_)
        std::erase(objects_, nullptr);
}

// Slots emptied during an advance hold null, so a null argument has to be refused before the
// search.
bool Juggler::contains(const Animatable* object) const {
    return object && std::any_of(objects_.begin(), objects_.end(),
                                 [object](const auto& o) { return o.get() == object; });
}

void Juggler::removeTweens(const void* target) {
    // The cast gives null for an emptied slot as well as for other kinds of animation, so both are
    // passed over.
    for (auto& o : objects_)
        if (auto* t = dynamic_cast<const Tween*>(o.get()); t && t->target() == target)
            o.reset();
    if (!advancing_)
        std::erase(objects_, nullptr);
}

bool Juggler::containsTweens(const void* target) const {
    return std::any_of(objects_.begin(), objects_.end(), [target](const auto& o) {
        auto* t = dynamic_cast<const Tween*>(o.get());
        return t && t->target() == target;
    });
}

void Juggler::purge() {
    for (auto& o : objects_)
        o.reset();
    if (!advancing_)
        objects_.clear();
}

DelayedCallPtr Juggler::delayedCall(std::function<void()> call, float delay) {
    auto c = std::make_shared<DelayedCall>(std::move(call), delay);
    add(c);
    return c;
}

void Juggler::advanceTime(float seconds) {
    elapsed_ += seconds;
    ++advancing_;
    // Objects added meanwhile wait for the next advance.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This copy keeps the object alive if its own step removes it, and stays valid if an add
        // moves the vector's storage.
        const std::shared_ptr<Animatable> object = objects_[i];
        if (!object)
            continue;
        invokeGuarded([&] { object->advanceTime(seconds); });
        // The step may have emptied the slot already, so it is compared again before being reset.
        if (object->isComplete() && objects_[i] == object)
            objects_[i].reset();
    }
    --advancing_;
    if (!advancing_)
        std::erase(objects_, nullptr);
}

}  // namespace scene
