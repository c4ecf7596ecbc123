#pragma once
// The top of the display tree: the 960 × 640 virtual stage stretched over the viewport. It
// turns pointer input into touches, runs its juggler and the frame events, and paints.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "platform/Painter.h"
#include "scene/DisplayObjectContainer.h"
#include "scene/Juggler.h"
#include "scene/Quad.h"
#include "scene/TouchEvent.h"

namespace scene {

class Stage : public DisplayObjectContainer {
  public:
    static constexpr float WIDTH = 960;
    static constexpr float HEIGHT = 640;

    // The viewport's size in device pixels.
    Stage(float viewportWidth, float viewportHeight);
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

    // Turns one pointer change into touches and dispatches them.
    void handlePointer(const platform::PointerEvent& event);
    // Cancels every touch in progress (focus lost).
    void cancelTouches();
    // The touches in progress.
    std::vector<Touch> currentTouches() const;
    // The object a touch at a stage point would hit: never nullptr inside the stage (the
    // stage itself when nothing else is hit).
    DisplayObject* hitTest(Point stagePoint) override;

    // Advances the juggler, then sends enter-frame to every listening object on stage.
    void advanceTime(float seconds);
    // Clears the viewport with the stage colour and draws the tree.
    void render(platform::Painter& painter);
    using DisplayObjectContainer::render;

    // The transform from stage units to device pixels of the painter's output.
    Matrix stageToDevice() const;

  private:
    void dispatchTouches(std::int64_t changedId);

    float viewportWidth_, viewportHeight_;
    float offsetX_ = 0, offsetY_ = 0;
    Color color_ = 0x000000;
    Juggler juggler_;
    float time_ = 0;
    // Targets are held weakly: a touch on the stage itself must not keep the stage alive.
    struct TouchRecord {
        Touch touch;  // without its target
        std::weak_ptr<DisplayObject> target;
    };
    std::map<std::int64_t, TouchRecord> touches_;
    struct LastTap {
        float time = -1, x = 0, y = 0;
        int count = 0;
    } lastTap_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace scene
