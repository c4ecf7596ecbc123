/*
 * Checks the life of a garden's crop from planting to harvest, including cancelling, instant
 * growth, planting in bulk and restoring from saved text. Gardens are addressed by their index in
 * cartsData, and the calls that plant, cancel or speed up a single crop act on the garden in
 * selectedCartInstId, so that has to be set first. Moving time takes two steps: the clock is set,
 * then enough frames pass for the ground's periodic check. The one worker is shared by all
 * gardens, so the tests also follow which garden holds it and when it is let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "CharacterFixture.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/GrowNotification.h"

namespace farm {
namespace {

constexpr std::int32_t FRANKENIA = CropsData::FRANKENIA;  // 30 s, free
constexpr std::int32_t CALENDULA = CropsData::CALENDULA;  // 3600 s, 3 gold

// Gardens and their crops, tended by the farm's one worker, on the test clock.
class CharacterGardenTest : public test::CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        FarmGame::tutorialStage = 11;
        GameStateHolder::groundBoundrylevel = 3;
        test::loadLevel(20, 100000);
    }
    CartInfo& cart(std::int32_t index) {
        return ground().cartsData[static_cast<std::size_t>(index)];
    }
    // The selection stays on this garden afterwards, which lets a test call
    // growCurrentCropInstantly right after planting.
    void plant(std::int32_t index, std::int32_t crop) {
        ground().selectedCartInstId = index;
        ground().plantCrop(crop);
    }
    std::string picture(std::int32_t index) { return cart(index).cartImage->texture()->name(); }
    // Counts the ground's children instead of looking at the gardens' own pointers, so a doubled
    // or left-over notification shows up too.
    int growNotifications() {
        int count = 0;
        for (std::size_t i = 0; i < ground().numChildren(); ++i)
            count += dynamic_cast<GrowNotification*>(ground().getChildAt(i).get()) ? 1 : 0;
        return count;
    }
    // Sets the clock and lets the periodic check run.
    void at(double plantTime, double elapsedSeconds) {
        // Plant times and the clock are in milliseconds: 11 elapsed seconds add 11000. The
        // threshold cases count on the clock standing still while the frames below pass.
        services.clock.set(plantTime + elapsedSeconds * 1000);
        // One frame more than the check's period, so that a check falls after the clock was set.
        seconds(Ground::CROP_CHECK_SECONDS + FRAME);
    }
    Point tapPointOf(std::int32_t index) {
        const auto& image = *cart(index).cartImage;
        return stagePointIn(image, {image.width() / 2, image.height() / 2});
    }
};

// A stage begins only when the elapsed time is greater than its threshold. With a growth time of
// 30 s, the garden still shows the seed at 10 s and the first stage at 10.001 s, and it is unripe
// at exactly 30 s.
TEST_F(CharacterGardenTest, ACropPassesItsStagesOnStrictThresholds) {
    const std::int32_t garden = addGarden();
    plant(garden, FRANKENIA);
    const double planted = cart(garden).plantTime;
    const double t = CropsData::getCropGrothTime(FRANKENIA);
    const std::string seed = "building_garden_seed_txt";
    const std::string l1 = CropsData::getCropStageTextureName(FRANKENIA, 0);
    const std::string l2 = CropsData::getCropStageTextureName(FRANKENIA, 1);
    const std::string ripe = CropsData::getCropStageTextureName(FRANKENIA, 2);
    struct Case {
        double elapsed;
        std::string picture;
        std::int32_t workerState;
        std::uint32_t state;
    };
    // In seconds, so one millisecond on the clock.
    const double e = 0.001;
    // The cases share one garden and run in rising time. The worker's state changes with the first
    // stage but not with the second, and the last case checks that a ripe crop stays as it is.
    const std::vector<Case> cases{
        {0, seed, Gholam::WORKING_A, CartInfo::GROWING},
        {t / 3, seed, Gholam::WORKING_A, CartInfo::GROWING},
        {t / 3 + e, l1, Gholam::WORKING_B, CartInfo::GROWING},
        {2 * t / 3, l1, Gholam::WORKING_B, CartInfo::GROWING},
        {2 * t / 3 + e, l2, Gholam::WORKING_B, CartInfo::GROWING},
        {t, l2, Gholam::WORKING_B, CartInfo::GROWING},
        {t + e, ripe, Gholam::WANDERING, CartInfo::FINISHED},
        {t + 60, ripe, Gholam::WANDERING, CartInfo::FINISHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed);
        at(planted, c.elapsed);
        EXPECT_EQ(picture(garden), c.picture);
        EXPECT_EQ(worker().workerState(), c.workerState);
        EXPECT_EQ(cart(garden).state, c.state);
        // The second ripe case would count 2 here if each check added a notification.
        EXPECT_EQ(growNotifications(), c.state == CartInfo::FINISHED ? 1 : 0);
        // Ripening has to clear the garden's hold on the worker, not just change the worker's
        // state.
        EXPECT_EQ(cart(garden).worker != nullptr, c.state == CartInfo::GROWING);
    }
    // The picture takes its texture's size.
    EXPECT_EQ(cart(garden).cartImage->width(), cart(garden).cartImage->texture()->width());
}

TEST_F(CharacterGardenTest, TheWorkerTendsTheGardenAndOnlyOneGardenAtATime) {
    const std::int32_t first = addGarden(), second = addGarden();
    plant(first, CALENDULA);
    // This crop grows too, but without a worker, because the first garden already has the only
    // one.
    plant(second, CALENDULA);
    EXPECT_EQ(cart(first).worker.get(), &worker());
    EXPECT_EQ(cart(second).worker, nullptr);
    // Leaves the worker time to arrive before its position is compared.
    seconds(1.5);
    const auto& image = *cart(first).cartImage;
    EXPECT_EQ(worker().x(), image.x());
    EXPECT_EQ(worker().y(), image.y() - Ground::WORKER_ABOVE_GARDEN);
    // Giving up the first crop frees the worker for the second at the next check.
    ground().selectedCartInstId = first;
    EXPECT_TRUE(ground().cancelCurrentCrop());
    EXPECT_EQ(picture(first), BuildingsData::getBuildingTextureName(BuildingsData::GARDEN));
    EXPECT_EQ(cart(first).state, CartInfo::EMPTY);
    EXPECT_FALSE(ground().cancelCurrentCrop()) << "nothing is growing there now";
    seconds(Ground::CROP_CHECK_SECONDS + FRAME);
    EXPECT_EQ(cart(second).worker.get(), &worker());
    // The second crop needs an hour and only seconds have passed, so it is still in the seed
    // stage, which goes with WORKING_A.
    EXPECT_EQ(worker().workerState(), Gholam::WORKING_A);
}

TEST_F(CharacterGardenTest, InstantGrowthRipensOnlyAGrowingCrop) {
    const std::int32_t garden = addGarden();
    ground().selectedCartInstId = garden;
    EXPECT_FALSE(ground().growCurrentCropInstantly()) << "empty";
    plant(garden, CALENDULA);
    // The state, the notification and the worker are compared with no frame in between, so the
    // call itself has to do the whole change without waiting for the periodic check.
    EXPECT_TRUE(ground().growCurrentCropInstantly());
    EXPECT_EQ(cart(garden).state, CartInfo::FINISHED);
    EXPECT_EQ(growNotifications(), 1);
    EXPECT_EQ(worker().workerState(), Gholam::WANDERING);
    EXPECT_FALSE(ground().growCurrentCropInstantly()) << "already ripe";
    EXPECT_FALSE(ground().cancelCurrentCrop()) << "a ripe crop is harvested, not cancelled";
}

TEST_F(CharacterGardenTest, ATapHarvestsARipeGardenAndTheShovelEveryOne) {
    const std::int32_t first = addGarden(), second = addGarden();
    for (const std::int32_t garden : {first, second}) {
        plant(garden, CALENDULA);
        ground().growCurrentCropInstantly();
    }
    std::vector<std::int32_t> harvested;
    WorldCallbacks::cropHarvested = [&](std::int32_t crop) { harvested.push_back(crop); };
    const std::int32_t gold = GameStateHolder::currentGoldAmount();
    tap(tapPointOf(first));
    // The tap pays for the garden it hits and leaves the other one's notification in place.
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), gold + CropsData::getCropGold(CALENDULA));
    EXPECT_EQ(cart(first).state, CartInfo::EMPTY);
    EXPECT_EQ(growNotifications(), 1);
    ground().harvestAllGardens();
    // Two payouts in all, not three: the first garden is empty by now and must not pay again.
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), gold + 2 * CropsData::getCropGold(CALENDULA));
    EXPECT_EQ(cart(second).state, CartInfo::EMPTY);
    EXPECT_EQ(growNotifications(), 0);
    EXPECT_EQ(harvested, (std::vector<std::int32_t>{CALENDULA, CALENDULA}));
}

TEST_F(CharacterGardenTest, PlantingEveryGardenStopsWhenTheGoldRunsOut) {
    const std::int32_t a = addGarden(), b = addGarden(), c = addGarden();
    const std::int32_t price = CropsData::getCropPrice(CALENDULA);
    // Leaves one gold less than three crops cost. At a price of 3 that is 8: two crops take 6, and
    // the remaining 2 cannot pay for the third.
    GameStateHolder::spendGold(GameStateHolder::currentGoldAmount() - (2 * price + price - 1));
    ground().PlantAllGardens(CALENDULA);
    int growing = 0;
    for (const std::int32_t garden : {a, b, c})
        growing += cart(garden).state == CartInfo::GROWING ? 1 : 0;
    EXPECT_EQ(growing, 2);
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), price - 1);
}

TEST_F(CharacterGardenTest, ABadCropIdStopsNeitherTheOtherGardensNorLaterChecks) {
    // The broken garden is added first and so has the lower index; a check that goes through the
    // gardens in order meets it before the good one.
    const std::int32_t broken = addGarden(), good = addGarden();
    plant(good, FRANKENIA);
    // The fields are written directly, so the bad id reaches the check without passing through
    // plantCrop.
    cart(broken).state = CartInfo::GROWING;
    cart(broken).cropId = 99;
    const double planted = cart(good).plantTime;
    // For a 30 s crop, 11 s lies just past the first third and 31 s just past the end. The second
    // call shows that checks go on after one has already met the bad id.
    at(planted, 11);
    EXPECT_EQ(picture(good), CropsData::getCropStageTextureName(FRANKENIA, 0));
    at(planted, 31);
    EXPECT_EQ(cart(good).state, CartInfo::FINISHED);
}

TEST_F(CharacterGardenTest, AFarmRestoredRipeOrAWeekOldShowsItsCropsRipeAndATapHarvests) {
    const std::vector<Point> spots = freeSpots(2);
    const double now = services.clock.nowMs();
    const double week = 7 * 24 * 3600 * 1000.0;
    // Built in the form loadFromString reads: four numbers for the ground, then nine fields per
    // garden. Each field ends with a semicolon, and a further one closes each garden's record.
    std::u16string text;
    const auto field = [&text](const auto& value) {
        // The digits are plain ASCII, so each char can be widened to char16_t by itself.
        const std::string s = std::to_string(value);
        text += std::u16string(s.begin(), s.end()) + u";";
    };
    for (const float v : {ground().x(), ground().y(), ground().pivotX(), ground().pivotY()})
        field(static_cast<std::int64_t>(v));
    // A garden saved ripe, and one planted a week ago.
    for (const auto& [spot, cartState, planted] : {std::tuple{0, CartInfo::FINISHED, now - 1000},
                                                   std::tuple{1, CartInfo::GROWING, now - week}}) {
        field(static_cast<std::int32_t>(spots[spot].x));
        field(static_cast<std::int32_t>(spots[spot].y));
        field(BuildingsData::GARDEN);
        field(0);
        field(static_cast<std::int64_t>(now - week));
        field(GroundTileData::FINISHED);
        field(cartState);
        field(CALENDULA);
        field(static_cast<std::int64_t>(planted));
        text += u";";
    }
    const std::size_t before = ground().cartsData.size();
    ground().loadFromString(text);
    // An assertion that ends the test, because the code below indexes the two new entries.
    ASSERT_EQ(ground().cartsData.size(), before + 2);
    // Loaded gardens are appended, so the first of them has the old size as its index.
    const auto ripe = static_cast<std::int32_t>(before), old = ripe + 1;
    for (const std::int32_t garden : {ripe, old}) {
        // No frame has run since loading, so the load itself must bring this about. The first
        // garden was planted one second ago and is ripe only by its saved state; the second was
        // saved as growing and is ripe only by its age.
        EXPECT_EQ(cart(garden).state, CartInfo::FINISHED);
        EXPECT_EQ(picture(garden), CropsData::getCropStageTextureName(CALENDULA, 2));
        EXPECT_NE(cart(garden).growNitification, nullptr);
        EXPECT_EQ(cart(garden).worker, nullptr);
    }
    EXPECT_EQ(worker().workerState(), Gholam::WANDERING);
    frames();
    const std::int32_t gold = GameStateHolder::currentGoldAmount();
    tap(tapPointOf(ripe));
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), gold + CropsData::getCropGold(CALENDULA));
    EXPECT_EQ(cart(ripe).state, CartInfo::EMPTY);
}

}  // namespace
}  // namespace farm
