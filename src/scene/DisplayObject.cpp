/*
 * Turns position, pivot, scale and rotation into one cached matrix that bounds, hit tests and
 * rendering share. Setters that change the look ignore an equal value and otherwise end in
 * setRequiresRedraw, which climbs through parents, or the redraw owner at the top, until it meets
 * an object already marked in the current epoch. Conversions beyond the direct parent go through
 * the space above the tree. A change of listeners or of stage re-evaluates membership of the
 * stage's enter-frame list.
 */
#include "scene/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "scene/DisplayObjectContainer.h"
#include "scene/RenderSupport.h"
#include "scene/Stage.h"

namespace scene {

namespace {
// Advanced by every cache rebuild; a mark of an older count is spent.
std::uint64_t redrawEpoch = 1;
}  // namespace

// The stage's list is handed a plain reference, so the object must leave it before its memory
// goes.
DisplayObject::~DisplayObject() {
    if (enterFrameStage_)
        enterFrameStage_->forgetEnterFrame(*this);
}

// Raising the count outdates the marks of all objects at once, without a walk through the tree.
void DisplayObject::cacheRebuilt() {
    ++redrawEpoch;
}

void DisplayObject::listenersChanged(std::string_view type) {
    if (type.empty() || type == Event::ENTER_FRAME)
        refreshEnterFrame(stage());
}

void DisplayObject::refreshEnterFrame(Stage* stage) {
    // Wanted only while both a stage and a listener exist; comparing with the current stage makes
    // repeated calls harmless.
    Stage* wanted = stage && hasEventListener(Event::ENTER_FRAME) ? stage : nullptr;
    if (wanted == enterFrameStage_)
        return;
    if (enterFrameStage_)
        enterFrameStage_->forgetEnterFrame(*this);
    if (wanted)
        wanted->listenEnterFrame(*this);
}

RenderState DisplayObject::stateUnder(const RenderState& parentState) const {
    return {parentState.matrix * transformationMatrix(), parentState.alpha * alpha(),
            resolveBlend(blendMode(), parentState.blend)};
}

// The matrix is only flagged here and composed on the next read, so several setters in a row cost
// one composition.
void DisplayObject::transformChanged() {
    matrixValid_ = false;
    setRequiresRedraw();
}

void DisplayObject::setX(float v) {
    if (x_ == v)
        return;
    x_ = v;
    transformChanged();
}
void DisplayObject::setY(float v) {
    if (y_ == v)
        return;
    y_ = v;
    transformChanged();
}
void DisplayObject::setPosition(float x, float y) {
    if (x_ == x && y_ == y)
        return;
    x_ = x;
    y_ = y;
    transformChanged();
}
void DisplayObject::setPivotX(float v) {
    if (pivotX_ == v)
        return;
    pivotX_ = v;
    transformChanged();
}
void DisplayObject::setPivotY(float v) {
    if (pivotY_ == v)
        return;
    pivotY_ = v;
    transformChanged();
}
void DisplayObject::setPivot(float x, float y) {
    if (pivotX_ == x && pivotY_ == y)
        return;
    pivotX_ = x;
    pivotY_ = y;
    transformChanged();
}
void DisplayObject::setScaleX(float v) {
    if (scaleX_ == v)
        return;
    scaleX_ = v;
    transformChanged();
}
void DisplayObject::setScaleY(float v) {
    if (scaleY_ == v)
        return;
    scaleY_ = v;
    transformChanged();
}
void DisplayObject::setScale(float v) {
    if (scaleX_ == v && scaleY_ == v)
        return;
    scaleX_ = scaleY_ = v;
    transformChanged();
}
void DisplayObject::setRotation(float radians) {
    if (rotation_ == radians)
        return;
    rotation_ = radians;
    transformChanged();
}

void DisplayObject::setAlpha(float v) {
    // Clamped before the comparison, so 1.5 on an opaque object counts as no change.
    v = std::clamp(v, 0.0f, 1.0f);
    if (alpha_ == v)
        return;
    alpha_ = v;
    setRequiresRedraw();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v)
        return;
    visible_ = v;
    setRequiresRedraw();
}

