/*
 * Keeps the farm's grid and the building images standing on it in step. A building covers a
 * rectangle of cells that ends at its anchor, the cell with the highest column and row; the anchor
 * alone carries `origin`, the build state, the start time and the image. Buildings come in from
 * saved text or from a purchase, a timed sweep moves them from construction to finished to yield,
 * and touches collect, harvest or lift them. A lifted building leaves the grid while its details
 * wait in the `editingBuilding...` fields and saving is held, until it is set down or deleted. The
 * cell grid, the walk grid, the image layer, the depth table and the building counts must change
 * together.
 */
#include "farm/Ground.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

#include "Assets.h"
#include "farm/Consts.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/Sounds.h"
#include "farm/TextNumber.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/characters/Character.h"
#include "farm/characters/CharactersData.h"
#include "farm/display/AnimatedProp.h"
#include "farm/display/GoldNotification.h"
#include "farm/display/PixelPerfectTouchImage.h"
#include "farm/display/WayPoint.h"
#include "farm/display/XpNotification.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HudCallbacks.h"
#include "platform/Services.h"

namespace farm {

// Set by the constructor and cleared by the destructor, so a new ground can be made once the old
// one is gone.
Ground* Ground::instance_ = nullptr;

namespace {

// Cast to signed because cells hold signed type ids, with -1 for a free cell. Tests of the form
// `typeId > FORBIDDEN` therefore pick out real buildings, leaving out free and forbidden cells
// alike.
constexpr std::int32_t FORBIDDEN = static_cast<std::int32_t>(BuildingsData::FORBIDEN_AREA);
constexpr std::int32_t GARDEN = static_cast<std::int32_t>(BuildingsData::GARDEN);
constexpr double NOTIFICATION_RISE = 150;
// Used when a building takes no time to build: its price and its XP then appear together, so one
// moves 35 to the right and the other 35 to the left.
constexpr double NOTIFICATION_SIDE = 35;

// Milliseconds, the unit of every `startTime` set here; build and yield durations are in seconds,
// so the sweep divides by 1000.
double now() {
    return platform::services().clock->nowMs();
}

struct Cell {
    std::int32_t column, row;
};
// The cast cuts a fraction toward zero and nothing here checks the range, so callers test
// `insideGrid` before they index with the result.
Cell cellAt(double x, double y) {
    const Point cell = Utils::pixelToGrid(x, y);
    return {static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y)};
}

// Columns first, rows second, for the unflipped building. Footprint loops use this order whatever
// the flip.
std::pair<std::int32_t, std::int32_t> sizeOf(std::int32_t typeId) {
    const Point size = BuildingsData::getBuildingSize(typeId);
    return {static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y)};
}

bool hasFragment(const std::string& key, std::string_view fragment) {
    return key.find(fragment) != std::string::npos;
}

// Walkers may not enter the cells of a type they cannot cross, nor forbidden ones.
std::uint8_t walkValue(std::int32_t typeId) {
    // 1 blocks a cell and 0 leaves it open, the same values `freeCells` and `addWayPoint` work
    // with.
    return typeId == FORBIDDEN || !BuildingsData::isTraversal(typeId) ? 1 : 0;
}

// Must run once per completed house: on loading for one saved as finished or yielding, otherwise
// from `finishConstruction`. The first two tests accept longer keys that contain the fragment,
// while the dorm must match exactly. "worker_rainbow_house" does not contain "worker_house", so it
// is not counted twice.
void countHousing(const std::string& key) {
    if (hasFragment(key, "worker_house"))
        GameStateHolder::addWorkerHouse();
    if (hasFragment(key, "worker_rainbow_house"))
        GameStateHolder::addWorkerRainbowHouse();
    if (key == "worker_dorm")
        GameStateHolder::addWorkerDorm();
}

// The two kinds of building image; looked up once per placement, never per sort.
IsometricTile& tileOf(scene::DisplayObject& image) {
    if (auto* picture = dynamic_cast<PixelPerfectTouchImage*>(&image))
        return *picture;
    // The reference cast throws `std::bad_cast` for an image of any other kind, so a new kind of
    // building image needs its own branch here.
    return dynamic_cast<AnimatedProp&>(image);
}

}  // namespace

// `cartsData` starts with one placeholder, so the first garden's cart lands at index 1 and an
// `instId` of 0 means no cart. Both grids are indexed column first, then row.
Ground::Ground()
    : buildingsData(GRID, std::vector<GroundTileData>(GRID)),
      pathFindingData(GRID, std::vector<std::uint8_t>(GRID, 0)),
      cartsData(1),
      background(Background::create()),
      wayPointsSprite(scene::Sprite::create()),
      buildingsSprite(scene::Sprite::create()),
      workerHomeArrow(TutorialArrow::create(true)),
      forbidden_(static_cast<std::size_t>(GRID) * GRID, false) {
    if (instance_ != nullptr)
        throw GameError("only one Ground may exist");
    instance_ = this;
}

// Building is a second step because `shared_from_this` does not work inside a constructor; the
// object must already be owned by a `shared_ptr` when children and listeners are attached.
std::shared_ptr<Ground> Ground::create() {
    auto ground = std::make_shared<Ground>();
    ground->build();
    return ground;
}

