/*
 * Moves and scales the world under the player's fingers and runs the preview of a building being
 * placed or edited. Touches on the world pan, pinch or, as a tap, bring the preview to a cell.
 * GameStateHolder's state and selected type drive the rest: the frame handler adds or removes the
 * preview to match them and rechecks its cells. That check leaves its verdict in the preview's
 * tint, which the accept button reads before handing a request to the subclass's addBulding.
 */
#include "farm/display/CameraSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Assets.h"
#include "farm/Consts.h"
#include "farm/FarmGame.h"
#include "farm/Sounds.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {

namespace {

using scene::TouchPhase;

double distance(scene::Point a, scene::Point b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

bool isPlacing(std::uint32_t state) {
    return state == GameState::PlacingBuilding || state == GameState::EditBuilding;
}

// Whole cell counts of a type's footprint.
std::pair<std::int32_t, std::int32_t> footprint(std::int32_t typeId) {
    const Point size = BuildingsData::getBuildingSize(typeId);
    return {static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y)};
}

}  // namespace

CameraSprite::CameraSprite()
    : buildingTobuild(scene::Image::create(Assets::getTexture("building_garden_txt"))),
      buildTools(BuildToolBox::create()),
      tutorialArrow(TutorialArrow::create(true)) {
    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
    addEventListener(scene::Event::ADDED_TO_STAGE, [this](scene::Event&) { onFirstShown(); });
    addEventListener(scene::Event::ENTER_FRAME, [this](scene::Event&) { onFrame(); });
    buildingTobuild->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [this](scene::TouchEvent& event) { onPreviewTouch(event); });
    buildingTobuild->addEventListener(scene::Event::ADDED, [this](scene::Event& event) {
        if (event.target() == buildingTobuild.get())
            onPreviewAdded();
    });
    // The listener holds the button as a raw pointer: a shared_ptr captured in a listener on the
    // button itself would keep the button alive for good.
    const auto onTap = [this](const std::shared_ptr<scene::Image>& button,
                              void (CameraSprite::*act)()) {
        button->addEventListener<scene::TouchEvent>(
            scene::Event::TOUCH, [this, button = button.get(), act](scene::TouchEvent& event) {
                if (event.getTouch(button, TouchPhase::Ended))
                    (this->*act)();
            });
    };
    onTap(buildTools->acceptButton, &CameraSprite::onAccept);
    onTap(buildTools->flipButton, &CameraSprite::onFlip);
    onTap(buildTools->cancelButton, &CameraSprite::onCancel);

    // The type must be chosen before setImagePivot, which looks up the pivot through
    // selectedBuildingID.
    GameStateHolder::selectedBuildingID = static_cast<std::int32_t>(BuildingsData::GARDEN);
    setImagePivot(*buildingTobuild);
    buildingTobuild->setAlpha(PREVIEW_ALPHA);
}

// Cell points lie in rows 16 apart and 64 apart within a row, with odd rows shifted by 32. The row
// is rounded first because it decides which columns exist: (100, 40) gives row 3, which is odd, so
// the result is (96, 48). The test is != 0 because fmod of a negative odd row is -1.
Point CameraSprite::snapToGrid(Point point) {
    const double k = std::floor(point.y / 16 + 0.5);
    const bool odd = std::fmod(k, 2) != 0;
    const double x =
        odd ? std::floor((point.x - 32) / 64 + 0.5) * 64 + 32 : std::floor(point.x / 64 + 0.5) * 64;
    return {x, 16 * k};
}

void CameraSprite::setImagePivot(scene::DisplayObject& object) {
    const std::int32_t id = GameStateHolder::selectedBuildingID;
    const Point pivot =
        BuildingsData::getPivot(id, Assets::imageSize(BuildingsData::getBuildingTextureName(id)));
    object.setPivot(static_cast<float>(pivot.x), static_cast<float>(pivot.y));
}

// Undoes the sprite's transform, in which a world point lands at position + (point - pivot) *
// zoom. At zoom 0.5 with position and pivot 0, parent x 480 is world x 960.
Point CameraSprite::worldUnder(double parentX, double parentY) const {
    const double s = zoom();
    return {(parentX - x()) / s + pivotX(), (parentY - y()) / s + pivotY()};
}

