/*
 * Keeps an ordered list of shared children, each with a weak link back to its parent, and passes
 * bounds, hits and drawing down through it. Additions and removals run listeners midway, and these
 * may move the child again, so the code checks its place afterwards. An added child is linked
 * before its events go out, and a removed one is unlinked after them, so both can bubble through
 * this container. Changes to the list or its order call childRequiresRedraw for this container's
 * own cache, then setRequiresRedraw for those above.
 */
#include "scene/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "scene/RenderSupport.h"
#include "scene/Stage.h"

namespace scene {

namespace {

// Every object of the subtree that listens for `type`, collected before any listener runs.
void collectListeners(const DisplayObjectPtr& object, std::string_view type,
                      std::vector<DisplayObjectPtr>& out) {
    if (object->hasEventListener(type))
        out.push_back(object);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(object.get()))
        for (const auto& child : c->children())
            collectListeners(child, type, out);
}

// The collected shared pointers keep waiting objects alive even if an earlier listener drops them
// from the tree.
void broadcast(const DisplayObjectPtr& object, std::string_view type) {
    std::vector<DisplayObjectPtr> listeners;
    collectListeners(object, type, listeners);
    for (const auto& l : listeners)
        l->dispatchEventWith(type);
}

}  // namespace

void DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    // A child already here moves to the end without adding to the count: among 3 children it goes
    // to index 2, while a new one goes to index 3.
    addChildAt(child, children_.size() - (child && child->parent().get() == this ? 1 : 0));
}

void DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, std::size_t index) {
    if (!child)
        throw std::invalid_argument("addChild: null child");
    if (child.get() == this)
        throw std::invalid_argument("addChild: a container cannot hold itself");
    // Walking up from this container finds the child if it is an ancestor; adding it would close a
    // loop that root() and the recursive walks could not leave.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this))
        throw std::invalid_argument("addChild: a container cannot hold its ancestor");
    if (child->parent().get() == this) {
        setChildIndex(child, index);
        return;
    }
    if (index > children_.size())
        throw std::out_of_range("addChildAt: index " + std::to_string(index) + " of " +
                                std::to_string(children_.size()));
    child->removeFromParent();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    childAdded(child);
}

void DisplayObjectContainer::refreshEnterFrameOfSubtree(DisplayObject& object, Stage* stage) {
    object.refreshEnterFrame(stage);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object))
        for (const auto& child : c->children_)
            refreshEnterFrameOfSubtree(*child, stage);
}

// The container must itself be owned by a shared pointer, or shared_from_this throws. The link is
// set before ADDED so that the event can bubble and listeners can find the stage.
void DisplayObjectContainer::childAdded(const DisplayObjectPtr& child) {
    child->parent_ = std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
    childRequiresRedraw();
    setRequiresRedraw();
    child->dispatchEventWith(Event::ADDED, true);
    // The listeners may have moved it.
    if (child->parent().get() != this)
        return;
    if (Stage* s = stage()) {
        // Done before the broadcast, so the subtree's existing enter-frame listeners are already
        // listed when ADDED_TO_STAGE is heard.
        refreshEnterFrameOfSubtree(*child, s);
        broadcast(child, Event::ADDED_TO_STAGE);
    }
}

// Runs while the child is still attached, so its listeners can still reach the parent and the
// stage.
void DisplayObjectContainer::childRemoving(const DisplayObjectPtr& child) {
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage())
        broadcast(child, Event::REMOVED_FROM_STAGE);
}

void DisplayObjectContainer::removeChild(const DisplayObjectPtr& child, bool dispose) {
    const int index = child ? getChildIndex(*child) : -1;
    if (index >= 0)
        removeChildAt(static_cast<std::size_t>(index), dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(std::size_t index, bool dispose) {
    if (index >= children_.size())
        throw std::out_of_range("removeChildAt: index " + std::to_string(index) + " of " +
                                std::to_string(children_.size()));
    // A copy, since the erase below may drop the last other owner.
    DisplayObjectPtr child = children_[index];
    childRemoving(child);
    // The listeners may have moved it.
    const int now = getChildIndex(*child);
    // The index is looked up afresh because listeners may have shifted the row; -1 means the child
    // has already left, and nothing is left to unlink.
    if (now >= 0) {
        const bool wasOnStage = stage() != nullptr;
        children_.erase(children_.begin() + now);
        child->parent_.reset();
        childRequiresRedraw();
        setRequiresRedraw();
        if (wasOnStage)
            refreshEnterFrameOfSubtree(*child, nullptr);
    }
    // Runs even if a listener moved the child elsewhere; its dispose then takes it out of the new
    // parent too.
    if (dispose)
        child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!children_.empty())
        removeChildAt(children_.size() - 1, dispose);
}

const DisplayObjectPtr& DisplayObjectContainer::getChildAt(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("getChildAt: index " + std::to_string(index) + " of " +
                                std::to_string(children_.size()));
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name)
            return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child)
            return static_cast<int>(i);
    return -1;
}

