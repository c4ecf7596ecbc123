// The ground's gardens: planting, the crop check that grows and ripens crops and sends them
// workers, the harvest, cancelling and instant growth.
#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/Sounds.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/characters/Gholam.h"
#include "farm/display/GoldNotification.h"
#include "farm/display/XpNotification.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/GrowNotification.h"
#include "farm/hud/HUD.h"
#include "platform/Services.h"
#include "scene/Guarded.h"

namespace farm {

namespace {

constexpr std::int32_t GARDEN = static_cast<std::int32_t>(BuildingsData::GARDEN);
constexpr std::string_view SEED_TEXTURE = "building_garden_seed_txt";
// Stage pictures 0 to 2 are the growing and ripe ones; this crop has a fourth, shown in place of
// the common seed picture.
constexpr std::int32_t PAPITAL_SEED_STAGE = 3;
constexpr float AMOUNT_RISE = 150;
constexpr float AMOUNT_SIDE = 35;
constexpr std::int32_t HARVEST_TUTORIAL_STAGE = 5;
constexpr std::int32_t RAINBOW_TUTORIAL_STAGE = 8;

double now() {
    return platform::services().clock->nowMs();
}

std::string plainGarden() {
    return BuildingsData::getBuildingTextureName(GARDEN);
}

bool showsPlainGarden(const CartInfo& cart) {
    return cart.cartImage && cart.cartImage->texture()->name() == plainGarden();
}

// The amount may be negative, as when planting shows its price. The notice is a child of the
// ground itself, not of the building layer, so it isn't sorted by depth.
template <class Notification>
void showAmount(Ground& ground, std::int32_t amount, float x, float y) {
    auto notice = Notification::create(amount);
    notice->setPosition(x, y);
    ground.addChild(notice);
    notice->start();
}

// The garden whose anchor record this is, if it is one.
CartInfo* gardenOf(const GroundTileData& anchor, std::vector<CartInfo>& carts) {
    // Only the anchor cell of a footprint passes, so a walk over the whole grid meets each garden
    // once. Index 0 of the carts is never used, hence the lower bound of 1.
    if (!anchor.origin || anchor.typeId != GARDEN || anchor.instId < 1 ||
        static_cast<std::size_t>(anchor.instId) >= carts.size())
        return nullptr;
    return &carts[static_cast<std::size_t>(anchor.instId)];
}

void setHudTouchable(bool touchable) {
    if (HUD::exists())
        HUD::instance()->setTouchable(touchable);
}

}  // namespace

CartInfo* Ground::selectedCart() {
    // An id of -1 means nothing is selected and gives null. The pointer leads into cartsData, so
    // it must not be kept while that vector may grow.
    if (selectedCartInstId < 1 || static_cast<std::size_t>(selectedCartInstId) >= cartsData.size())
        return nullptr;
    return &cartsData[static_cast<std::size_t>(selectedCartInstId)];
}

void Ground::checkCropsGroth(bool runOnce) {
    // The timer is made on the first periodic run only. Its own calls are periodic too, but find
    // it already set and add no second one; the repeat count of 0 keeps it running.
    if (!runOnce && !cropTimer_) {
        cropTimer_ =
            FarmGame::juggler().delayedCall([this] { checkCropsGroth(); }, CROP_CHECK_SECONDS);
        cropTimer_->setRepeatCount(0);
    }
    // The clock is read once, so one run judges all gardens by the same moment.
    const double time = now();
    // A garden with a damaged record (a crop id the catalogue lacks) is reported and left as
    // it is; the gardens after it still grow.
    for (std::size_t i = 1; i < cartsData.size(); ++i)
        scene::invokeGuarded([&] { checkGarden(cartsData[i], time); });
}

void Ground::checkGarden(CartInfo& cart, double time) {
    if (cart.state != CartInfo::GROWING)
        return;
    const auto crop = static_cast<std::int32_t>(cart.cropId);
    const double total = CropsData::getCropGrothTime(crop);
    // Times are in milliseconds and growth times in seconds: planted at 10000 and checked at 70000
    // gives 60.
    const double elapsed = (time - cart.plantTime) / 1000;
    // When no worker was free earlier, the garden asks again at each check until it gets one.
    if (!cart.worker)
        sendWorker(cart);
    // Moves the garden's worker from the first working state to the second. One that is wandering
    // again is left alone, and one already in the second state isn't set to it anew.
    const auto tend = [&cart] {
        if (cart.worker && cart.worker->workerState() != Gholam::WANDERING &&
            cart.worker->workerState() != Gholam::WORKING_B)
            cart.worker->setWorkerState(Gholam::WORKING_B);
    };
    // With a total of 90 seconds, the seed shows before 30, stage 0 after 30, stage 1 after 60,
    // and the crop is ripe after 90. The tests below are not exclusive: at 100 seconds they run in
    // turn and the last one wins, so a garden left for long catches up in a single check.
    if (elapsed < total / 3)
        showCrop(cart, crop == static_cast<std::int32_t>(CropsData::PAPITAL)
                           ? CropsData::getCropStageTextureName(crop, PAPITAL_SEED_STAGE)
                           : std::string(SEED_TEXTURE));
    if (elapsed > total / 3) {
        showCrop(cart, CropsData::getCropStageTextureName(crop, 0));
        tend();
    }
    if (elapsed > total * 2 / 3) {
        showCrop(cart, CropsData::getCropStageTextureName(crop, 1));
        tend();
    }
    // From here on the state keeps checkGarden away from this garden, so the worker has to be let
    // go now.
    if (elapsed > total) {
        showRipe(cart);
        cart.state = CartInfo::FINISHED;
        releaseWorker(cart);
    }
}

// Growing gardens come here every second, so a picture already shown is left untouched. The size
// is readjusted because the new texture may differ in size from the old one.
void Ground::showCrop(CartInfo& cart, const std::string& texture) {
    if (!cart.cartImage || cart.cartImage->texture()->name() == texture)
        return;
    cart.cartImage->setTexture(Assets::getTexture(texture));
    cart.cartImage->readjustSize();
}

void Ground::showRipe(CartInfo& cart) {
    showCrop(cart, CropsData::getCropStageTextureName(static_cast<std::int32_t>(cart.cropId), 2));
    // A garden has at most one notification; the one already there is kept until the harvest
    // clears it.
    if (cart.growNitification || !cart.cartImage)
        return;
    cart.growNitification = GrowNotification::create();
    cart.growNitification->setPosition(cart.cartImage->x(),
                                       cart.cartImage->y() - GROW_NOTIFICATION_RISE);
    addChild(cart.growNitification);
}

// checkGarden passes over finished gardens, so the regular check would never give these their ripe
// picture. Each is guarded on its own, so one bad crop id doesn't stop the rest.
void Ground::showRestoredRipeGardens() {
    for (std::size_t i = 1; i < cartsData.size(); ++i)
        if (cartsData[i].state == CartInfo::FINISHED)
            scene::invokeGuarded([&] { showRipe(cartsData[i]); });
}

void Ground::sendWorker(CartInfo& cart) {
    if (cart.worker || !cart.cartImage)
        return;
    // Takes the first wandering worker in the order hired. Leaving the wandering state is what
    // marks it as taken, so no other garden can claim it. With none free the garden stays without
    // a worker, and it still grows.
    for (const auto& worker : workers) {
        if (worker->workerState() != Gholam::WANDERING)
            continue;
        worker->setWorkerState(Gholam::WORKING_A);
        worker->jumpToPos(static_cast<std::int32_t>(cart.cartImage->x()),
                          static_cast<std::int32_t>(cart.cartImage->y() - WORKER_ABOVE_GARDEN));
        cart.worker = worker;
        return;
    }
}

void Ground::releaseWorker(CartInfo& cart) {
    if (cart.worker && cart.worker->workerState() != Gholam::WANDERING)
        cart.worker->setWorkerState(Gholam::WANDERING);
    // The link is dropped even if the worker was already wandering, so the garden can ask for a
    // new one with its next crop.
    cart.worker.reset();
}

void Ground::plantCrop(std::int32_t cropId) {
    CartInfo* cart = selectedCart();
    if (cart == nullptr || !cart->cartImage)
        return;
    const std::int32_t price = CropsData::getCropPrice(cropId);
    // Gold equal to the price is enough. The test comes before any change, so a refused planting
    // leaves the garden and the gold as they were.
    if (GameStateHolder::currentGoldAmount() < price)
        return;
    const scene::Image& image = *cart->cartImage;
    if (FarmGame::tutorialStage == HARVEST_TUTORIAL_STAGE)
        setHudTouchable(false);
    if (FarmGame::tutorialStage == RAINBOW_TUTORIAL_STAGE &&
        cropId == static_cast<std::int32_t>(CropsData::PAPITAL)) {
        workerHomePos = {image.x(), image.y()};
        WorldCallbacks::call(WorldCallbacks::showRainbowTutorial);
        // Moving on to stage 9 keeps a later planting of this crop from running the step again.
        FarmGame::tutorialStage = RAINBOW_TUTORIAL_STAGE + 1;
        activeTut9();
    }
    cart->cropId = static_cast<std::uint32_t>(cropId);
    cart->state = CartInfo::GROWING;
    showAmount<GoldNotification>(*this, -price, image.x(), image.y() - AMOUNT_RISE);
    GameStateHolder::spendGold(price);
    cart->plantTime = now();
    sendWorker(*cart);
    // Shows the seed picture at once instead of at the next timer tick.
    checkCropsGroth(true);
    GameStateHolder::addXP(0);
}

// Goes column by column and plants through the selection, which stays on the last garden tried.
// When the gold runs short the walk goes on, but plantCrop refuses: 100 gold at a price of 30
// plants three gardens and leaves 10.
void Ground::PlantAllGardens(std::int32_t cropId) {
    for (std::int32_t c = 0; c < GRID; ++c) {
        for (std::int32_t r = 0; r < GRID; ++r) {
            CartInfo* cart = gardenOf(buildingsData[c][r], cartsData);
            if (cart == nullptr)
                continue;
            // The picture outranks the state here: a garden that shows bare ground counts as
            // empty.
            if (showsPlainGarden(*cart))
                cart->state = CartInfo::EMPTY;
            if (cart->state != CartInfo::EMPTY)
                continue;
            selectedCartInstId = buildingsData[c][r].instId;
            selectedCartImage = cart->cartImage;
            plantCrop(cropId);
        }
    }
}

// Shared by the single harvest and the harvest of all gardens. The notification must be reset, or
// showRipe would take the old one for the next crop's. The crop id outlives the change to empty,
// so the reward can still be looked up from it.
void Ground::payHarvest(CartInfo& cart, std::int32_t column, std::int32_t row) {
    showCrop(cart, plainGarden());
    if (cart.growNitification) {
        cart.growNitification->removeFromParent();
        cart.growNitification->dispose();
        cart.growNitification.reset();
    }
    cart.state = CartInfo::EMPTY;
    WorldCallbacks::call(WorldCallbacks::exitInfoSidebar);
    const auto crop = static_cast<std::int32_t>(cart.cropId);
    WorldCallbacks::call(WorldCallbacks::cropHarvested, crop);
    const std::int32_t gold = CropsData::getCropGold(crop);
    const std::int32_t xp = CropsData::getCropXP(crop);
    const Point at = Utils::gridToPixel(column, row);
    const auto x = static_cast<float>(at.x), y = static_cast<float>(at.y) - AMOUNT_RISE;
    showAmount<GoldNotification>(*this, gold, x + AMOUNT_SIDE, y);
    showAmount<XpNotification>(*this, xp, x - AMOUNT_SIDE, y);
    GameStateHolder::adddGold(gold);
    GameStateHolder::addXP(xp);
}

// The tap's harvest adds the sound and the tutorial step, in which touch passes from the ground
// back to the HUD that planting had locked. harvestAllGardens calls payHarvest directly and does
// neither.
void Ground::harvestGarden(CartInfo& cart, std::int32_t column, std::int32_t row) {
    Sounds::playEffect(Sounds::HARVEST);
    if (FarmGame::tutorialStage == HARVEST_TUTORIAL_STAGE) {
        setTouchable(false);
        setHudTouchable(true);
    }
    payHarvest(cart, column, row);
}

void Ground::harvestAllGardens() {
    for (std::int32_t c = 0; c < GRID; ++c) {
        for (std::int32_t r = 0; r < GRID; ++r) {
            CartInfo* cart = gardenOf(buildingsData[c][r], cartsData);
            if (cart != nullptr && cart->state == CartInfo::FINISHED)
                payHarvest(*cart, c, r);
        }
    }
}

bool Ground::cancelCurrentCrop() {
    CartInfo* cart = selectedCart();
    if (cart == nullptr || cart->state != CartInfo::GROWING)
        return false;
    showCrop(*cart, plainGarden());
    cart->state = CartInfo::EMPTY;
    // An empty garden is skipped by the crop check, so its worker would stay bound to it if not
    // released here.
    releaseWorker(*cart);
    GameStateHolder::addXP(0);
    return true;
}

bool Ground::growCurrentCropInstantly() {
    CartInfo* cart = selectedCart();
    if (cart == nullptr || cart->state != CartInfo::GROWING)
        return false;
    // With a plant time of 0 the elapsed time is the clock's whole reading. Once that exceeds the
    // growth time, the check below carries the crop through all its stages to ripe in one pass.
    cart->plantTime = 0;
    GameStateHolder::addXP(0);
    checkCropsGroth(true);
    return true;
}

}  // namespace farm