void Ground::build() {
    addChild(background);
    selectionOutline = SelectionOutline::create(1, 1);
    selectionOutline->hide();
    selectionOutline->setTouchable(false);
    addChild(selectionOutline);
    addChild(wayPointsSprite);
    addChild(buildingsSprite);
    addCast();
    // A character first seen in a conversation walks on the farm from then on.
    HudCallbacks::showCharacter = [](std::uint32_t character) {
        if (character == CharactersData::GHOLAM)
            return;
        if (Character* figure = CharactersData::getCharacterInstance(character))
            figure->setVisible(true);
    };
    // Looks the ground up at call time instead of capturing `this`, so the callback does nothing
    // once there is no farm.
    HudCallbacks::cancelCurrentCrop = [] {
        if (Ground* ground = FarmGame::ground())
            ground->cancelCurrentCrop();
    };
    // This one does capture `this`, which is why the destructor has to clear it. Ids outside the
    // table count as 0.
    BuildingsData::buildingCount = [this](std::int32_t id) {
        return id >= 0 && id < BuildingsData::TOTAL_NUM_BUILDINGS
                   ? buildingsCount[static_cast<std::size_t>(id)]
                   : 0;
    };
    loadForbidenAreaFromString(Assets::levelText(FORBIDDEN_AREA_FILE));
    checkCropsGroth();
    // Called without `runOnce`, so it also starts the repeating timer; later calls with `true`
    // just sweep.
    checkBuildingProgress();
    addEventListener(scene::Event::ENTER_FRAME, [this](scene::Event&) {
        // Putting the building back comes before sorting, so it is in its right depth order within
        // the same frame.
        putBackLiftedBuilding();
        sortBuildings();
    });
}

Ground::~Ground() {
    // The building timer's call captures `this`, and the juggler belongs to the stage, not to the
    // ground: left running, it would call into a destroyed object.
    for (const auto& timer : {buildingTimer_, cropTimer_})
        if (timer)
            timer->cancel();
    if (instance_ == this) {
        instance_ = nullptr;
        BuildingsData::buildingCount = nullptr;
    }
}

Ground& Ground::instance() {
    if (instance_ == nullptr)
        throw GameError("the ground has not been built");
    return *instance_;
}

// The parameter is unsigned, so a negative id wraps to a huge number and falls out of range,
// giving 0.
std::int32_t Ground::getBuildingCount(std::uint32_t typeId) const {
    return typeId < buildingsCount.size() ? buildingsCount[typeId] : 0;
}

// Reads the lasting record of the forbidden area, not the cell's present type, which a building
// such as the bridge may have replaced. The flat index is column * GRID + row.
bool Ground::isForbidden(std::int32_t column, std::int32_t row) const {
    return insideGrid(column, row) &&
           forbidden_[static_cast<std::size_t>(column) * GRID + static_cast<std::size_t>(row)];
}

// Tells whether a footprint of `a` columns and `b` rows anchored at the given pixel is blocked.
// The loops run backwards from the anchor: at cell (10, 10) a 2 by 3 building covers columns 9 to
// 10 and rows 8 to 10. Which rules apply depends on `selectedBuildingID`, so that must name the
// building being placed before the call.
bool Ground::isPositionFilled(double x, double y, std::int32_t a, std::int32_t b) {
    const auto [c, r] = cellAt(x, y);
    const std::int32_t selected = GameStateHolder::selectedBuildingID;
    // The bridge has a single permitted anchor cell, and its answer is settled here without
    // reaching the general rules, which would reject the forbidden cells below it.
    if (BuildingsData::getId(selected) == "bridge") {
        if (c != BRIDGE_COLUMN || r != BRIDGE_ROW)
            return true;
        // Only a building blocks it: the water under it is forbidden by nature.
        for (std::int32_t i = c - a + 1; i <= c; ++i)
            for (std::int32_t j = r - b + 1; j <= r; ++j)
                if (!insideGrid(i, j) || buildingsData[i][j].typeId > FORBIDDEN)
                    return true;
        return false;
    }
    // Applies until a bridge is finished, which raises the level to 1. A forbidden cell on this
    // diagonal blocks the spot even when the footprint itself is free.
    if (GameStateHolder::groundBoundrylevel == 0) {
        // The anchor and the nine cells to its left on the same screen row.
        for (std::int32_t i = 0; i <= 9; ++i) {
            if (c + i < GRID && r - i > 0 && insideGrid(c + i, r - i) &&
                buildingsData[c + i][r - i].typeId == FORBIDDEN)
                return true;
        }
    }
    for (std::int32_t i = c - a + 1; i <= c; ++i) {
        for (std::int32_t j = r - b + 1; j <= r; ++j) {
            // A footprint reaching past the grid would be set down outside it.
            if (!insideGrid(i, j) || buildingsData[i][j].typeId != -1)
                return true;
        }
    }
    // A walker standing inside the footprint also blocks it, since the cells may become impassable
    // under its feet.
    for (const auto& walker : walkers) {
        const auto [wc, wr] = cellAt(walker->x(), walker->y());
        if (wc >= c - a + 1 && wc <= c && wr >= r - b + 1 && wr <= r)
            return true;
    }
    return false;
}

