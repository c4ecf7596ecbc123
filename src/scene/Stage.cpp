/*
 * Runs the top of the tree frame by frame. Pointer events are queued in stage units; advancing the
 * time processes them, then the juggler, then the enter-frame listeners, so listeners see the
 * results of both. Listeners sit in a list of weak pointers, and each object remembers its own
 * slot there. Painting is separate and changes none of this.
 */
#include "scene/Stage.h"

#include "scene/RenderSupport.h"

namespace scene {

Stage::Stage(float viewportWidth, float viewportHeight)
    : viewportWidth_(viewportWidth), viewportHeight_(viewportHeight) {}

Stage::~Stage() {
    // The objects that outlive the stage must not point back at it.
    for (const auto& entry : enterFrame_)
        if (const DisplayObjectPtr o = entry.lock())
            o->leftEnterFrameList();
    // The loop misses the stage itself, whose weak pointers have already expired here, so its own
    // link is cleared separately.
    leftEnterFrameList();
}

void Stage::setViewport(float width, float height, float offsetX, float offsetY) {
    viewportWidth_ = width;
    viewportHeight_ = height;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    setRequiresRedraw();
}

Matrix Stage::stageToDevice() const {
    Matrix m;
    m.a = deviceScaleX();
    m.d = deviceScaleY();
    m.tx = offsetX_;
    m.ty = offsetY_;
    return m;
}

// The point is not checked against the stage's size, so a miss anywhere yields the stage.
DisplayObject* Stage::hitTest(Point stagePoint) {
    if (!visible() || !touchable())
        return nullptr;
    if (DisplayObject* hit = hitTestChildren(stagePoint))
        return hit;
    return this;
}

void Stage::handlePointer(const platform::PointerEvent& event) {
    // With a viewport 1920 wide the scale is 2, so a pointer at x = 300 becomes 150.
    touches_.enqueue(event.action, event.id, {event.x / deviceScaleX(), event.y / deviceScaleY()});
}

void Stage::advanceTime(float seconds) {
    time_ += seconds;
    touches_.process(time_);
    juggler_.advanceTime(seconds);
    sendEnterFrame(seconds);
}

void Stage::listenEnterFrame(DisplayObject& object) {
    object.enterFrameStage_ = this;
    // The slot is the index the next line fills; it lets `forgetEnterFrame` find the entry without
    // a search.
    object.enterFrameSlot_ = enterFrame_.size();
    enterFrame_.push_back(object.weak_from_this());
}

void Stage::forgetEnterFrame(DisplayObject& object) {
    // Emptied and not erased, so the other slots and a running dispatch keep their indices.
    enterFrame_[object.enterFrameSlot_].reset();
    ++enterFrameGaps_;
    object.leftEnterFrameList();
}

void Stage::sendEnterFrame(float seconds) {
    // Objects that start listening meanwhile hear the next frame; those that stop are skipped.
    ++sendingEnterFrame_;
    const std::size_t count = enterFrame_.size();
    // Goes by index because a listener may add entries and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        if (const DisplayObjectPtr o = enterFrame_[i].lock()) {
            EnterFrameEvent event(seconds);
            o->dispatchEvent(event);
        }
    }
    --sendingEnterFrame_;
    // A listener may advance the stage again; only the outermost dispatch closes the gaps.
    if (sendingEnterFrame_ > 0 || enterFrameGaps_ == 0)
        return;
    std::erase_if(enterFrame_, [](const std::weak_ptr<DisplayObject>& e) { return e.expired(); });
    // Entries behind a gap have moved: with slot 1 empty, the object in slot 2 is now in slot 1.
    for (std::size_t i = 0; i < enterFrame_.size(); ++i)
        enterFrame_[i].lock()->enterFrameSlot_ = i;
    enterFrameGaps_ = 0;
}

void Stage::render(platform::Painter& painter) {
    painter.setRenderTarget(nullptr);
    painter.setClip(std::nullopt);
    painter.clear({static_cast<std::uint8_t>((color_ >> 16) & 0xff),
                   static_cast<std::uint8_t>((color_ >> 8) & 0xff),
                   static_cast<std::uint8_t>(color_ & 0xff), 255});
    RenderSupport support(painter);
    const RenderState base{stageToDevice(), alpha(),
                           resolveBlend(blendMode(), platform::BlendMode::Normal)};
    if (visible())
        renderChildren(support, base);
    // The last run is still held in `support`, so it goes to the painter before the painter's own
    // flush.
    support.flush();
    painter.flush();
}

}  // namespace scene
