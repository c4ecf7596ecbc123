#pragma once
// The farm world: the 150 × 150 tile records and walk grid, the gardens, the building counts and
// the building layer drawn in depth order. It sets buildings down, lifts and deletes them,
// restores the farm from a ground text, and runs the building check that finishes
// constructions and raises yields.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "farm/CartInfo.h"
#include "farm/GroundRecords.h"
#include "farm/GroundTileData.h"
#include "farm/IsometricTile.h"
#include "farm/SaveData.h"
#include "farm/display/Background.h"
#include "farm/display/CameraSprite.h"
#include "farm/display/TutorialArrow.h"
#include "farm/display/YieldNotification.h"
#include "farm/gameplay/BuildingsData.h"
#include "scene/DelayedCall.h"

namespace farm {

class Character;
class Gholam;

class Ground : public CameraSprite {
  public:
    static constexpr std::int32_t GRID = 150;
    static constexpr float BUILDING_CHECK_SECONDS = 5;
    static constexpr float CROP_CHECK_SECONDS = 1;
    // A worker tends a garden standing this far above the garden's anchor point.
    static constexpr float WORKER_ABOVE_GARDEN = 20;
    static constexpr float GROW_NOTIFICATION_RISE = 180;
    static constexpr float UNDER_CONSTRUCTION_ALPHA = 0.5f;
    static constexpr std::string_view FORBIDDEN_AREA_FILE = "forbidden_area.txt";
    static constexpr std::string_view INITIAL_FARM_FILE = "initial_farm.txt";

    Ground();
    // Children need an owned parent: build through `create`.
    static std::shared_ptr<Ground> create();
    ~Ground() override;

    static Ground& instance();
    static bool exists() { return instance_ != nullptr; }

    // First index the column, second the row.
    std::vector<std::vector<GroundTileData>> buildingsData;
    // 1: walkers may not enter the cell.
    std::vector<std::vector<std::uint8_t>> pathFindingData;
    std::array<std::int32_t, BuildingsData::TOTAL_NUM_BUILDINGS> buildingsCount{};
    // Indexed from 1; index 0 is never used.
    std::vector<CartInfo> cartsData;
    std::int32_t cartLastIndex = 1;
    // Everything that walks (the named characters and the workers): their cells are never free
    // for a building. The characters put themselves here.
    std::vector<std::shared_ptr<scene::DisplayObject>> walkers;
    // In the order hired.
    std::vector<std::shared_ptr<Gholam>> workers;
    // Sohrab, Bahador, Abbas, Jafar, Ladan, Laleh: made with the ground, hidden.
    std::vector<std::shared_ptr<Character>> namedCharacters;

    std::shared_ptr<Background> background;
    std::shared_ptr<scene::Sprite> wayPointsSprite;
    std::shared_ptr<scene::Sprite> buildingsSprite;

    std::int32_t selectedCartInstId = -1;
    std::shared_ptr<scene::DisplayObject> selectedCartImage;
    std::shared_ptr<scene::DisplayObject> selectedBuildingImage;
    std::int32_t editingBuildingInstId = -1;
    std::uint32_t editingBuildingState = GroundTileData::IN_PROGRESS;
    double editingBuildingTimestamp = 0;
    std::shared_ptr<YieldNotification> editingBuildingYeildNotification;
    Point workerHomePos;
    std::shared_ptr<TutorialArrow> workerHomeArrow;

    std::int32_t getBuildingCount(std::uint32_t typeId) const;
    bool isPositionFilled(double x, double y, std::int32_t a, std::int32_t b) override;
    void addBulding(const Building& request, bool editing = false) override;
    void deleteCurrentSelectedBuilding() override;
    // A building still lifted when the game left the edit (a quest's switch to normal play)
    // goes back where it stood, so that no save can drop it; runs every frame.
    void putBackLiftedBuilding();