std::shared_ptr<scene::DisplayObject> Ground::createImage(std::int32_t typeId) {
    std::shared_ptr<scene::DisplayObject> image;
    if (BuildingsData::isAnimated(typeId)) {
        image = AnimatedProp::create(typeId);
        // `putBackLiftedBuilding` reads the type id back from the image's name.
        image->setName(std::to_string(typeId));
    } else {
        auto picture = PixelPerfectTouchImage::create(
            Assets::getTexture(BuildingsData::getBuildingTextureName(typeId)));
        picture->setTypeId(typeId);
        image = picture;
    }
    // The listener is stored on the image itself, so it captures a raw pointer: a `shared_ptr`
    // there would make the image own itself and never be freed.
    scene::DisplayObject* raw = image.get();
    image->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH,
        [this, raw](scene::TouchEvent& event) { onBuildingTouch(event, *raw); });
    return image;
}

// `tiles_` is keyed by raw address, so an image has to enter and leave it together with the layer.
// A stale entry could give a later object at the same address the wrong depth.
void Ground::addToBuildingLayer(const std::shared_ptr<scene::DisplayObject>& object,
                                IsometricTile& tile) {
    tiles_[object.get()] = &tile;
    buildingsSprite->addChild(object);
}

void Ground::removeFromBuildingLayer(const std::shared_ptr<scene::DisplayObject>& object) {
    tiles_.erase(object.get());
    buildingsSprite->removeChild(object);
}

// Sets a building down, either newly bought or, with `editing`, one that `liftBuilding` took up.
// It checks that the footprint is inside the grid but not that the cells are free, so the caller
// must have settled that. A purchase pays, starts construction and may finish at once; an edit
// restores the saved state and costs nothing.
void Ground::addBulding(const Building& request, bool editing) {
    const auto typeId = static_cast<std::int32_t>(request.typeId);
    const auto [c, r] = cellAt(request.posX, request.posY);
    const auto [sx, sy] = sizeOf(typeId);
    // Testing the two opposite corners is enough, because the footprint is a rectangle.
    if (!insideGrid(c, r) || !insideGrid(c - sx + 1, r - sy + 1))
        throw GameError("a building's footprint must lie inside the grid");
    const bool garden = typeId == GARDEN;
    // Ends when the building stands again: the save asked for meanwhile then holds it.
    const SaveData::Hold lifted = editing ? std::move(liftHold_) : SaveData::Hold();
    // A moved garden keeps its cart's index, so its crop stays with it. A new one takes
    // `cartLastIndex`, the slot its cart is pushed into further down; index and vector must grow
    // together.
    const std::int32_t instId = garden ? (editing ? editingBuildingInstId : cartLastIndex)
                                       : static_cast<std::int32_t>(request.instId);
    for (std::int32_t i = c - sx + 1; i <= c; ++i) {
        for (std::int32_t j = r - sy + 1; j <= r; ++j) {
            GroundTileData& cell = buildingsData[i][j];
            pathFindingData[i][j] = walkValue(typeId);
            cell.flip = request.flip;
            cell.typeId = typeId;
            cell.origin = false;
            cell.instId = instId;
        }
    }
    GroundTileData& anchor = buildingsData[c][r];
    anchor.origin = true;
    // Balances the decrement in `liftBuilding` when editing, so a move leaves the count unchanged.
    ++buildingsCount[static_cast<std::size_t>(typeId)];

    std::shared_ptr<scene::DisplayObject> image;
    if (editing) {
        // These values were copied by `liftBuilding` before it cleared the cells, so moving a
        // building does not restart its construction or its yield period.
        anchor.startTime = editingBuildingTimestamp;
        anchor.state = editingBuildingState;
        anchor.yieldNotification = editingBuildingYeildNotification;
        if (anchor.yieldNotification)
            addChild(anchor.yieldNotification);
        image = editingBuildingImage;
        image->setVisible(true);
        image->setName(std::to_string(typeId));
    } else {
        anchor.startTime = now();
        anchor.state = GroundTileData::IN_PROGRESS;
        anchor.yieldNotification.reset();
        const double cost = BuildingsData::getBuildingCost(typeId);
        // With no build time the XP note appears in this same call, so the price steps aside. For
        // a building at x 400 the price goes to 435 and the XP to 365.
        const double priceX = BuildingsData::getBuildingBuildTime(typeId) == 0
                                  ? request.posX + NOTIFICATION_SIDE
                                  : request.posX;
        auto price = GoldNotification::create(static_cast<std::int32_t>(-cost));
        price->setPosition(static_cast<float>(priceX),
                           static_cast<float>(request.posY - NOTIFICATION_RISE));
        addChild(price);
        price->start();
        GameStateHolder::spendGold(static_cast<std::int32_t>(cost));
        GameStateHolder::spendRainbow(
            static_cast<std::int32_t>(BuildingsData::getBuildingRainbow(typeId)));
        image = createImage(typeId);
        image->setAlpha(UNDER_CONSTRUCTION_ALPHA);
        if (garden) {
            CartInfo cart;
            cart.state = CartInfo::EMPTY;
            cart.cartImage = std::dynamic_pointer_cast<scene::Image>(image);
            cartsData.push_back(std::move(cart));
            ++cartLastIndex;
        }
    }
    anchor.buildingImage = image;
    GameStateHolder::selectedBuildingID = typeId;
    setImagePivot(*image);
    GameStateHolder::addXP(0);

    image->setPosition(static_cast<float>(request.posX), static_cast<float>(request.posY));
    image->setScaleX(request.flip ? -1 : 1);
    IsometricTile& tile = tileOf(*image);
    // A lifted image is still in the layer, merely hidden. Taking it out and adding it again
    // avoids a double entry and also serves a new image, which is not there yet.
    tiles_.erase(image.get());
    buildingsSprite->removeChild(image);
    addToBuildingLayer(image, tile);

    // Lets a building with a build time of 0 finish now instead of waiting for the next timed
    // sweep. The anchor's image and position must be set by this point, as the sweep uses them.
    if (!editing)
        checkBuildingProgress(true);
    tile.setDepth(IsometricTile::buildingDepth(typeId, request.posY));
    sortBuildings();

    if (!editing) {
        // A limited building or one that costs rainbow ends the placing; for others the game state
        // stays as it was.
        if (BuildingsData::isLimited(typeId) || BuildingsData::getBuildingRainbow(typeId) > 0)
            GameStateHolder::currentGameState = GameState::GameScreenNormal;
        return;
    }
    if (BuildingsData::getBuildingRainbow(typeId) > 0) {
        GameStateHolder::currentGameState = GameState::GameScreenNormal;
        return;
    }
    // The marker came back with its old position, so it has to follow the image to the new place.
    if (anchor.yieldNotification)
        placeYieldNotification(anchor.yieldNotification, *image);
}

