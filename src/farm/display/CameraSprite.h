#pragma once
// The world container the player drags and pinches, kept inside the ground's boundary. It tells
// drags from taps and owns the placement preview with its build tools; setting a building down
// is the ground's.

#include <cstdint>
#include <memory>

#include "farm/Building.h"
#include "farm/Point.h"
#include "farm/display/SelectionOutline.h"
#include "farm/display/TutorialArrow.h"
#include "farm/hud/BuildToolBox.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TouchEvent.h"

namespace farm {

class CameraSprite : public scene::Sprite {
  public:
    static constexpr double defaultZoom = 0.755;
    // A one-finger move shorter than this between two touch events is no drag.
    static constexpr double DRAG_DISTANCE = 3.2;
    static constexpr double MAX_ZOOM = 1;
    static constexpr float PREVIEW_ALPHA = 0.5f;
    static constexpr std::uint32_t TAKEN_TINT = 0xFF0000;
    static constexpr std::int32_t BRIDGE_COLUMN = 84, BRIDGE_ROW = 77;

    CameraSprite();

    // The nearest cell point.
    static Point snapToGrid(Point point);

    // Anchors `object` with the pivot of the type in `selectedBuildingID`.
    void setImagePivot(scene::DisplayObject& object);
    void BeginEditObject(std::uint32_t typeId, double x, double y, bool mirrored);
    virtual void deleteCurrentSelectedBuilding();
    void cancelBuildingDeletion();
    void activateTut3();
    void deactivateTut3();

    // Keeps the view inside the current ground boundary.
    void applyBounds();
    double zoom() const { return scaleX(); }
    // The world point under a point of the parent (the root's 960 × maxY units).
    Point worldUnder(double parentX, double parentY) const;

    bool sweeping = false;
    double minZoom = 0.4;
    bool firstTouchAfterBeginEdit = false;
    std::shared_ptr<scene::DisplayObject> editingBuildingImage;
    std::shared_ptr<SelectionOutline> selectionOutline;
    std::shared_ptr<scene::Image> buildingTobuild;
    std::shared_ptr<BuildToolBox> buildTools;
    Point pixel;
    Point TutorialcartPos;
    std::shared_ptr<TutorialArrow> tutorialArrow;

  protected:
    // The ground's placement test and setting down.
    virtual bool isPositionFilled(double x, double y, std::int32_t a, std::int32_t b) = 0;
    virtual void addBulding(const Building& request, bool editing) = 0;

  private:
    void onTouch(scene::TouchEvent& event);
    void pinch(const scene::Touch& first, const scene::Touch& second);
    void onFirstShown();
    void onFrame();
    void onPreviewAdded();
    void onPreviewTouch(scene::TouchEvent& event);
    void onAccept();
    void onFlip();
    void onCancel();
    void previewCheck();
    // Under the preview, at the tools' present scale.
    void placeTools();
    void showPreview();
    void removePreview();
    bool selectedIsBridge() const;

    bool shown_ = false;
};

}  // namespace farm
