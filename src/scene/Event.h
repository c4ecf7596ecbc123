#pragma once
// An event travelling through the display tree; types are plain strings so that game code
// can add its own.

#include <memory>
#include <string>
#include <string_view>

namespace scene {

class EventDispatcher;

class Event {
  public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view TOUCH = "touch";

    explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Ends the travel to the parents; listeners of the current object still run.
    void stopPropagation() { stopsPropagation_ = true; }
    // Ends the travel and skips the current object's remaining listeners.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediately_ = true; }
    bool propagationStopped() const { return stopsPropagation_; }
    bool immediatePropagationStopped() const { return stopsImmediately_; }

  protected:
    // For events dispatched along more than one road (touches).
    void setTarget(EventDispatcher* target) { target_ = target; }
    void clearStops() { stopsPropagation_ = stopsImmediately_ = false; }

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool stopsPropagation_ = false;
    bool stopsImmediately_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

// Sent every frame to each object on the stage that listens for it.
class EnterFrameEvent : public Event {
  public:
    explicit EnterFrameEvent(float passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}
    float passedTime() const { return passedTime_; }

  private:
    float passedTime_;
};

}  // namespace scene