// Centres the marker on the image's width and puts it one image height above the image's y. With x
// 500, pivot 40 and width 120 it lands at x 520.
void Ground::placeYieldNotification(const std::shared_ptr<YieldNotification>& marker,
                                    const scene::DisplayObject& image) {
    marker->setPosition(image.x() - image.pivotX() + image.width() / 2, image.y() - image.height());
}

// The cells were freed and the count lowered when the building was lifted, so what remains is to
// drop the image and the marker. The hold on saving ends last, when nothing of the building is
// left.
void Ground::deleteCurrentSelectedBuilding() {
    CameraSprite::deleteCurrentSelectedBuilding();
    // The lifted image stays hidden for good: it goes with its clip, replay and notification.
    if (editingBuildingImage) {
        removeFromBuildingLayer(editingBuildingImage);
        editingBuildingImage->dispose();
        editingBuildingImage.reset();
    }
    if (editingBuildingYeildNotification) {
        editingBuildingYeildNotification->removeFromParent();
        editingBuildingYeildNotification->dispose();
        editingBuildingYeildNotification.reset();
    }
    liftHold_.end();
}

// Runs each frame and catches an edit that ended without the building being set down: the image is
// still hidden although the state is no longer EditBuilding. The building returns to the image's
// own position, which is where it stood when lifted. `addBulding` makes the image visible, so the
// next frame does nothing.
void Ground::putBackLiftedBuilding() {
    if (!editingBuildingImage || editingBuildingImage->visible() ||
        GameStateHolder::currentGameState == GameState::EditBuilding)
        return;
    Building request;
    // The name must hold the type id in digits; `std::stoi` throws on anything else.
    request.typeId = static_cast<std::uint32_t>(std::stoi(editingBuildingImage->name()));
    request.posX = static_cast<std::int32_t>(editingBuildingImage->x());
    request.posY = static_cast<std::int32_t>(editingBuildingImage->y());
    // The flip is kept in the sign of the horizontal scale, since the cells that recorded it have
    // been cleared.
    request.flip = editingBuildingImage->scaleX() < 0;
    // The flow that ended the edit chose the state; setting the building down must keep it.
    const std::uint32_t state = GameStateHolder::currentGameState;
    buildingTobuild->removeFromParent();
    buildTools->removeFromParent();
    addBulding(request, true);
    GameStateHolder::currentGameState = state;
}

// Expects column and row numbers, each closed by a semicolon. "3;4;5;" yields the pair (3, 4) and
// drops the unpaired 5; digits after the last semicolon are ignored. Pairs outside the grid are
// skipped.
void Ground::loadForbidenAreaFromString(std::u16string_view text) {
    std::size_t start = 0;
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u';')
            continue;
        numbers.push_back(
            static_cast<std::int32_t>(TextNumber::parse(text.substr(start, i - start))));
        start = i + 1;
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        if (!insideGrid(numbers[i], numbers[i + 1]))
            continue;
        // Remembered apart from the cell, so `freeCells` can bring the ban back after a building
        // on top of it is taken away.
        forbidden_[static_cast<std::size_t>(numbers[i]) * GRID +
                   static_cast<std::size_t>(numbers[i + 1])] = true;
        restoreForbidden(numbers[i], numbers[i + 1]);
    }
}

// Goes through the loading path so the cell and the walk grid are set alike. As a side effect
// `selectedBuildingID` becomes FORBIDDEN, so code that needs a selection must set it afterwards.
void Ground::restoreForbidden(std::int32_t column, std::int32_t row) {
    GroundRecord record;
    record.column = column;
    record.row = row;
    record.typeId = FORBIDDEN;
    record.state = GroundTileData::FINISHED;
    addBuildingFromSaveData(record);
}