// The min pair keeps the world's left and top edges from coming inside the view, the max pair its
// right and bottom edges. At zoom 0.5, pivot 0 and a boundary 3000 wide, x stays between -540 and
// 0. The max pair comes last, so it wins when the ground is smaller than the view.
void CameraSprite::applyBounds() {
    const double s = zoom();
    const Point bound = GameStateHolder::getGroundBoundry();
    double vx = x(), vy = y();
    vx = std::min(vx, pivotX() * s);
    vy = std::min(vy, pivotY() * s);
    vx = std::max(vx, pivotX() * s + 960 - bound.x * s);
    vy = std::max(vy, pivotY() * s + FarmGame::maxY - bound.y * s);
    setPosition(static_cast<float>(vx), static_cast<float>(vy));
}

void CameraSprite::onFirstShown() {
    // ADDED_TO_STAGE comes again if the sprite is put back on the stage; the flag keeps the
    // current zoom then.
    if (shown_)
        return;
    shown_ = true;
    const scene::Rect content = getBounds(this);
    // At the smallest zoom the content still fills 960 by 640: content of 2000 by 1280 gives 0.48
    // and 0.5, so minZoom becomes 0.5.
    minZoom = std::max({0.4, 960.0 / content.width, 640.0 / content.height});
    setScale(static_cast<float>(defaultZoom));
    applyBounds();
}