void DisplayObject::setTouchable(bool v) {
    touchable_ = v;
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (blendMode_ == mode)
        return;
    blendMode_ = mode;
    setRequiresRedraw();
}

float DisplayObject::width() const {
    return getBounds(parent().get()).width;
}
float DisplayObject::height() const {
    return getBounds(parent().get()).height;
}

// The bounds in the parent's space scale linearly with the scale only when unrotated; for a
// rotated object this matches the usual behaviour of scaling by the ratio of the sizes.
void DisplayObject::setWidth(float w) {
    // With scaleX 2 and a present width of 200, asking for 50 gives 2 * 50 / 200 = 0.5.
    const float actual = getBounds(parent().get()).width;
    if (actual != 0) {
        setScaleX(scaleX_ * w / actual);
    } else {
        // A width of 0, as after scaleX 0, leaves no ratio to scale by, so the unscaled content is
        // measured: 50 asked of 100 gives 0.5. Content without width falls back to scale 1.
        const Rect local = boundsIn(Matrix{});
        setScaleX(local.width != 0 ? w / local.width : 1);
    }
}

void DisplayObject::setHeight(float h) {
    const float actual = getBounds(parent().get()).height;
    if (actual != 0) {
        setScaleY(scaleY_ * h / actual);
    } else {
        const Rect local = boundsIn(Matrix{});
        setScaleY(local.height != 0 ? h / local.height : 1);
    }
}

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (auto p = top->parent_.lock())
        top = p.get();
    return top;
}

Stage* DisplayObject::stage() {
    return dynamic_cast<Stage*>(root());
}

void DisplayObject::removeFromParent() {
    if (auto p = parent_.lock())
        p->removeChild(shared_from_this());
}

// Listeners go first, so the object's own listeners do not hear the removal that follows; those of
// its ancestors still can.
void DisplayObject::dispose() {
    removeEventListeners();
    if (parent_.lock())
        removeFromParent();
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (!matrixValid_) {
        matrix_ = Matrix::compose(x_, y_, pivotX_, pivotY_, scaleX_, scaleY_, rotation_);
        matrixValid_ = true;
    }
    return matrix_;
}

namespace {
// Through every ancestor's transform, the top object's included: the space above the tree.
Matrix toTreeSpace(const DisplayObject* object) {
    Matrix m;
    // Each ancestor's matrix is multiplied on the left, so the object's own transform applies
    // first and the top's last.
    for (; object; object = object->parent().get())
        m = object->transformationMatrix() * m;
    return m;
}
}  // namespace

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this)
        return {};
    if (targetSpace == parent_.lock().get() && targetSpace)
        return transformationMatrix();
    const Matrix up = toTreeSpace(this);
    if (!targetSpace)
        return up;
    // Up to the top, then down into the target. Both paths contain the transforms of shared
    // ancestors, which cancel out; the target's path must be invertible for the result to mean
    // anything.
    return toTreeSpace(targetSpace).inverted() * up;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsIn(transformationMatrixTo(targetSpace));
}

Rect DisplayObject::boundsIn(const Matrix& toTarget) const {
    return localBounds().transformed(toTarget);
}

Point DisplayObject::localToGlobal(Point local) const {
    return transformationMatrixTo(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().apply(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::setRequiresRedraw() {
    if (redrawMark_ == redrawEpoch)
        return;
    // Marked before the climb, so a second change before the next cache rebuild returns at once.
    // The parent's hook is called even if the parent is already marked; its own setRequiresRedraw
    // then ends the climb.
    redrawMark_ = redrawEpoch;
    if (auto p = parent_.lock()) {
        p->childRequiresRedraw();
        p->setRequiresRedraw();
    } else if (auto owner = redrawOwner_.lock()) {
        owner->childRequiresRedraw();
        owner->setRequiresRedraw();
    }
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_.lock().get();
}

// Yields null instead of throwing when no shared pointer owns the object, as during construction
// or destruction.
std::shared_ptr<EventDispatcher> DisplayObject::keepAlive() {
    return weak_from_this().lock();
}

}  // namespace scene
