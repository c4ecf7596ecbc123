/*
 * Checks the infobox in the HUD's corner and the avatar menu that opens from it. Changes made
 * through GameStateHolder have to appear in the labels, the bar and the picture, and a tap on a
 * menu cell has to travel back into avatarId and ask for a save. A counter takes the place of the
 * save listener, so the tests can tell how often a save was asked for.
 */
#include <gtest/gtest.h>

#include "Assets.h"
#include "HudFixture.h"
#include "TestServices.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HudCallbacks.h"

namespace farm {
namespace {

class HudInfoboxTest : public test::HudFixture {
  protected:
    void SetUp() override {
        enterFarm();
        // Installed after enterFarm, so saves asked for while entering are not counted.
        GameStateHolder::listeners.save = [this] { ++saves; };
    }
    Infobox& box() { return *HUD::infobox(); }
    AvatarMenu& menu() { return *HUD::avatarMenu(); }
    bool menuShown() { return menu().parent().get() == &hud(); }
    // The middle of an avatar cell on the stage.
    Point cellPoint(int row, int column) {
        // Rows and columns count from 0. With a start of 20, a pitch of 100 and a size of 90,
        // column 2 has its middle at 20 + 200 + 45 = 265 in the panel's own units.
        const float x = AvatarMenu::CELL_X + AvatarMenu::CELL_PITCH * static_cast<float>(column) +
                        AvatarMenu::CELL_SIZE / 2;
        const float y = AvatarMenu::CELL_Y + AvatarMenu::CELL_PITCH * static_cast<float>(row) +
                        AvatarMenu::CELL_SIZE / 2;
        return stagePointIn(*menu().panel(), {x, y});
    }
    static scene::TexturePtr avatar(const char* id) { return Assets::avatarSheet().getTexture(id); }

    int saves = 0;
};

TEST_F(HudInfoboxTest, ANewGameShowsItsStartValues) {
    EXPECT_EQ(box().goldLabel()->text(), u":200");
    EXPECT_EQ(box().rainbowLabel()->text(), u":20");
    EXPECT_EQ(box().workersLabel()->text(), u":1");
    EXPECT_EQ(box().levelLabel()->text(), u"pHoU: 1");
    EXPECT_EQ(box().progressLabel()->text(), u"0%");
    EXPECT_EQ(box().progressBar()->fill()->width(), 0);
    EXPECT_EQ(box().avatar()->texture(), avatar("19"));
    EXPECT_EQ(box().nameLabel()->fontName(), "Comic Sans MS");

    GameStateHolder::setUserName(u"\u0633\u0627\u0631\u0627");
    // This is more than the 200 held, and the label must stop at 0.
    GameStateHolder::spendGold(500);
    // 125 XP is half of the first level, and the bar's fill of 127 units follows the same half.
    GameStateHolder::addXP(125);
    EXPECT_EQ(box().goldLabel()->text(), u":0");
    EXPECT_EQ(box().progressLabel()->text(), u"50%");
    EXPECT_FLOAT_EQ(box().progressBar()->fill()->width(), 127);
    EXPECT_EQ(box().nameLabel()->text(), u"\u0633\u0627\u0631\u0627");
}

TEST_F(HudInfoboxTest, ATapOnACellChoosesThatAvatarAndSavesIt) {
    struct Case {
        int row, column;
        std::int32_t id;
        const char* region;
    };
    // Row 0 lacks both corners and holds 1 to 7, so row 1 starts at 8. With nine columns, row 6
    // and column 7 give 6 * 9 + 7 - 1 = 60.
    for (const Case c : {Case{0, 1, 1, "1"}, Case{1, 0, 8, "8"}, Case{6, 7, 60, "60"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AvatarMenu::cellNumber(c.row, c.column), c.id);
        tapOn(*box().avatar());
        ASSERT_TRUE(menuShown());
        // Cleared once the menu is open, so only the choice itself is counted.
        saves = 0;
        tap(cellPoint(c.row, c.column));
        EXPECT_FALSE(menuShown());
        EXPECT_EQ(GameStateHolder::avatarId, c.id);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(box().avatar()->texture(), avatar(c.region));
    }
}

TEST_F(HudInfoboxTest, TheCornersWithoutACellChooseNothing) {
    HUD::showAvatarMenu();
    // Only the bottom right corner is tapped; the two top corners are checked by their number
    // alone.
    for (const auto& [row, column] : {std::pair{6, 8}}) {
        EXPECT_EQ(AvatarMenu::cellNumber(row, column), 0);
        tap(cellPoint(row, column));
        EXPECT_TRUE(menuShown());
        EXPECT_EQ(GameStateHolder::avatarId, 19);
    }
    EXPECT_EQ(AvatarMenu::cellNumber(0, 0), 0);
    EXPECT_EQ(AvatarMenu::cellNumber(0, 8), 0);
}

TEST_F(HudInfoboxTest, BackClosesTheMenuAndHomeLeavesItOpenUnderTheMainMenu) {
    HUD::showAvatarMenu();
    tapOn(*menu().backButton());
    EXPECT_FALSE(menuShown());

    int menus = 0;
    HudCallbacks::showMainMenu = [&menus] { ++menus; };
    HUD::showAvatarMenu();
    tapOn(*menu().homeButton());
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(ground().visible());
    EXPECT_TRUE(menuShown());
}

TEST_F(HudInfoboxTest, TheMenuFitsTheScreenCentred) {
    for (const double aspect : {16.0 / 9, 1.5, 4.0 / 3}) {
        SCOPED_TRACE(aspect);
        // SetUp has already entered a farm at the default aspect, so its state, game and stage are
        // dropped before each new entry.
        test::resetGameState();
        game.reset();
        stage.reset();
        enterFarm(aspect);
        // The menu lies in root units, unscaled.
        const scene::Rect panel = menu().panel()->getBounds(&menu());
        const double maxY = FarmGame::maxY;
        EXPECT_NEAR(panel.x + panel.width / 2, 480, 0.01);
        EXPECT_NEAR(panel.y + panel.height / 2, maxY / 2, 0.01);
        EXPECT_TRUE(panel.width <= 960.01 && panel.height <= maxY + 0.01);
        // At least one side must fill the screen, so a panel that is merely small enough does not
        // pass. The 0.01 allows for float rounding.
        EXPECT_TRUE(std::abs(panel.width - 960) < 0.01 || std::abs(panel.height - maxY) < 0.01);
    }
}

TEST_F(HudInfoboxTest, AnAvatarOutsideTheSixtyShowsTheDefaultAndTheGameStillSaves) {
    // The valid numbers run from 1 to 60, so these are the nearest ones outside on either side.
    for (const std::int32_t loaded : {0, 61}) {
        SCOPED_TRACE(loaded);
        GameStateHolder::avatarId = loaded;
        saves = 0;
        // A gain of 0 leaves the XP alone but still refreshes the infobox and asks for a save.
        EXPECT_NO_THROW(GameStateHolder::addXP(0));
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(box().avatar()->texture(), avatar("19"));
        EXPECT_EQ(GameStateHolder::avatarId, loaded);  // kept as loaded
    }
}

}  // namespace
}  // namespace farm