// Places the saved buildings on the ground. Faulty or overlapping records are reported and
// skipped, so one bad entry does not lose the rest. The grid itself is not cleared here; the
// forbidden cells set by `build` are still in place.
void Ground::loadFromString(std::u16string_view text) {
    const GroundText ground = GroundText::parse(text);
    for (const std::string& problem : ground.problems)
        std::cerr << "ground text: " << problem << " (skipped)\n";
    if (!Consts::SHOW_FORBIDEN_AREA) {
        // Empties the layer of images but keeps the walkers: their depth entries survive the purge
        // and they are added again below.
        buildingsSprite->removeChildren();
        std::erase_if(tiles_, [this](const auto& entry) {
            return std::none_of(walkers.begin(), walkers.end(),
                                [&](const auto& w) { return w.get() == entry.first; });
        });
        for (const auto& walker : walkers)
            if (auto it = tiles_.find(walker.get()); it != tiles_.end())
                buildingsSprite->addChild(walker);
    }
    setPosition(static_cast<float>(ground.x), static_cast<float>(ground.y));
    setPivot(static_cast<float>(ground.pivotX), static_cast<float>(ground.pivotY));
    applyBounds();
    for (const GroundRecord& record : ground.records) {
        const auto [sx, sy] = sizeOf(record.typeId);
        bool overlaps = false;
        // The first record to claim a cell wins. Forbidden cells do not count as taken, since the
        // bridge stands on them. Cells are indexed without a range check, so the parsed records
        // must have footprints inside the grid.
        for (std::int32_t i = record.column - sx + 1; i <= record.column && !overlaps; ++i)
            for (std::int32_t j = record.row - sy + 1; j <= record.row && !overlaps; ++j)
                overlaps = buildingsData[i][j].typeId > FORBIDDEN;
        if (overlaps) {
            std::cerr << "ground text: record at " << record.column << ", " << record.row
                      << " overlaps another building (skipped)\n";
            continue;
        }
        addBuildingFromSaveData(record);
    }
    // One sort after the loop serves all the records. The sweeps that follow then bring crops and
    // buildings up to the present time.
    sortBuildings();
    showRestoredRipeGardens();
    checkCropsGroth(true);
    checkBuildingProgress(true);
}

// Puts one record into the grid without charging for it or showing a price. The caller must have
// checked the footprint and sorts the layer afterwards.
void Ground::addBuildingFromSaveData(const GroundRecord& record) {
    const std::int32_t typeId = record.typeId;
    GameStateHolder::selectedBuildingID = typeId;
    const auto [sx, sy] = sizeOf(typeId);
    const bool garden = typeId == GARDEN;
    const std::int32_t c = record.column, r = record.row;
    for (std::int32_t i = c - sx + 1; i <= c; ++i) {
        for (std::int32_t j = r - sy + 1; j <= r; ++j) {
            GroundTileData& cell = buildingsData[i][j];
            pathFindingData[i][j] = walkValue(typeId);
            cell.flip = record.flip;
            cell.typeId = typeId;
            cell.tag = record.tag;
            cell.origin = false;
            // Read before the increment below, so the cells point at the slot the cart is about to
            // fill.
            if (garden)
                cell.instId = cartLastIndex;
        }
    }
    GroundTileData& anchor = buildingsData[c][r];
    anchor.origin = true;
    anchor.startTime = record.startTime;
    anchor.state = record.state;
    // A forbidden cell normally ends here: it has no image and is not counted as a building.
    if (typeId == FORBIDDEN && !Consts::SHOW_FORBIDEN_AREA)
        return;

    auto image = createImage(typeId);
    setImagePivot(*image);
    if (garden) {
        CartInfo cart;
        cart.state = record.cartState;
        cart.cropId = record.cropId;
        cart.plantTime = record.plantTime;
        cart.cartImage = std::dynamic_pointer_cast<scene::Image>(image);
        cartsData.push_back(std::move(cart));
        ++cartLastIndex;
    }
    anchor.buildingImage = image;
    if (record.state == GroundTileData::IN_PROGRESS)
        image->setAlpha(UNDER_CONSTRUCTION_ALPHA);
    ++buildingsCount[static_cast<std::size_t>(typeId)];
    // A house still under construction is left out, because `finishConstruction` will count it
    // later.
    if (record.state == GroundTileData::FINISHED || record.state == GroundTileData::YIELD)
        countHousing(BuildingsData::getId(typeId));
    const Point at = Utils::gridToPixel(c, r);
    image->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    image->setScaleX(record.flip ? -1 : 1);
    IsometricTile& tile = tileOf(*image);
    tile.setDepth(IsometricTile::buildingDepth(typeId, at.y));
    addToBuildingLayer(image, tile);
}

void Ground::LoadInitialState() {
    loadFromString(Assets::levelText(INITIAL_FARM_FILE));
    // Moves the view 200 further left than the position given in the text, after the bounds were
    // applied.
    setX(x() - 200);
}

