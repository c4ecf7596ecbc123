/*
 * Checks the player's progress held in GameStateHolder: gold, XP and level, rainbow, workers,
 * ground size and flags, and the text in which they are saved. All of it is static, so it is reset
 * around each test, and loops over independent progress values reset it again. The level follows
 * from XP through a table of thresholds; loading finds it at once, while addXP climbs one level
 * per call. The last tests write the state with getSaveString, read it back with loadFromString
 * and then feed in damaged text, which must still give usable values.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestServices.h"
#include "farm/GameError.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

using G = GameStateHolder;

class GameStateHolderTest : public ::testing::Test {
  protected:
    // Resetting on both sides gives the test the start values and keeps its XP and flags away from
    // tests that run later.
    void SetUp() override { test::resetGameState(); }
    void TearDown() override { test::resetGameState(); }
};

TEST_F(GameStateHolderTest, ANewGameStartsWithTheStartValues) {
    EXPECT_EQ(G::currentGoldAmount(), 200);
    EXPECT_EQ(G::currentXP(), 0u);
    EXPECT_EQ(G::currentLevel(), 1u);
    EXPECT_EQ(G::currentRainbow(), 20u);
    EXPECT_EQ(G::currentWorkers(), 1u);
    EXPECT_EQ(G::avatarId, 19);
    EXPECT_EQ(G::currentGameState, GameState::GameScreenNormal);
    EXPECT_EQ(G::selectedBuildingID, -1);
    EXPECT_EQ(G::selectedCropID, -1);
    EXPECT_EQ(G::getGroundBoundry(), (Point{2650, 1900}));
    EXPECT_EQ(G::levelProgress(), 0u);
    EXPECT_EQ(G::nextLevelXP(), 250u);
}

TEST_F(GameStateHolderTest, GoldNeverGoesBelowZero) {
    struct Case {
        std::int32_t start, spend, add, expected;
    };
    // Negative amounts work the other way round: spending -100 raises 200 to 300, and adding -50
    // to 20 stops at 0 instead of -30.
    const Case cases[] = {
        {200, 500, 0, 0},
        {20, 0, -50, 0},
        {200, 50, 0, 150},
        {200, 0, 30, 230},
        {0, 0, 2147483647, 2147483647},
        {200, -100, 0, 300},
    };
    for (const Case& c : cases) {
        test::resetGameState();
        // A new game has 200 gold, so spending the difference sets the balance the case starts
        // from: for 20, 180 is spent.
        G::spendGold(200 - c.start);
        G::spendGold(c.spend);
        G::adddGold(c.add);
        EXPECT_EQ(G::currentGoldAmount(), c.expected) << c.start << " " << c.spend << " " << c.add;
    }
    G::adddGold(100);  // no overflow past the largest amount
    EXPECT_GE(G::currentGoldAmount(), 0);
}

TEST_F(GameStateHolderTest, RainbowBalanceCountsRewardsExtrasAndSpending) {
    G::adddRainbow(5);
    G::extraRainbow = 3;
    G::spendRainbow(10);
    // The balance is the 20 of a new game plus 5 as reward plus 3 extra minus 10 spent.
    EXPECT_EQ(G::currentRainbow(), 18u);
}

TEST_F(GameStateHolderTest, LevelRisesAtMostOncePerCall) {
    G::addXP(240);
    EXPECT_EQ(G::currentLevel(), 1u);
    G::addXP(500);  // 740 crosses 250 and 700
    EXPECT_EQ(G::currentXP(), 740u);
    EXPECT_EQ(G::currentLevel(), 2u);
    G::addXP(0);  // the second level arrives with the next call, whatever its amount
    EXPECT_EQ(G::currentLevel(), 3u);
    // 740 XP lies within level 3, so once the level has caught up, further calls change nothing.
    G::addXP(0);
    EXPECT_EQ(G::currentLevel(), 3u);
}

TEST_F(GameStateHolderTest, LevelTwentyIsTheLast) {
    // Level 20 begins at exactly 1131300 XP. There is no next level to measure against, so
    // progress stands at 100.
    test::loadProgress(1131300, 200);
    EXPECT_EQ(G::currentLevel(), 20u);
    EXPECT_EQ(G::levelProgress(), 100u);
    G::addXP(5000000);
    EXPECT_EQ(G::currentLevel(), 20u);
    // This amount is above 2147483647, the largest signed 32-bit number, so XP has to be handled
    // as unsigned.
    test::loadProgress(4000000000u, 200);
    EXPECT_EQ(G::currentLevel(), 20u);
}

TEST_F(GameStateHolderTest, LoadedXPGivesTheLevelOfTheTable) {
    // A threshold belongs to the level it opens: 249 is still level 1 and 250 is level 2, just as
    // 699 and 700 separate levels 2 and 3.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 1}, {249, 1}, {250, 2}, {700, 3}, {699, 2}, {52300, 10}, {1131299, 19}, {1131300, 20},
    };
    for (const auto& [xp, level] : cases) {
        test::resetGameState();
        test::loadProgress(xp, 200);
        EXPECT_EQ(G::currentLevel(), level) << xp;
    }
}

TEST_F(GameStateHolderTest, ProgressIsTheCeilingPercentOfTheLevel) {
    // Progress is the XP gained within the level divided by the level's width, rounded up. Level 1
    // is 250 wide, so 1 XP gives 0.4 and shows as 1, and 249 gives 99.6 and shows as 100 before
    // the level is reached. Level 2 runs from 250 to 700, so 475 is 225 of 450, or 50.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {1, 1}, {125, 50}, {249, 100}, {250, 0}, {251, 1}, {475, 50}, {1131299, 100},
    };
    for (const auto& [xp, progress] : cases) {
        test::resetGameState();
        test::loadProgress(xp, 200);
        EXPECT_EQ(G::levelProgress(), progress) << xp;
    }
}

TEST_F(GameStateHolderTest, LevelRainbowReward) {
    // The reward rises in steps with the level, not evenly: 1 in the first two cases, 4 in the
    // next two and 8 in the last two, up to level 20.
    const std::pair<std::uint32_t, std::int32_t> cases[] = {
        {0, 1}, {1500, 1}, {3100, 4}, {265300, 4}, {361300, 8}, {1131300, 8},
    };
    for (const auto& [xp, reward] : cases) {
        test::resetGameState();
        test::loadProgress(xp, 200);
        EXPECT_EQ(G::getLevelRainbow(), reward) << "level " << G::currentLevel();
    }
}

TEST_F(GameStateHolderTest, HiringAWorkerGrantsTheWorkerXPOnce) {
    // Two workers join the one of a new game. The 50 XP is granted once for the call, not for each
    // worker.
    G::addWorker(2);
    EXPECT_EQ(G::currentWorkers(), 3u);
    EXPECT_EQ(G::currentXP(), 50u);
}

TEST_F(GameStateHolderTest, GroundBoundaryByLevel) {
    const Point sizes[] = {{2650, 1900}, {4000, 2000}, {4000, 2300}, {6000, 2300}};
    for (std::uint32_t level = 0; level < 4; ++level) {
        G::groundBoundrylevel = level;
        EXPECT_EQ(G::getGroundBoundry(), sizes[level]);
    }
    // Level 3 is the last with a size, so 4 throws. Loading keeps a saved level within 0 to 3, so
    // a damaged save does not lead to this error.
    G::groundBoundrylevel = 4;
    try {
        G::getGroundBoundry();
        ADD_FAILURE() << "level 4 accepted";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "Invalid ground level boundry");
    }
}

TEST_F(GameStateHolderTest, FlagsByName) {
    // The flag is set by name and then read both as a member and by name, so the name has to lead
    // to that very variable.
    G::setFlag("UPGRADE_TULIPA", true);
    EXPECT_TRUE(G::UPGRADE_TULIPA);
    EXPECT_TRUE(G::getFlag("UPGRADE_TULIPA"));
    const char* others[] = {"UPGRADE_FRANKENIA", "UPGRADE_PAPITAL",  "UPGRADE_CALENDULA",
                            "UPGRADE_LILIUM",    "UPGRADE_RED_ROSE", "UPGRADE_HYACINTH",
                            "UPGRADE_NASTURCJA", "UPGRADE_GERANIUM", "UPGRADE_HELIANTHUS",
                            "UPGRADE_CANINA",    "UPGRADE_ROSEMARY", "SEED_VIOLET",
                            "SEED_WHITE_ROSE",   "SEED_GERBERA"};
    // A name tied to the wrong variable would show up here as a second flag that is set.
    for (const char* name : others) {
        EXPECT_TRUE(G::hasFlag(name)) << name;
        EXPECT_FALSE(G::getFlag(name)) << name;
    }
    EXPECT_FALSE(G::hasFlag("SEED_STORAGE"));
    // Reading an unknown name gives false, but setting one throws, so a mistyped name cannot lose
    // a change unnoticed.
    EXPECT_FALSE(G::getFlag("SEED_STORAGE"));
    EXPECT_THROW(G::setFlag("SEED_STORAGE", true), GameError);
}

TEST_F(GameStateHolderTest, SaveStringHoldsTheTwentyFivePersistentFields) {
    G::setUserName(u"¾`šI");
    G::addXP(250);
    G::spendGold(20);
    G::extraRainbow = 2;
    G::adddRainbow(4);
    G::spendRainbow(3);
    G::SEED_GERBERA = true;
    G::UPGRADE_FRANKENIA = true;
    G::setPrizePurchased(true);
    G::avatarId = -3;
    // The order is name, XP, gold (200 - 20 = 180), rainbow spent, extra and rewarded (3, 2, 4),
    // workers, ground level, sixteen true/false fields and the avatar. Each field ends with a
    // semicolon, the last one too. Fields are found by position when loading, so moving one would
    // make existing saves load into the wrong places.
    EXPECT_EQ(G::getSaveString(),
              u"¾`šI;250;180;3;2;4;1;0;true;false;false;false;false;false;false;false;false;false;"
              u"false;false;false;false;true;true;-3;");
}

TEST_F(GameStateHolderTest, LoadingReadsWhatWasSaved) {
    G::setUserName(u"abc");
    G::addXP(31800);
    G::spendGold(150);
    G::groundBoundrylevel = 2;
    G::UPGRADE_ROSEMARY = true;
    G::SEED_VIOLET = true;
    G::avatarId = 7;
    const std::u16string saved = G::getSaveString();
    test::resetGameState();
    // Four other fields stand in front of the saved text, and the 4 tells the loader at which
    // field its own part begins.
    G::loadFromString(u"2;3;1718000000000;0;" + saved, 4);
    EXPECT_EQ(G::getSaveString(), saved);
    // The level is not among the saved fields; it is worked out again from the 31800 XP.
    EXPECT_EQ(G::currentLevel(), 9u);
    EXPECT_EQ(G::currentGoldAmount(), 50);
}

TEST_F(GameStateHolderTest, DamagedFieldsReadAsZeros) {
    struct Case {
        std::u16string text;
        std::uint32_t xp;
        std::int32_t gold;
        std::uint32_t rainbow, workers, boundary;
        bool tulipa;
        std::int32_t avatar;
    };
    // A number followed by letters counts as no number, so 12abc gives 0 and not 12. In the row
    // with 1.9e3 the rainbow is 20 - 1 + 2 + 3 = 24, TRUE in capitals reads as false, and the
    // blanks around 12 are ignored. An XP of -1 wraps to 4294967295, whereas gold and the ground
    // level are held at 0.
    const Case cases[] = {
        // Missing fields: everything after the name reads as zero or false.
        {u"x;", 0, 0, 20, 0, 0, false, 0},
        {u"", 0, 0, 20, 0, 0, false, 0},
        // Letters where numbers go.
        {u"x;12abc;gold;-;1e;;two;zero;;;;;;;;;;;true;;;;;;;seven;", 0, 0, 20, 0, 0, true, 0},
        // Signs, fractions and exponents, cut toward zero and wrapped.
        {u"x;1.9e3;5.5;1;2;3;4;1;;;;;;;;;;;TRUE;;;;;; 12 ;", 1900, 5, 24, 4, 1, false, 12},
        {u"x;-1;0;0;0;0;1;0;", 4294967295u, 0, 20, 1, 0, false, 0},
        // Gold never goes below 0, not even by a saved amount.
        {u"x;0;-5;0;0;0;1;0;", 0, 0, 20, 1, 0, false, 0},
        {u"x;0;-5.5;0;0;0;1;0;", 0, 0, 20, 1, 0, false, 0},
        {u"x;0;-2147483648;0;0;0;1;0;", 0, 0, 20, 1, 0, false, 0},
        // A boundary the ground does not know keeps the largest one; a negative one, the
        // smallest.
        {u"x;0;0;0;0;0;1;9;", 0, 0, 20, 1, 3, false, 0},
        {u"x;0;0;0;0;0;1;-1;", 0, 0, 20, 1, 0, false, 0},
        {u"x;0;0;0;0;0;1;-4294967295;", 0, 0, 20, 1, 0, false, 0},
        {u"x;0;0;0;0;0;1;-0.5;", 0, 0, 20, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        test::resetGameState();
        G::loadFromString(c.text, 0);
        // Each UTF-16 unit is narrowed to one char, which is enough for these ASCII texts and
        // serves only the failure messages.
        const std::string where(c.text.begin(), c.text.end());
        EXPECT_EQ(G::currentXP(), c.xp) << where;
        EXPECT_EQ(G::currentGoldAmount(), c.gold) << where;
        EXPECT_EQ(G::currentRainbow(), c.rainbow) << where;
        EXPECT_EQ(G::currentWorkers(), c.workers) << where;
        EXPECT_EQ(G::groundBoundrylevel, c.boundary) << where;
        // Whatever the save held, the level kept must be one that has a ground size.
        EXPECT_NO_THROW(G::getGroundBoundry()) << where;
        EXPECT_EQ(G::UPGRADE_TULIPA, c.tulipa) << where;
        EXPECT_EQ(G::avatarId, c.avatar) << where;
        EXPECT_FALSE(G::prizePurchased()) << where;
    }
}

}  // namespace
}  // namespace farm
