/*
 * Keeps a flat list of listeners for each object and calls those whose type equals the event's, in
 * the order they were added. Entries are shared, so a dispatch can walk its own copy while a
 * listener adds or removes others; removal flags an entry as well as erasing it, and the walk
 * checks the flag. dispatchEvent settles the chain of parents first, then calls invokeListeners on
 * one object after another until the event is stopped.
 */
#include "scene/EventDispatcher.h"

#include <algorithm>

#include "scene/Guarded.h"

namespace scene {

namespace {
// One counter for all dispatchers, so an id given to the wrong object matches nothing there.
ListenerId nextListenerId = 1;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    const ListenerId id = nextListenerId++;
    listeners_.push_back(
        std::make_shared<Entry>(Entry{id, std::string(type), std::move(listener)}));
    listenersChanged(type);
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
    if (it == listeners_.end())
        return;
    // Holds the entry past the erase, since its type is still needed for listenersChanged.
    const std::shared_ptr<Entry> entry = *it;
    entry->removed = true;
    listeners_.erase(it);
    listenersChanged(entry->type);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    std::erase_if(listeners_, [type](const std::shared_ptr<Entry>& e) {
        if (!type.empty() && e->type != type)
            return false;
        // Reaches a dispatch already under way, whose copy still holds this entry.
        e->removed = true;
        return true;
    });
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [type](const std::shared_ptr<Entry>& e) { return e->type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    if (listeners_.empty())
        return;
    // A copy: listeners may add or remove listeners; removed ones are skipped by their flag.
    std::vector<std::shared_ptr<Entry>> current;
    for (const auto& e : listeners_)
        if (e->type == event.type())
            current.push_back(e);
    event.currentTarget_ = this;
    for (const auto& e : current) {
        if (e->removed)
            continue;
        invokeGuarded([&] { e->listener(event); });
        if (event.stopsImmediately_)
            break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clears what an earlier dispatch left behind, so one event object can be sent again.
    event.stopsPropagation_ = event.stopsImmediately_ = false;
    if (!event.bubbles()) {
        auto alive = keepAlive();
        invokeListeners(event);
        return;
    }
    std::vector<std::shared_ptr<EventDispatcher>> road;
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
        // Both lists are complete before the first listener runs, so moving objects in the tree
        // does not change the route. The raw pointers are kept apart because keepAlive may return
        // null.
        road.push_back(d->keepAlive());
        chain.push_back(d);
    }
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        // Tested between objects only: stopping propagation still lets the other listeners of this
        // object run.
        if (event.stopsPropagation_)
            break;
    }
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles) {
    Event event(type, bubbles);
    dispatchEvent(event);
}

}  // namespace scene
