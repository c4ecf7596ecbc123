#pragma once
// The top of the display tree: the 960 × 640 virtual stage stretched over the viewport. It
// turns pointer input into touches once per frame, runs its juggler and the frame events, and
// paints.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "platform/Painter.h"
#include "scene/DisplayObjectContainer.h"
#include "scene/Juggler.h"
#include "scene/Quad.h"
#include "scene/TouchEvent.h"
#include "scene/TouchProcessor.h"

namespace scene {

class Stage : public DisplayObjectContainer {
  public:
    static constexpr float WIDTH = 960;
    static constexpr float HEIGHT = 640;

    // The viewport's size in device pixels.
    Stage(float viewportWidth, float viewportHeight);
    ~Stage() override;
    static std::shared_ptr<Stage> create(float viewportWidth, float viewportHeight) {
        return std::make_shared<Stage>(viewportWidth, viewportHeight);
    }

    float stageWidth() const { return WIDTH; }
    float stageHeight() const { return HEIGHT; }
    // The viewport in device pixels; the offset moves the painting (letterbox), not the
    // pointer positions, which arrive in viewport pixels.
    void setViewport(float width, float height, float offsetX = 0, float offsetY = 0);
    float viewportWidth() const { return viewportWidth_; }
    float viewportHeight() const { return viewportHeight_; }
    // Device pixels per stage unit.
    float deviceScaleX() const { return viewportWidth_ / WIDTH; }
    float deviceScaleY() const { return viewportHeight_ / HEIGHT; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    Juggler& juggler() { return juggler_; }

    // Queues one pointer change; the touches it makes are dispatched on the next advanceTime.
    void handlePointer(const platform::PointerEvent& event);
    // The touches in progress.
    std::vector<Touch> currentTouches() const { return touches_.currentTouches(); }
    // The object a touch at a stage point would hit: never nullptr inside the stage (the
    // stage itself when nothing else is hit).
    DisplayObject* hitTest(Point stagePoint) override;

    // One frame: dispatches the touches queued since the last one, advances the juggler, then
    // sends enter-frame to the objects on stage that listen for it, in the order they began to
    // listen (or joined the stage).
    void advanceTime(float seconds);
    // Clears the viewport with the stage colour and draws the tree.
    void render(platform::Painter& painter);
    using DisplayObjectContainer::render;

    // The transform from stage units to device pixels of the painter's output.
    Matrix stageToDevice() const;

  private:
    // The enter-frame list, kept by the objects as they join or leave the stage and gain or
    // lose their last enter-frame listener.
    friend class DisplayObject;
    void listenEnterFrame(DisplayObject& object);
    void forgetEnterFrame(DisplayObject& object);
    void sendEnterFrame(float seconds);

    float viewportWidth_, viewportHeight_;
    float offsetX_ = 0, offsetY_ = 0;
    Color color_ = 0x000000;
    Juggler juggler_;
    float time_ = 0;
    TouchProcessor touches_{[this](Point p) { return hitTest(p); }};
    // Left empty by objects that stopped listening; closed up after the frame's dispatch.
    std::vector<std::weak_ptr<DisplayObject>> enterFrame_;
    std::size_t enterFrameGaps_ = 0;
    int sendingEnterFrame_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace scene