// Returns a grid cell, not a pixel position. The first choice is a free or pavement cell whose
// pixel position lies well inside the part of the ground opened so far.
Point Ground::getRandomTranversablePoint() {
    const Point bound = GameStateHolder::getGroundBoundry();
    std::vector<Point> cells;
    for (std::int32_t c = 0; c < GRID; ++c) {
        for (std::int32_t r = 0; r < GRID; ++r) {
            const std::int32_t type = buildingsData[c][r].typeId;
            if (type != -1 && !hasFragment(BuildingsData::getId(type), "pavement"))
                continue;
            const Point p = Utils::gridToPixel(c, r);
            if (p.x > 200 && p.x < bound.x - 500 && p.y > 200 && p.y < bound.y)
                cells.push_back({static_cast<double>(c), static_cast<double>(r)});
        }
    }
    // Callers expect a cell: with none to choose, any free cell, else the ground's centre.
    if (cells.empty()) {
        for (std::int32_t c = 0; c < GRID; ++c)
            for (std::int32_t r = 0; r < GRID; ++r)
                if (buildingsData[c][r].typeId == -1)
                    cells.push_back({static_cast<double>(c), static_cast<double>(r)});
    }
    if (cells.empty())
        return Utils::pixelToGrid(Consts::GROUND_WIDTH / 2.0, Consts::GROUND_HEIGHT / 2.0);
    // Scales a random fraction to an index: with 4 cells, 0.6 gives 2.4 and so cell 2. The
    // `std::min` covers a result of exactly 1, which would point past the end. The list cannot be
    // empty here, or `size() - 1` would wrap.
    const auto index = static_cast<std::size_t>(platform::services().random->next() *
                                                static_cast<double>(cells.size()));
    return cells[std::min(index, cells.size() - 1)];
}

// An object without an entry in `tiles_` is ordered by its y, cut to a whole number.
std::int32_t Ground::depthOf(const scene::DisplayObject& object) const {
    if (const auto it = tiles_.find(&object); it != tiles_.end())
        return it->second->depth();
    return static_cast<std::int32_t>(object.y());
}

// Called on each frame, so it first compares depths in a buffer kept between calls and returns
// when the order already holds, as it does while nothing moves.
void Ground::sortBuildings() {
    const auto& children = buildingsSprite->children();
    depths_.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        depths_[i] = depthOf(*children[i]);
    if (std::is_sorted(depths_.begin(), depths_.end()))
        return;
    // Stable: equal depths keep their present order.
    buildingsSprite->sortChildren(
        [this](const scene::DisplayObject& a, const scene::DisplayObject& b) {
            return depthOf(a) < depthOf(b);
        });
}

void Ground::addWayPoint(std::int32_t number, std::int32_t column, std::int32_t row) {
    auto marker = WayPoint::create(number);
    const Point at = Utils::gridToPixel(column, row);
    marker->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    // A faded marker shows a way point on a cell that walkers cannot enter.
    if (insideGrid(column, row) && pathFindingData[column][row] == 1)
        marker->setAlpha(0.3f);
    wayPointsSprite->addChild(marker);
}

void Ground::removeAllWayPoints() {
    wayPointsSprite->removeChildren(true);
}

// Sweeps the anchors and moves each by at most one step: construction to finished, or finished to
// yield. Without `runOnce` it also starts the timer, once; the timer's own calls find it set and
// just sweep.
void Ground::checkBuildingProgress(bool runOnce) {
    if (!runOnce && !buildingTimer_) {
        buildingTimer_ = FarmGame::juggler().delayedCall([this] { checkBuildingProgress(); },
                                                         BUILDING_CHECK_SECONDS);
        buildingTimer_->setRepeatCount(0);
    }
    const double time = now();
    for (std::int32_t c = 0; c < GRID; ++c) {
        for (std::int32_t r = 0; r < GRID; ++r) {
            GroundTileData& anchor = buildingsData[c][r];
            if (!anchor.origin || anchor.typeId == FORBIDDEN)
                continue;
            // Seconds since the present state began: a start of 10,000 and a clock of 70,000 give
            // 60.
            const double elapsed = (time - anchor.startTime) / 1000;
            if (anchor.state == GroundTileData::FINISHED) {
                // XP decides the marker when a building yields both XP and gold; `collectYield`
                // still pays both. A building that yields neither stays finished.
                const bool xp = BuildingsData::getBuildingXpYieldAmount(anchor.typeId) != 0;
                if (!xp && BuildingsData::getBuildingGoldYieldAmount(anchor.typeId) == 0)
                    continue;
                if (elapsed < BuildingsData::getBuildingXpYieldDuration(anchor.typeId))
                    continue;
                anchor.state = GroundTileData::YIELD;
                anchor.yieldNotification = YieldNotification::create(xp);
                if (anchor.buildingImage)
                    placeYieldNotification(anchor.yieldNotification, *anchor.buildingImage);
                addChild(anchor.yieldNotification);
            } else if (anchor.state == GroundTileData::IN_PROGRESS &&
                       elapsed >= BuildingsData::getBuildingBuildTime(anchor.typeId)) {
                finishConstruction(anchor, c, r, time);
            }
        }
    }
}