    // Restores a ground text; a bad record is skipped and reported on standard error.
    void loadFromString(std::u16string_view text);
    void loadForbidenAreaFromString(std::u16string_view text);
    void LoadInitialState();
    // A free or paved cell well inside the boundary, as (column, row).
    Point getRandomTranversablePoint();
    // Hires one more worker: it appears on a random walkable cell and walks.
    void addWorker();
    // Puts the named characters on random walkable cells and starts their walks.
    void startCast();
    void sortBuildings();
    void addWayPoint(std::int32_t number, std::int32_t column, std::int32_t row);
    void removeAllWayPoints();

    // Finishes constructions whose time ran out and raises yields whose period passed.
    // A periodic run keeps the 5-second check going; a run-once run only checks.
    void checkBuildingProgress(bool runOnce = false);
    // Finishes the building the info sidebar showed, if it is still being built. True when it
    // did (only then is the rainbow owed).
    bool buildCurrentBuildingInstantly();
    void activeTut9();

    // Moves growing crops through their stages, sends them workers and ripens them. A
    // periodic run keeps the 1-second check going; a run-once run only checks.
    void checkCropsGroth(bool runOnce = false);
    // Plants the crop in the selected garden when the gold covers its price.
    void plantCrop(std::int32_t cropId);
    // Plants every empty garden until the gold runs out.
    void PlantAllGardens(std::int32_t cropId);
    void harvestAllGardens();
    // Give up the selected garden's growing crop, or ripen it now. True when they did
    // (only then is anything owed).
    bool cancelCurrentCrop();
    bool growCurrentCropInstantly();

    // Adds an object to the building layer, drawn by the depth it reports.
    void addToBuildingLayer(const std::shared_ptr<scene::DisplayObject>& object,
                            IsometricTile& tile);
    void removeFromBuildingLayer(const std::shared_ptr<scene::DisplayObject>& object);

    bool isForbidden(std::int32_t column, std::int32_t row) const;
    static bool insideGrid(std::int32_t column, std::int32_t row) {
        return column >= 0 && row >= 0 && column < GRID && row < GRID;
    }

  private:
    void build();
    void addBuildingFromSaveData(const GroundRecord& record);
    std::shared_ptr<scene::DisplayObject> createImage(std::int32_t typeId);
    void onBuildingTouch(scene::TouchEvent& event, scene::DisplayObject& image);
    void liftBuilding(scene::DisplayObject& image, std::int32_t column, std::int32_t row);
    void collectYield(GroundTileData& anchor);
    void addCast();
    void addWalker(const std::shared_ptr<Character>& walker);
    void checkGarden(CartInfo& cart, double now);
    void sendWorker(CartInfo& cart);
    void releaseWorker(CartInfo& cart);
    void showCrop(CartInfo& cart, const std::string& texture);
    void showRipe(CartInfo& cart);
    // A garden saved ripe shows its crop and notification, so a tap harvests it.
    void showRestoredRipeGardens();
    void harvestGarden(CartInfo& cart, std::int32_t column, std::int32_t row);
    void payHarvest(CartInfo& cart, std::int32_t column, std::int32_t row);
    CartInfo* selectedCart();
    // Frees a footprint; cells of the forbidden area become forbidden again.
    void freeCells(std::int32_t column, std::int32_t row, std::int32_t typeId);
    void restoreForbidden(std::int32_t column, std::int32_t row);
    void finishConstruction(GroundTileData& anchor, std::int32_t column, std::int32_t row,
                            double now);
    void placeYieldNotification(const std::shared_ptr<YieldNotification>& marker,
                                const scene::DisplayObject& image);
    std::int32_t depthOf(const scene::DisplayObject& object) const;

    static Ground* instance_;
    std::vector<bool> forbidden_;
    std::unordered_map<const scene::DisplayObject*, IsometricTile*> tiles_;
    std::vector<std::int32_t> depths_;
    scene::DelayedCallPtr buildingTimer_;
    scene::DelayedCallPtr cropTimer_;
    // A lifted building's cells are free: a save then would drop it.
    SaveData::Hold liftHold_;
};

}  // namespace farm
