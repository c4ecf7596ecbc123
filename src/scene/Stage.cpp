#include "scene/Stage.h"

#include <cmath>

#include "scene/RenderSupport.h"

namespace scene {

namespace {
constexpr float MULTI_TAP_TIME = 0.3f;       // seconds between taps that count together
constexpr float MULTI_TAP_DISTANCE = 25.0f;  // stage units

TouchPhase phaseOf(platform::PointerAction action) {
    switch (action) {
        case platform::PointerAction::Down:
            return TouchPhase::Began;
        case platform::PointerAction::Move:
            return TouchPhase::Moved;
        case platform::PointerAction::Up:
            return TouchPhase::Ended;
        case platform::PointerAction::Cancel:
            break;
    }
    return TouchPhase::Cancelled;
}
}  // namespace

Stage::Stage(float viewportWidth, float viewportHeight)
    : viewportWidth_(viewportWidth), viewportHeight_(viewportHeight) {}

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

DisplayObject* Stage::hitTest(Point stagePoint) {
    if (!visible() || !touchable())
        return nullptr;
    if (DisplayObject* hit = hitTestChildren(stagePoint))
        return hit;
    return this;
}

void Stage::handlePointer(const platform::PointerEvent& event) {
    const float x = event.x / deviceScaleX(), y = event.y / deviceScaleY();
    const TouchPhase phase = phaseOf(event.action);
    auto it = touches_.find(event.id);
    if (phase == TouchPhase::Began) {
        if (it != touches_.end()) {
            // The Up was lost: the old touch ends as cancelled (never a tap) before the new one.
            handlePointer({platform::PointerAction::Cancel, event.id, event.x, event.y});
        }
        Touch t;
        t.id = event.id;
        t.phase = TouchPhase::Began;
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        t.timestamp = time_;
        const bool nearLast = std::hypot(x - lastTap_.x, y - lastTap_.y) <= MULTI_TAP_DISTANCE;
        t.tapCount = (lastTap_.count > 0 && time_ - lastTap_.time <= MULTI_TAP_TIME && nearLast)
                         ? lastTap_.count + 1
                         : 1;
        DisplayObject* hit = hitTest({x, y});
        touches_[event.id] = {std::move(t),
                              hit ? hit->weak_from_this() : std::weak_ptr<DisplayObject>{}};
    } else {
        // Moves of a pointer that is not down (a hovering mouse) are no touch.
        if (it == touches_.end())
            return;
        Touch& t = it->second.touch;
        t.phase = phase;
        t.previousGlobalX = t.globalX;
        t.previousGlobalY = t.globalY;
        t.globalX = x;
        t.globalY = y;
        t.timestamp = time_;
        if (phase == TouchPhase::Ended)
            lastTap_ = {time_, x, y, t.tapCount};
        if (phase == TouchPhase::Cancelled)
            t.tapCount = 0;
    }
    dispatchTouches(event.id);
}

void Stage::cancelTouches() {
    std::vector<std::int64_t> ids;
    for (const auto& [id, record] : touches_)
        ids.push_back(id);
    for (std::int64_t id : ids) {
        const Touch& t = touches_[id].touch;
        handlePointer({platform::PointerAction::Cancel, id, t.globalX * deviceScaleX(),
                       t.globalY * deviceScaleY()});
    }
}

void Stage::dispatchTouches(std::int64_t changedId) {
    std::vector<Touch> all;
    for (auto& [id, record] : touches_) {
        Touch& t = record.touch;
        if (id != changedId && t.phase != TouchPhase::Stationary) {
            t.phase = TouchPhase::Stationary;
            t.previousGlobalX = t.globalX;
            t.previousGlobalY = t.globalY;
        }
        all.push_back(t);
        all.back().target = record.target.lock();
    }
    const TouchPhase changed = touches_[changedId].touch.phase;
    const bool finished = changed == TouchPhase::Ended || changed == TouchPhase::Cancelled;
    if (finished)
        touches_.erase(changedId);
    TouchEvent event(std::move(all));
    event.dispatchToTargets();
}

std::vector<Touch> Stage::currentTouches() const {
    std::vector<Touch> out;
    for (const auto& [id, record] : touches_) {
        out.push_back(record.touch);
        out.back().target = record.target.lock();
    }
    return out;
}

void Stage::advanceTime(float seconds) {
    time_ += seconds;
    juggler_.advanceTime(seconds);
    std::vector<DisplayObjectPtr> listeners;
    // Collected first: listeners may change the tree.
    std::vector<DisplayObjectPtr> stack{shared_from_this()};
    while (!stack.empty()) {
        DisplayObjectPtr o = std::move(stack.back());
        stack.pop_back();
        if (o->hasEventListener(Event::ENTER_FRAME))
            listeners.push_back(o);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
                stack.push_back(*it);
    }
    for (const auto& o : listeners) {
        EnterFrameEvent event(seconds);
        o->dispatchEvent(event);
    }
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
    support.flush();
    painter.flush();
}

}  // namespace scene
