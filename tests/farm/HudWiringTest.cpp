/*
 * Checks which listeners each GameStateHolder operation calls, how often and in what order, and
 * that the HUD then shows the new state. The listeners are replaceable static callbacks, so a test
 * swaps in counting or recording ones and then runs operations. enterFarm() comes before a swap
 * that wraps the HUD's own callback, because the wrapper needs a callback to pass on to. One test
 * works the other way round and changes the state while no HUD exists.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "HudFixture.h"
#include "TestServices.h"
#include "farm/FarmGame.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

// Counts what the game state tells its listeners, the HUD's refresh included.
class HudWiringTest : public test::HudFixture {
  protected:
    void listen() {
        // The callback is copied before it is replaced, so the wrapper can still run it; the gold
        // label check at the end of the table test depends on that redraw.
        auto hudRefresh = GameStateHolder::listeners.refresh;
        ASSERT_TRUE(hudRefresh);
        GameStateHolder::listeners.refresh = [this, hudRefresh] {
            ++refreshes;
            hudRefresh();
        };
        // Save and walker callbacks are replaced outright, so these calls are counted and go no
        // further.
        GameStateHolder::listeners.save = [this] { ++saves; };
        GameStateHolder::listeners.addWalkingWorker = [this] { ++walkers; };
    }
    int refreshes = 0, saves = 0, walkers = 0;
};

TEST_F(HudWiringTest, EachOperationRefreshesAndSavesAsItShould) {
    struct Case {
        const char* operation;
        void (*run)();
        int refreshes, saves, walkers;
    };
    // All cases run on one continuing game state, and only the counters start again. addWorker(2)
    // expects two refreshes and two walkers but a single save, and addXP(0) still refreshes and
    // saves although it adds nothing.
    const Case cases[] = {
        {"spendGold", [] { GameStateHolder::spendGold(10); }, 1, 0, 0},
        {"adddGold", [] { GameStateHolder::adddGold(10); }, 1, 1, 0},
        {"spendRainbow", [] { GameStateHolder::spendRainbow(1); }, 1, 0, 0},
        {"adddRainbow", [] { GameStateHolder::adddRainbow(1); }, 1, 0, 0},
        {"addXP", [] { GameStateHolder::addXP(10); }, 1, 1, 0},
        {"addXP(0)", [] { GameStateHolder::addXP(0); }, 1, 1, 0},
        {"addWorker", [] { GameStateHolder::addWorker(2); }, 2, 1, 2},
        {"loadFromString", [] { GameStateHolder::loadFromString(u";5;60;0;0;0;1;0;", 0); }, 1, 0,
         0},
        {"addWorkerHouse", [] { GameStateHolder::addWorkerHouse(); }, 0, 0, 0},
    };
    enterFarm();
    listen();
    // The tutorial's hold on saving belongs to the save itself: the wiring asks alike.
    for (const std::int32_t stage : {10, 11}) {
        FarmGame::tutorialStage = stage;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + " at stage " + std::to_string(stage));
            refreshes = saves = walkers = 0;
            c.run();
            EXPECT_EQ(refreshes, c.refreshes);
            EXPECT_EQ(saves, c.saves);
            EXPECT_EQ(walkers, c.walkers);
        }
    }
    // The box shows what the last refresh read.
    GameStateHolder::adddGold(7);
    EXPECT_EQ(HUD::infobox()->goldLabel()->text(),
              u":" + TextCodec::ascii(std::to_string(GameStateHolder::currentGoldAmount())));
}

TEST_F(HudWiringTest, ARefreshBeforeTheFarmCreatesNoHud) {
    GameStateHolder::loadFromString(u";700;10;0;0;0;1;0;", 0);
    GameStateHolder::addXP(5);
    GameStateHolder::adddGold(5);
    EXPECT_FALSE(HUD::exists());
    enterFarm();
    EXPECT_TRUE(HUD::exists());
    EXPECT_EQ(HUD::infobox()->levelLabel()->text(), u"pHoU: 3");  // shown from the start
}

TEST_F(HudWiringTest, ARefreshThatFailsStillSaves) {
    enterFarm();
    int saved = 0;
    GameStateHolder::listeners.refresh = [] { throw std::runtime_error("broken box"); };
    GameStateHolder::listeners.save = [&saved] { ++saved; };
    // The exception has to reach the caller and the save still has to happen, so two failing
    // operations leave saved at 2.
    EXPECT_THROW(GameStateHolder::addXP(1), std::runtime_error);
    EXPECT_THROW(GameStateHolder::adddGold(1), std::runtime_error);
    EXPECT_EQ(saved, 2);
}

TEST_F(HudWiringTest, ALevelUpShowsTheNoticeThenOffersTheLevelsQuests) {
    enterFarm();
    std::vector<std::string> order;
    auto notice = GameStateHolder::listeners.levelUpNotice;
    // The original notice still runs inside the recorder, while the quests callback below is
    // replaced and only records the level it is given. 250 XP must give one notice, then one offer
    // for level 2.
    GameStateHolder::listeners.levelUpNotice = [&order, notice] {
        order.emplace_back("notice");
        notice();
    };
    GameStateHolder::listeners.levelUpQuests = [&order](std::uint32_t level) {
        order.push_back("quests " + std::to_string(level));
    };
    GameStateHolder::addXP(250);
    EXPECT_EQ(order, (std::vector<std::string>{"notice", "quests 2"}));
}

}  // namespace
}  // namespace farm