// `index` is the final position, counted with the child already taken out, so the list's size is
// not a valid value here.
void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, std::size_t index) {
    const int from = child ? getChildIndex(*child) : -1;
    if (from < 0)
        throw std::invalid_argument("setChildIndex: not a child");
    if (index >= children_.size())
        throw std::out_of_range("setChildIndex: index " + std::to_string(index) + " of " +
                                std::to_string(children_.size()));
    const auto f = static_cast<std::size_t>(from);
    if (f == index)
        return;
    // Only the stretch between the two places shifts. In a, b, c, d, moving 0 to 2 gives b, c, a,
    // d, and moving 3 to 1 gives a, d, b, c.
    if (f < index)
        std::rotate(children_.begin() + f, children_.begin() + f + 1,
                    children_.begin() + index + 1);
    else
        std::rotate(children_.begin() + index, children_.begin() + f, children_.begin() + f + 1);
    childRequiresRedraw();
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    const int ia = a ? getChildIndex(*a) : -1, ib = b ? getChildIndex(*b) : -1;
    if (ia < 0 || ib < 0)
        throw std::invalid_argument("swapChildren: not a child");
    swapChildrenAt(static_cast<std::size_t>(ia), static_cast<std::size_t>(ib));
}

void DisplayObjectContainer::swapChildrenAt(std::size_t a, std::size_t b) {
    if (a >= children_.size() || b >= children_.size())
        throw std::out_of_range("swapChildrenAt: index out of range");
    if (a == b)
        return;
    std::swap(children_[a], children_[b]);
    childRequiresRedraw();
    setRequiresRedraw();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->parent().get())
        if (object == this)
            return true;
    return false;
}

// Insertion sort is linear on a nearly sorted row (the usual per-frame depth sort); when the
// row turns out to be far from sorted it hands over to std::stable_sort. Both are stable and
// the insertion pass keeps equal elements in their first order, so the result is too.
void DisplayObjectContainer::sortChildren(const Comparator& less) {
    const std::size_t n = children_.size();
    // Total shifts allowed before the handover. A row of 18 needs at most 153 against a budget of
    // 160, so only rows of 19 or more can reach it.
    std::size_t budget = 8 * n + 16;
    bool changed = false;
    for (std::size_t i = 1; i < n; ++i) {
        if (!less(*children_[i], *children_[i - 1]))
            continue;
        // Leaves an empty slot that travels left with j, so the comparator must not look through
        // this container's children while it runs.
        DisplayObjectPtr moving = std::move(children_[i]);
        std::size_t j = i;
        while (j > 0 && less(*moving, *children_[j - 1])) {
            children_[j] = std::move(children_[j - 1]);
            --j;
        }
        children_[j] = std::move(moving);
        changed = true;
        const std::size_t shifted = i - j;
        // Checked after the moved child is back in place, so stable_sort sees a row without an
        // empty slot.
        if (shifted >= budget) {
            std::stable_sort(
                children_.begin(), children_.end(),
                [&](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return less(*a, *b); });
            break;
        }
        budget -= shifted;
    }
    // A row already in order leaves the caches valid.
    if (changed) {
        childRequiresRedraw();
        setRequiresRedraw();
    }
}

// Each child normally removes itself from the list as it is disposed, so the walk goes backwards,
// and the size is checked again in case listeners removed more. The container's own listeners and
// parent go last.
void DisplayObjectContainer::dispose() {
    for (std::size_t i = children_.size(); i-- > 0;)
        if (i < children_.size())
            children_[i]->dispose();
    DisplayObject::dispose();
}

Rect DisplayObjectContainer::boundsIn(const Matrix& toTarget) const {
    if (children_.empty()) {
        const Point p = toTarget.apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    // Starts from the first child so that no empty rectangle enters the union. Each child measures
    // itself directly in the target space, which avoids boxing an already rotated box again.
    // Invisible children count too.
    Rect bounds = children_[0]->boundsIn(toTarget * children_[0]->transformationMatrix());
    for (std::size_t i = 1; i < children_.size(); ++i)
        bounds =
            bounds.united(children_[i]->boundsIn(toTarget * children_[i]->transformationMatrix()));
    return bounds;
}

DisplayObject* DisplayObjectContainer::hitTestChildren(Point local) {
    for (std::size_t i = children_.size(); i-- > 0;) {
        DisplayObject& child = *children_[i];
        if (!child.visible() || !child.touchable())
            continue;
        const Matrix& m = child.transformationMatrix();
        // A child scaled to 0 has no inverse to bring the point into its coordinates, so it cannot
        // be hit.
        if (!m.invertible())
            continue;
        // A child that reports no hit, such as a container touched in a gap, lets the search go on
        // to the siblings below.
        if (DisplayObject* hit = child.hitTest(m.inverted().apply(local)))
            return hit;
    }
    return nullptr;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    return hitTestChildren(local);
}

void DisplayObjectContainer::render(RenderSupport& support, const RenderState& parentState) {
    const RenderState own = stateUnder(parentState);
    renderChildren(support, own);
}

void DisplayObjectContainer::renderChildren(RenderSupport& support, const RenderState& ownState) {
    // Goes by index and rereads the size, because a change to the list during drawing would
    // invalidate iterators.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Keeps the child alive if a text field's layout or similar reenters the tree.
        const DisplayObjectPtr child = children_[i];
        if (!child->visible() || child->alpha() <= 0)
            continue;
        child->render(support, ownState);
    }
}

}  // namespace scene