// Completes a building and starts its first yield period from `time`, not from the moment the
// build time ran out. One that became due while the game was closed therefore starts yielding from
// the sweep that notices it.
void Ground::finishConstruction(GroundTileData& anchor, std::int32_t column, std::int32_t row,
                                double time) {
    const std::int32_t typeId = anchor.typeId;
    anchor.state = GroundTileData::FINISHED;
    anchor.startTime = time;
    if (anchor.buildingImage)
        anchor.buildingImage->setAlpha(1);
    const auto xp = static_cast<std::int32_t>(BuildingsData::getBuildingXP(typeId));
    GameStateHolder::addXP(xp);
    const Point at = Utils::gridToPixel(column, row);
    const double x =
        BuildingsData::getBuildingBuildTime(typeId) == 0 ? at.x - NOTIFICATION_SIDE : at.x;
    auto gain = XpNotification::create(xp);
    gain->setPosition(static_cast<float>(x), static_cast<float>(at.y - NOTIFICATION_RISE));
    addChild(gain);
    gain->start();
    const std::string key = BuildingsData::getId(typeId);
    countHousing(key);
    WorldCallbacks::call(WorldCallbacks::buildingBuilt, typeId);
    // Opens the ground beyond the bridge. The level is raised from 0 alone, so a higher one is
    // never lowered.
    if (hasFragment(key, "bridge") && GameStateHolder::groundBoundrylevel == 0)
        GameStateHolder::groundBoundrylevel = 1;
    GameStateHolder::addXP(0);
}

// Takes the marker away, starts the next yield period and pays out. The anchor must have an image,
// since the notes rise from its position; a missing marker is allowed.
void Ground::collectYield(GroundTileData& anchor) {
    Sounds::playEffect(Sounds::YIELD);
    if (anchor.yieldNotification) {
        anchor.yieldNotification->removeFromParent();
        anchor.yieldNotification->dispose();
        anchor.yieldNotification.reset();
    }
    anchor.state = GroundTileData::FINISHED;
    anchor.startTime = now();
    const auto& image = *anchor.buildingImage;
    const float x = image.x(), y = image.y() - static_cast<float>(NOTIFICATION_RISE);
    const std::int32_t gold = BuildingsData::getBuildingGoldYieldAmount(anchor.typeId);
    const std::int32_t xp = BuildingsData::getBuildingXpYieldAmount(anchor.typeId);
    if (gold > 0) {
        auto gain = GoldNotification::create(gold);
        gain->setPosition(x, y);
        addChild(gain);
        gain->start();
        GameStateHolder::adddGold(gold);
    }
    if (xp > 0) {
        auto gain = XpNotification::create(xp);
        gain->setPosition(x, y);
        addChild(gain);
        gain->start();
        GameStateHolder::addXP(xp);
    }
}

// Completes the selected building if it is still under construction, and returns false with
// nothing changed otherwise.
bool Ground::buildCurrentBuildingInstantly() {
    if (!selectedBuildingImage)
        return false;
    const auto [c, r] = cellAt(selectedBuildingImage->x(), selectedBuildingImage->y());
    if (!insideGrid(c, r))
        return false;
    GroundTileData& anchor = buildingsData[c][r];
    if (!anchor.origin || anchor.state != GroundTileData::IN_PROGRESS)
        return false;
    // With a start of 0 the elapsed time becomes the whole clock reading, which exceeds the build
    // time, so the ordinary sweep finishes the building with its usual rewards.
    anchor.startTime = 0;
    GameStateHolder::addXP(0);
    checkBuildingProgress(true);
    return true;
}

// Turns the arrow a quarter and places it 200 above `workerHomePos`. It goes away when a growing
// garden is touched at tutorial stage 9.
void Ground::activeTut9() {
    workerHomeArrow->setRotation(static_cast<float>(-std::numbers::pi / 2));
    workerHomeArrow->setPosition(static_cast<float>(workerHomePos.x) - workerHomeArrow->width() / 2,
                                 static_cast<float>(workerHomePos.y - 200));
    addChild(workerHomeArrow);
}

// Clears a footprint and reopens it to walkers. The size comes from `typeId`, which the caller
// must pass by value because the anchor's own copy is wiped here. Outside the forbidden area a
// cell keeps its tag, which belongs to the place and not to the building.
void Ground::freeCells(std::int32_t column, std::int32_t row, std::int32_t typeId) {
    const auto [sx, sy] = sizeOf(typeId);
    for (std::int32_t i = column - sx + 1; i <= column; ++i) {
        for (std::int32_t j = row - sy + 1; j <= row; ++j) {
            if (!insideGrid(i, j))
                continue;
            GroundTileData& cell = buildingsData[i][j];
            std::u16string tag = std::move(cell.tag);
            cell = GroundTileData();
            cell.tag = std::move(tag);
            pathFindingData[i][j] = 0;
            if (isForbidden(i, j))
                restoreForbidden(i, j);
        }
    }
}

// Takes a building off the grid for moving. `anchor` refers to a cell that `freeCells` resets, so
// whatever is needed later is copied first. Saving is held before the cells are cleared, or a save
// made during the move would lack the building.
void Ground::liftBuilding(scene::DisplayObject& image, std::int32_t column, std::int32_t row) {
    GroundTileData& anchor = buildingsData[column][row];
    const std::int32_t typeId = anchor.typeId;
    editingBuildingInstId = anchor.instId;
    editingBuildingState = anchor.state;
    editingBuildingTimestamp = anchor.startTime;
    editingBuildingYeildNotification = anchor.yieldNotification;
    if (editingBuildingYeildNotification)
        editingBuildingYeildNotification->removeFromParent();
    image.setVisible(false);
    liftHold_ = SaveData::holdSaves();
    editingBuildingImage = image.shared_from_this();
    const bool flip = anchor.flip;
    freeCells(column, row, typeId);
    BeginEditObject(static_cast<std::uint32_t>(typeId), image.x(), image.y(), flip);
    --buildingsCount[static_cast<std::size_t>(typeId)];
}

