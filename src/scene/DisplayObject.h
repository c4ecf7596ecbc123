#pragma once
// The base of everything in the display tree: a transform, opacity, visibility, touchability,
// bounds, coordinate conversions and a hit test that subclasses replace.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "scene/BlendMode.h"
#include "scene/EventDispatcher.h"
#include "scene/Matrix.h"
#include "scene/Rect.h"

namespace scene {

class DisplayObjectContainer;
class Stage;
class RenderSupport;
struct RenderState;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    ~DisplayObject() override;

    float x() const { return x_; }
    float y() const { return y_; }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float rotation() const { return rotation_; }
    float alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    bool touchable() const { return touchable_; }
    const std::string& name() const { return name_; }
    BlendMode blendMode() const { return blendMode_; }

    void setX(float v);
    void setY(float v);
    void setPosition(float x, float y);
    void setPivotX(float v);
    void setPivotY(float v);
    void setPivot(float x, float y);
    void setScaleX(float v);
    void setScaleY(float v);
    void setScale(float v);
    // Radians, clockwise on screen.
    void setRotation(float radians);
    // Clamped to 0..1.
    void setAlpha(float v);
    void setVisible(bool v);
    // An untouchable object and its whole subtree take no touches.
    void setTouchable(bool v);
    void setName(std::string name) { name_ = std::move(name); }
    void setBlendMode(BlendMode mode);

    // The size in the parent's coordinates; the setters change the scale to reach it.
    float width() const;
    float height() const;
    void setWidth(float w);
    void setHeight(float h);

    std::shared_ptr<DisplayObjectContainer> parent() const { return parent_.lock(); }
    // The tree's top object (the stage when on stage).
    DisplayObject* root();
    // The stage this object is on, or nullptr.
    Stage* stage();
    void removeFromParent();
    // Drops listeners and leaves the parent; containers dispose their children too.
    virtual void dispose();

    // Local to parent coordinates.
    const Matrix& transformationMatrix() const;
    // This object's coordinates to `targetSpace`'s (nullptr: the space above the tree's top).
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    // Bounds in `targetSpace` (nullptr: the space above the tree's top, i.e. the stage's).
    Rect getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The object hit at a point of this object's coordinates, or nullptr. Visibility and
    // touchability are checked by the caller; by default the local bounds are hit.
    virtual DisplayObject* hitTest(Point local);

    // Draws this object; `parentState` holds the parent's accumulated transform and alpha.
    virtual void render(RenderSupport& support, const RenderState& parentState) = 0;

    // Tells cached ancestors (flattened or masked sprites) that something inside changed. The
    // notice stops at an object already marked since the last cache was rebuilt: everything
    // above it has been told.
    void setRequiresRedraw();

  protected:
    DisplayObject() = default;
    // Bounds of the object's own content in its own coordinates.
    virtual Rect localBounds() const { return {}; }
    // Bounds after `toTarget` (this object's coordinates to the target space's).
    virtual Rect boundsIn(const Matrix& toTarget) const;
    // Receives the redraw notice of a descendant (or of a mask).
    virtual void childRequiresRedraw() {}
    // The transform, alpha and blend mode this object draws with under its parent's.
    RenderState stateUnder(const RenderState& parentState) const;
    // Called by a cache once rebuilt: every mark made before it is spent.
    static void cacheRebuilt();
    // Keeps this object on its stage's enter-frame list while it listens for enter-frame.
    void listenersChanged(std::string_view type) override;

    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<EventDispatcher> keepAlive() override;

  private:
    friend class DisplayObjectContainer;
    friend class Sprite;
    friend class Button;
    friend class Stage;
    void transformChanged();
    // Joins or leaves `stage`'s enter-frame list (nullptr: off stage) as the listeners ask.
    void refreshEnterFrame(Stage* stage);
    void leftEnterFrameList() { enterFrameStage_ = nullptr; }

    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    BlendMode blendMode_ = BlendMode::Auto;
    std::string name_;
    std::weak_ptr<DisplayObjectContainer> parent_;
    // Where redraw notices go when there is no parent: the sprite this object masks, the
    // button this object is the look of.
    std::weak_ptr<DisplayObject> redrawOwner_;
    mutable Matrix matrix_;
    mutable bool matrixValid_ = true;
    std::uint64_t redrawMark_ = 0;
    Stage* enterFrameStage_ = nullptr;  // the stage whose enter-frame list holds this object
    std::size_t enterFrameSlot_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace scene
