#pragma once
// Listeners by event type; dispatching bubbles through the display tree's parents when the
// event asks for it. Listeners may add or remove listeners while they run.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Event.h"

namespace scene {

using ListenerId = std::uint64_t;

class EventDispatcher {
  public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(std::string_view type, Listener listener);
    // A listener for one event class, e.g. addEventListener<TouchEvent>(Event::TOUCH, ...);
    // events of another class with that type do not reach it.
    template <std::derived_from<Event> E, class F>
    requires std::invocable<F&, E&> ListenerId addEventListener(std::string_view type, F listener) {
        return addEventListener(type, Listener([fn = std::move(listener)](Event& e) mutable {
                                    if (auto* typed = dynamic_cast<E*>(&e))
                                        fn(*typed);
                                }));
    }
    void removeEventListener(ListenerId id);
    // Every listener of `type`, or of every type when `type` is empty.
    void removeEventListeners(std::string_view type = {});
    bool hasEventListener(std::string_view type) const;

    // Runs the listeners of this object, then of its parents while the event bubbles.
    void dispatchEvent(Event& event);
    void dispatchEventWith(std::string_view type, bool bubbles = false);

  protected:
    // The next object up a bubbling event's road; the display tree gives its parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps the bubbling road alive while listeners run (they may remove objects).
    virtual std::shared_ptr<EventDispatcher> keepAlive() { return nullptr; }
    // Runs only this object's listeners, with `event` aimed at it.
    void invokeListeners(Event& event);
    // After listeners of `type` were added or removed (empty: of every type).
    virtual void listenersChanged(std::string_view /*type*/) {}
    friend class TouchEvent;

  private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace scene