// Handles the end of a touch on a building image. It finds the building through the image's
// position, so an image must stand exactly at its anchor cell.
void Ground::onBuildingTouch(scene::TouchEvent& event, scene::DisplayObject& image) {
    if (!event.getTouch(&image, scene::TouchPhase::Ended))
        return;
    // The touch that ends a sweep is used up here and does not also act on the building beneath
    // it.
    if (sweeping) {
        sweeping = false;
        return;
    }
    selectedBuildingImage = image.shared_from_this();
    const auto [c, r] = cellAt(image.x(), image.y());
    if (!insideGrid(c, r) || !buildingsData[c][r].origin)
        return;
    GroundTileData& anchor = buildingsData[c][r];
    const std::int32_t typeId = anchor.typeId;
    const auto [sx, sy] = sizeOf(typeId);
    // A flipped building is mirrored on screen, so its columns and rows change places in the
    // outline.
    if (anchor.flip)
        selectionOutline->construct(sy, sx);
    else
        selectionOutline->construct(sx, sy);
    selectionOutline->setPosition(image.x(), image.y());
    selectionOutline->show();

    // A reference, so the assignments below change the game's state directly.
    std::uint32_t& state = GameStateHolder::currentGameState;
    if (state == GameState::EditMode) {
        // A garden with a crop in it, growing or ripe, cannot be lifted.
        const bool busyGarden =
            typeId == GARDEN && anchor.instId > 0 &&
            static_cast<std::size_t>(anchor.instId) < cartsData.size() &&
            cartsData[static_cast<std::size_t>(anchor.instId)].state != CartInfo::EMPTY;
        if (busyGarden) {
            event.stopPropagation();
            return;
        }
        liftBuilding(image, c, r);
        return;
    }
    // An open info panel is closed and the same touch carries on, so one tap moves from one
    // building to the next.
    if (state == GameState::ShowInfo) {
        WorldCallbacks::call(WorldCallbacks::exitInfoSidebar);
        state = GameState::GameScreenNormal;
    }
    if (state == GameState::GameScreenNormal || state == GameState::SelectCrop) {
        WorldCallbacks::call(WorldCallbacks::exitCropsSidebar);
        const std::string key = BuildingsData::getId(typeId);
        if (typeId == GARDEN && anchor.instId > 0 &&
            static_cast<std::size_t>(anchor.instId) < cartsData.size()) {
            CartInfo& cart = cartsData[static_cast<std::size_t>(anchor.instId)];
            selectedCartInstId = anchor.instId;
            // The picture outranks the stored state: a garden that shows the bare garden texture
            // is treated as empty.
            if (cart.cartImage &&
                cart.cartImage->texture()->name() == BuildingsData::getBuildingTextureName(GARDEN))
                cart.state = CartInfo::EMPTY;
            if (cart.state == CartInfo::GROWING) {
                GameStateHolder::selectedCropID = static_cast<std::int32_t>(cart.cropId);
                GameStateHolder::currentTimestamp = cart.plantTime;
                WorldCallbacks::call(WorldCallbacks::showInfoSidebar, true);
                state = GameState::ShowInfo;
                // The tutorial moves on when the player opens a growing garden; the arrow from
                // `activeTut9` has then done its job.
                if (FarmGame::tutorialStage == 9) {
                    workerHomeArrow->removeFromParent();
                    FarmGame::tutorialStage = 10;
                    WorldCallbacks::call(WorldCallbacks::activateTut10);
                }
            } else if (cart.state == CartInfo::FINISHED) {
                harvestGarden(cart, c, r);
            } else if (cart.state == CartInfo::EMPTY) {
                if (FarmGame::tutorialStage == 3) {
                    FarmGame::tutorialStage = 4;
                    deactivateTut3();
                }
                WorldCallbacks::call(WorldCallbacks::showCropsSidebar, false);
                state = GameState::SelectCrop;
                // Remembers which garden the crop chosen in the sidebar is meant for.
                selectedCartImage = image.shared_from_this();
            }
        }
        if (key == "shovel")
            harvestAllGardens();
        if (key == "pickaxe") {
            state = GameState::SelectCrop;
            WorldCallbacks::call(WorldCallbacks::showCropsSidebar, true);
        }
        // A finished building without a yield matches neither branch, so touching it just shows
        // the outline and closes open panels.
        if (anchor.state == GroundTileData::YIELD) {
            collectYield(anchor);
        } else if (anchor.state == GroundTileData::IN_PROGRESS) {
            GameStateHolder::selectedBuildingID = typeId;
            GameStateHolder::currentTimestamp = anchor.startTime;
            WorldCallbacks::call(WorldCallbacks::showInfoSidebar, false);
            state = GameState::ShowInfo;
        }
    }
    event.stopPropagation();
}

}  // namespace farm
