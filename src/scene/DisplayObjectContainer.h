#pragma once
// A display object with ordered children; the last child is drawn on top and hit first.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "scene/DisplayObject.h"

namespace scene {

class DisplayObjectContainer : public DisplayObject {
  public:
    using Comparator = std::function<bool(const DisplayObject&, const DisplayObject&)>;

    // A child that has a parent leaves it first. Throws std::invalid_argument for a null
    // child, the container itself or one of its ancestors; std::out_of_range for a bad index.
    // A subtree that joins or leaves the stage hears added-to-stage or removed-from-stage, and
    // its enter-frame listeners join or leave the stage's list.
    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, std::size_t index);
    // Does nothing when `child` is not a child. The child lives on while someone holds it.
    void removeChild(const DisplayObjectPtr& child, bool dispose = false);
    DisplayObjectPtr removeChildAt(std::size_t index, bool dispose = false);
    void removeChildren(bool dispose = false);
    const DisplayObjectPtr& getChildAt(std::size_t index) const;
    // nullptr when no child has that name.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // -1 when `child` is not a child.
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObjectPtr& child, std::size_t index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(std::size_t a, std::size_t b);
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;
    std::size_t numChildren() const { return children_.size(); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Stable; linear on a nearly sorted container (the per-frame depth sort).
    void sortChildren(const Comparator& less);

    void dispose() override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, const RenderState& parentState) override;

  protected:
    Rect boundsIn(const Matrix& toTarget) const override;
    DisplayObjectContainer() = default;
    // Draws the children with this container's own state already applied.
    void renderChildren(RenderSupport& support, const RenderState& ownState);
    // The topmost touchable child hit at `local`.
    DisplayObject* hitTestChildren(Point local);

  private:
    void childAdded(const DisplayObjectPtr& child);
    static void refreshEnterFrameOfSubtree(DisplayObject& object, Stage* stage);
    void childRemoving(const DisplayObjectPtr& child);

    std::vector<DisplayObjectPtr> children_;
};

}  // namespace scene