void CameraSprite::onTouch(scene::TouchEvent& event) {
    const auto& touches = event.touches();
    if (touches.empty())
        return;
    const scene::Touch& first = touches.front();
    // The preview and the tools have their own listeners, so their touches must not pan the world
    // too. After BeginEditObject one event is dropped whatever it hits, so it cannot shift the
    // building just picked up.
    if (first.isTouching(buildingTobuild.get()) || first.isTouching(buildTools.get()) ||
        firstTouchAfterBeginEdit) {
        firstTouchAfterBeginEdit = false;
        return;
    }
    const scene::Point at = first.getLocation(this);
    pixel = snapToGrid({at.x, at.y});

    const auto moving = event.getTouches(this, TouchPhase::Moved);
    if (moving.size() == 1) {
        // The move is measured in the parent's space, since the sprite's own space shifts with
        // each pan.
        const auto* parentSpace = parent().get();
        const scene::Point now = moving.front()->getLocation(parentSpace);
        const scene::Point before = moving.front()->getPreviousLocation(parentSpace);
        if (distance(now, before) < DRAG_DISTANCE)
            return;
        sweeping = true;
        setPosition(x() + (now.x - before.x), y() + (now.y - before.y));
        applyBounds();
    } else if (moving.size() >= 2) {
        pinch(*moving[0], *moving[1]);
        return;
    }

    if (!event.getTouch(this, TouchPhase::Ended))
        return;
    // The end of a drag is not a tap, so it only clears the flag.
    if (sweeping) {
        sweeping = false;
        return;
    }
    selectionOutline->hide();
    const std::uint32_t state = GameStateHolder::currentGameState;
    if (state == GameState::SelectCrop || state == GameState::ShowInfo) {
        WorldCallbacks::call(WorldCallbacks::exitCropsSidebar);
        WorldCallbacks::call(WorldCallbacks::exitInfoSidebar);
        GameStateHolder::currentGameState = GameState::GameScreenNormal;
    } else if (isPlacing(state) && !selectedIsBridge()) {
        buildingTobuild->setPosition(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
        previewCheck();
    }
}

void CameraSprite::pinch(const scene::Touch& first, const scene::Touch& second) {
    const auto* parentSpace = parent().get();
    const scene::Point a = first.getLocation(this), b = second.getLocation(this);
    const Point middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    const double s = zoom();
    const double before =
        distance(first.getPreviousLocation(parentSpace), second.getPreviousLocation(parentSpace));
    // Two fingers that started on one point give no ratio.
    if (before <= 0)
        return;
    // Fingers going from 200 to 250 apart give 1.25, which takes a zoom of 0.6 to 0.75.
    const double ratio =
        distance(first.getLocation(parentSpace), second.getLocation(parentSpace)) / before;
    // Moves the pivot to the point between the fingers and shifts the position to match, so the
    // picture does not jump and the scaling leaves that point in place. With position and pivot 0,
    // zoom 0.5 and a middle at 400, the position becomes 200, where that point already was.
    setPosition(static_cast<float>(x() - (pivotX() - middle.x) * s),
                static_cast<float>(y() - (pivotY() - middle.y) * s));
    setPivot(static_cast<float>(middle.x), static_cast<float>(middle.y));
    setScale(static_cast<float>(std::clamp(s * ratio, minZoom, MAX_ZOOM)));
    // The inverse scale keeps the tools the same size on screen at any zoom. It comes before
    // placeTools, which centres them by their width.
    buildTools->setScale(static_cast<float>(1 / zoom()));
    placeTools();
    applyBounds();
}

void CameraSprite::onFrame() {
    if (!isPlacing(GameStateHolder::currentGameState)) {
        removePreview();
        return;
    }
    previewCheck();
    const std::string texture =
        BuildingsData::getBuildingTextureName(GameStateHolder::selectedBuildingID);
    if (buildingTobuild->parent().get() != this || buildingTobuild->texture()->name() != texture)
        showPreview();
}

void CameraSprite::showPreview() {
    buildingTobuild->setTexture(Assets::getTexture(
        BuildingsData::getBuildingTextureName(GameStateHolder::selectedBuildingID)));
    buildingTobuild->readjustSize();
    setImagePivot(*buildingTobuild);
    // BeginEditObject may have hidden this button during an earlier edit.
    if (GameStateHolder::currentGameState == GameState::PlacingBuilding)
        buildTools->showDeleteButton();
    addChild(buildingTobuild);
    addChild(buildTools);
}

void CameraSprite::removePreview() {
    buildingTobuild->removeFromParent();
    buildTools->removeFromParent();
}

bool CameraSprite::selectedIsBridge() const {
    return BuildingsData::getId(GameStateHolder::selectedBuildingID) == "bridge";
}

void CameraSprite::onPreviewAdded() {
    // While editing, the preview keeps the position BeginEditObject gave it. A new bridge goes to
    // its fixed cell and the view jumps to the bottom right limit of applyBounds; other new
    // buildings start at the cell nearest the middle of the view.
    if (GameStateHolder::currentGameState != GameState::EditBuilding) {
        if (selectedIsBridge()) {
            const Point cell = Utils::gridToPixel(BRIDGE_COLUMN, BRIDGE_ROW);
            buildingTobuild->setPosition(static_cast<float>(cell.x), static_cast<float>(cell.y));
            const double s = zoom();
            const Point bound = GameStateHolder::getGroundBoundry();
            setPosition(static_cast<float>(pivotX() * s + 960 - bound.x * s),
                        static_cast<float>(pivotY() * s + FarmGame::maxY - bound.y * s));
        } else {
            const Point centre = snapToGrid(worldUnder(480, FarmGame::maxY / 2));
            buildingTobuild->setPosition(static_cast<float>(centre.x),
                                         static_cast<float>(centre.y));
        }
    }
    previewCheck();
}

void CameraSprite::onPreviewTouch(scene::TouchEvent& event) {
    if (selectedIsBridge())
        return;
    const auto moving = event.getTouches(this, TouchPhase::Moved);
    if (moving.size() != 1)
        return;
    const scene::Point at = event.touches().front().getLocation(this);
    const Point cell = snapToGrid({at.x, at.y});
    buildingTobuild->setPosition(static_cast<float>(cell.x), static_cast<float>(cell.y));
    previewCheck();
}

void CameraSprite::previewCheck() {
    const std::uint32_t state = GameStateHolder::currentGameState;
    if (!isPlacing(state) && state != GameState::EditMode)
        return;
    // The cells tested are the cells a placement marks, which take the unswapped size whether
    // the building is mirrored or not.
    const auto [sx, sy] = footprint(GameStateHolder::selectedBuildingID);
    const bool taken = isPositionFilled(buildingTobuild->x(), buildingTobuild->y(), sx, sy);
    const bool offGround = buildingTobuild->y() >= static_cast<float>(Consts::GROUND_HEIGHT) - 100;
    // The tint is the result of the check and not only a look: onAccept refuses on this exact
    // colour.
    buildingTobuild->setColor(taken || offGround ? TAKEN_TINT : 0xFFFFFF);
    buildingTobuild->setAlpha(PREVIEW_ALPHA);

    placeTools();
    const Point a = worldUnder(0, 0), b = worldUnder(960, FarmGame::maxY);
    const double toolsW = buildTools->width(), toolsH = buildTools->height();
    // Holds the tools inside the visible part of the world. The inner max keeps the upper limit
    // from falling below the lower one, which std::clamp does not allow, when the tools are larger
    // than the view.
    buildTools->setX(
        static_cast<float>(std::clamp<double>(buildTools->x(), a.x, std::max(a.x, b.x - toolsW))));
    buildTools->setY(
        static_cast<float>(std::clamp<double>(buildTools->y(), a.y, std::max(a.y, b.y - toolsH))));
}

void CameraSprite::placeTools() {
    // Starts from the unmirrored picture's left edge and adds half the difference of the widths: x
    // 500, pivot 64, a picture 128 wide and tools 200 wide give 400.
    buildTools->setX(buildingTobuild->x() - buildingTobuild->pivotX() +
                     buildingTobuild->width() / 2 - buildTools->width() / 2);
    buildTools->setY(buildingTobuild->y() + 5);
}

void CameraSprite::onAccept() {
    Sounds::playEffect(Sounds::PLACE_BUILDING);
    if (buildingTobuild->color() == TAKEN_TINT)
        return;
    Building request;
    request.typeId = static_cast<std::uint32_t>(GameStateHolder::selectedBuildingID);
    request.posX = static_cast<std::int32_t>(buildingTobuild->x());
    request.posY = static_cast<std::int32_t>(buildingTobuild->y());
    request.flip = buildingTobuild->scaleX() == -1;
    // The state moves on first, so addBulding runs in EditMode and no longer in EditBuilding.
    if (GameStateHolder::currentGameState == GameState::EditBuilding) {
        GameStateHolder::currentGameState = GameState::EditMode;
        addBulding(request, true);
        return;
    }
    // A second touch before the next check must place nothing.
    buildingTobuild->setColor(TAKEN_TINT);
    addBulding(request, false);
    if (FarmGame::tutorialStage == 3)
        TutorialcartPos = {buildingTobuild->x(), buildingTobuild->y()};
}

void CameraSprite::onFlip() {
    if (selectedIsBridge())
        return;
    Sounds::playEffect(Sounds::FLIP);
    buildingTobuild->setScaleX(-buildingTobuild->scaleX());
}

void CameraSprite::onCancel() {
    if (FarmGame::tutorialStage == 3)
        return;
    Sounds::playEffect(Sounds::BACK);
    // The edit stays open while the delete dialog is asked for; deleteCurrentSelectedBuilding and
    // cancelBuildingDeletion both end it.
    if (GameStateHolder::currentGameState == GameState::EditBuilding) {
        WorldCallbacks::call(WorldCallbacks::showDeleteDialog);
        return;
    }
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    removePreview();
}

// The selected type is set first because the pivot depends on it. The state must be EditBuilding
// before addChild, or onPreviewAdded would move the building to the middle of the view.
void CameraSprite::BeginEditObject(std::uint32_t typeId, double x, double y, bool mirrored) {
    GameStateHolder::selectedBuildingID = static_cast<std::int32_t>(typeId);
    firstTouchAfterBeginEdit = true;
    GameStateHolder::currentGameState = GameState::EditBuilding;
    buildingTobuild->setTexture(Assets::getTexture(
        BuildingsData::getBuildingTextureName(static_cast<std::int32_t>(typeId))));
    buildingTobuild->readjustSize();
    setImagePivot(*buildingTobuild);
    buildingTobuild->setScaleX(mirrored ? -1 : 1);
    buildingTobuild->setPosition(static_cast<float>(x), static_cast<float>(y));
    previewCheck();
    addChild(buildingTobuild);
    addChild(buildTools);
    if (BuildingsData::isRemovable(static_cast<std::int32_t>(typeId)))
        buildTools->showDeleteButton();
    else
        buildTools->hideDeleteButton();
    placeTools();
}

void CameraSprite::deleteCurrentSelectedBuilding() {
    GameStateHolder::currentGameState = GameState::EditMode;
    removePreview();
    GameStateHolder::addXP(0);
}

// Sets the building down where editingBuildingImage stands, not where the preview was dragged, but
// with the preview's present flip.
void CameraSprite::cancelBuildingDeletion() {
    if (!editingBuildingImage || GameStateHolder::currentGameState != GameState::EditBuilding)
        return;
    Building request;
    request.typeId = static_cast<std::uint32_t>(GameStateHolder::selectedBuildingID);
    request.posX = static_cast<std::int32_t>(editingBuildingImage->x());
    request.posY = static_cast<std::int32_t>(editingBuildingImage->y());
    request.flip = buildingTobuild->scaleX() == -1;
    GameStateHolder::currentGameState = GameState::EditMode;
    addBulding(request, true);
}

void CameraSprite::activateTut3() {
    // A quarter turn makes the left-facing arrow point down at the building from above, and its
    // bob run vertically.
    tutorialArrow->setRotation(static_cast<float>(-std::numbers::pi / 2));
    tutorialArrow->setPosition(static_cast<float>(TutorialcartPos.x - 20),
                               static_cast<float>(TutorialcartPos.y - 75));
    addChild(tutorialArrow);
}

void CameraSprite::deactivateTut3() {
    tutorialArrow->removeFromParent();
}

}  // namespace farm
