/*
 * Checks the frame the HUD puts over the farm: where its parts sit, how buttons, sidebars, dialogs
 * and tutorial arrows come and go, and what that does to the ground, the sounds and the tutorial
 * stage. Recording panels take the place of the build menu and sidebars, so each refill and its
 * flag can be read back. The tests tap a button or call the HUD and its callbacks, run the clock
 * by hand, then read parents, positions and flags. Tutorial stage and game state are static, so a
 * test sets those it depends on first.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/SaveData.h"
#include "farm/Sounds.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HudCallbacks.h"
#include "scene/Transitions.h"

namespace farm {
namespace {

class HudFrameTest : public test::HudFixture {
  protected:
    void SetUp() override { enterFarmWithPanels(); }
};

TEST_F(HudFrameTest, TheHudIsBuiltOnlyThroughItsInstance) {
    try {
        HUD refused;
        // FAIL leaves the test at once, so this line is reached only when the constructor did not
        // throw.
        FAIL() << "a second HUD was built";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Instantiate through the instance static property.");
    }
    EXPECT_EQ(HUD::instance().get(), &hud());
    // Above the farm, in the root game object.
    EXPECT_EQ(hud().parent().get(), game.get());
    // The higher child index is drawn later and so lies on top.
    EXPECT_GT(game->getChildIndex(hud()), game->getChildIndex(ground()));
}

TEST_F(HudFrameTest, TheLayoutSitsWhereTheFrameSays) {
    const auto& button = *HUD::buildButton();
    EXPECT_EQ(button.x(), 840);
    // At the default aspect of 1.5 the frame is 960 by 640. The button's lower edge comes out at
    // 650, so it hangs 10 units over the bottom.
    EXPECT_EQ(button.y(), 640 - button.height() + 10);
    EXPECT_EQ(HUD::infobox()->y(), -10);
    EXPECT_EQ(HUD::hqButton()->x(), 10);
    // The button starts 25 units above the infobox's lower edge and so overlaps it. For a
    // background 200 high that is -10 + 200 - 25 = 165.
    EXPECT_EQ(HUD::hqButton()->y(), -10 + HUD::infobox()->background()->height() - 25);
    EXPECT_FALSE(HUD::hqButton()->visible());
    EXPECT_FALSE(buildMenu->visible());
    // The closed menu waits exactly its own height above the screen, so sliding to y 0 brings all
    // of it in.
    EXPECT_EQ(buildMenu->y(), -BUILD_MENU_HEIGHT);
    EXPECT_EQ(cropsSidebar->x(), 960 - SIDEBAR_WIDTH);
    EXPECT_EQ(infoSidebar->x(), 960 - SIDEBAR_WIDTH);
    // The sidebar already has its place while detached, so opening it needs no further layout.
    EXPECT_EQ(cropsSidebar->parent(), nullptr);
    EXPECT_EQ(HUD::returnButton()->parent(), nullptr);
    EXPECT_EQ(HUD::returnButton()->x(), button.x());
    EXPECT_EQ(HUD::returnButton()->y(), button.y());
    // A first run starts the tutorial pointing at the build button.
    const auto& arrow = *hud().openBuildMenuArrow();
    EXPECT_EQ(arrow.parent().get(), &hud());
    EXPECT_EQ(arrow.x(), button.x() - 20);
    EXPECT_EQ(arrow.y(), button.y() + 20);
}

TEST_F(HudFrameTest, TheBuildButtonFollowsTheTutorial) {
    struct Case {
        std::int32_t stage;
        bool opens;
        std::int32_t stageAfter;
    };
    // Stages 1 and 5 open the menu and move on by one, 2 and 11 open it without a change, and 3, 4
    // and 9 refuse the tap.
    for (const Case c : {Case{1, true, 2}, Case{2, true, 2}, Case{3, false, 3}, Case{4, false, 4},
                         Case{5, true, 6}, Case{9, false, 9}, Case{11, true, 11}}) {
        SCOPED_TRACE(c.stage);
        FarmGame::tutorialStage = c.stage;
        // At stage 5 this puts the arrow up, so that its removal by the tap can be seen.
        hud().activeTut5();
        // A state other than the normal one, so an accepted tap can be told from a refused one.
        GameStateHolder::currentGameState = GameState::PlacingBuilding;
        buildMenu->updates.clear();
        takeSounds();

        tapOn(*HUD::buildButton());
        EXPECT_EQ(FarmGame::tutorialStage, c.stageAfter);
        EXPECT_EQ(buildMenu->updates.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(buildMenu->visible(), c.opens);
        EXPECT_EQ(takeSounds(), c.opens
                                    ? std::vector<std::string>{std::string(Sounds::OPEN_BUILD_MENU)}
                                    : std::vector<std::string>{});
        EXPECT_EQ(GameStateHolder::currentGameState,
                  c.opens ? GameState::GameScreenNormal : GameState::PlacingBuilding);
        if (c.stage == 1 || c.stage == 5) {
            EXPECT_EQ(hud().openBuildMenuArrow()->parent(), nullptr);
        }

        // An opened menu is run through both slides to its end, so the next case finds it parked
        // and the button ready for a tap.
        if (c.opens) {
            advance(HUD::OPEN_SECONDS);
            HUD::exitBuildMenu();
            advance(HUD::CLOSE_SECONDS);
        }
        // Unlocked by hand, so that no case inherits a locked ground from the one before.
        ground().setTouchable(true);
    }
}

TEST_F(HudFrameTest, TheMenuBouncesInAndEasesOut) {
    FarmGame::tutorialStage = 11;
    tapOn(*HUD::buildButton());
    EXPECT_FALSE(ground().touchable());
    EXPECT_FALSE(buildMenu->touchable());
    // The moment the tap's frame ended, the slide had started from the parked place.
    const float startedAt = buildMenu->y();
    EXPECT_LE(startedAt, 0);

    // One frame of the slide has already run since the tap, so it is taken off to stop at the
    // halfway time.
    advance(HUD::OPEN_SECONDS / 2 - 1.0f / 60);
    // The distance still to go is the height times what is left of the progress: at a progress of
    // 0.75 the menu would stand at -400 * 0.25 = -100.
    const float expected =
        -BUILD_MENU_HEIGHT * (1 - scene::applyTransition(scene::Transition::EaseOutBounce, 0.5f));
    EXPECT_NEAR(buildMenu->y(), expected, 0.5f);
    EXPECT_TRUE(ground().visible());
    // This stops 0.01 s before the end, where the menu must still refuse touches. The next step of
    // 0.02 s crosses the end, and only then do the menu's touch and the ground's hiding change.
    advance(HUD::OPEN_SECONDS / 2 - 0.01f);
    EXPECT_FALSE(buildMenu->touchable());
    advance(0.02f);
    EXPECT_EQ(buildMenu->y(), 0);
    EXPECT_TRUE(buildMenu->touchable());
    EXPECT_FALSE(ground().visible());

    takeSounds();
    HUD::exitBuildMenu();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{std::string(Sounds::CLOSE_BUILD_MENU)});
    // The ground must be back before the slide out begins to uncover it.
    EXPECT_TRUE(ground().visible());
    EXPECT_TRUE(ground().touchable());
    EXPECT_FALSE(HUD::buildButton()->touchable());
    // A tap on the button while the menu slides out does nothing.
    buildMenu->updates.clear();
    tapOn(*HUD::buildButton());
    EXPECT_TRUE(buildMenu->updates.empty());
    // The slide out went on during the tap above, so two frames are taken off to reach its halfway
    // time.
    advance(HUD::CLOSE_SECONDS / 2 - 2.0f / 60);
    // Closing runs the other way, so here the progress itself scales the height: 0.875 would give
    // -400 * 0.875 = -350.
    EXPECT_NEAR(buildMenu->y(),
                -BUILD_MENU_HEIGHT * scene::applyTransition(scene::Transition::EaseOut, 0.5f),
                0.5f);
    advance(HUD::CLOSE_SECONDS / 2);
    EXPECT_FALSE(buildMenu->visible());
    EXPECT_EQ(buildMenu->y(), -BUILD_MENU_HEIGHT);
    EXPECT_TRUE(HUD::buildButton()->touchable());
}

TEST_F(HudFrameTest, TheReturnButtonLeavesEditMode) {
    // Edit mode is set up by hand with these calls and the state below, so the single tap has all
    // of it to undo.
    HUD::hideBuildButton();
    HUD::hideInfobox();
    HUD::showReturnButton();
    GameStateHolder::currentGameState = GameState::EditMode;
    takeSounds();

    tapOn(*HUD::returnButton());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{std::string(Sounds::BACK)});
    EXPECT_TRUE(HUD::buildButton()->visible());
    EXPECT_EQ(HUD::infobox()->parent().get(), &hud());
    EXPECT_EQ(HUD::returnButton()->parent(), nullptr);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::GameScreenNormal);
}

TEST_F(HudFrameTest, TheCropListLeadsTheTutorialFromStageFourToFive) {
    FarmGame::tutorialStage = 4;
    takeSounds();
    WorldCallbacks::showCropsSidebar(true);
    EXPECT_EQ(takeSounds(),
              std::vector<std::string>{std::string(Sounds::SELECT_BUILDING_BUILD_MENU)});
    EXPECT_EQ(cropsSidebar->updates, std::vector<bool>{true});
    // The arrow must be added after the sidebar, or the sidebar would cover it.
    EXPECT_TRUE(topmost(*hud().cropsSidebarArrow()));
    EXPECT_EQ(hud().cropsSidebarArrow()->x(), 820);
    EXPECT_EQ(hud().cropsSidebarArrow()->y(), 50);
    EXPECT_FALSE(ground().touchable());

    WorldCallbacks::exitCropsSidebar();
    EXPECT_EQ(cropsSidebar->parent(), nullptr);
    EXPECT_EQ(hud().cropsSidebarArrow()->parent(), nullptr);
    EXPECT_EQ(FarmGame::tutorialStage, 5);
    EXPECT_TRUE(ground().touchable());

    // Later the list opens and closes with nothing else.
    WorldCallbacks::showCropsSidebar(false);
    WorldCallbacks::exitCropsSidebar();
    EXPECT_EQ(FarmGame::tutorialStage, 5);
    EXPECT_EQ(hud().cropsSidebarArrow()->parent(), nullptr);
}

TEST_F(HudFrameTest, TheInfoSidebarAndTheDialogsOpenOnTop) {
    takeSounds();
    WorldCallbacks::showInfoSidebar(false);
    EXPECT_TRUE(topmost(*infoSidebar));
    EXPECT_EQ(infoSidebar->updates, std::vector<bool>{false});
    WorldCallbacks::exitInfoSidebar();
    EXPECT_EQ(infoSidebar->parent(), nullptr);
    // Both sounds are taken in one go, so their order is tested too.
    EXPECT_EQ(takeSounds(),
              (std::vector<std::string>{std::string(Sounds::SELECT_BUILDING_BUILD_MENU),
                                        std::string(Sounds::BACK)}));
    // Closing what is not shown changes nothing.
    HUD::exitInfoSidebar();
    HUD::exitDeleteDialog();

    WorldCallbacks::showDeleteDialog();
    EXPECT_TRUE(topmost(*HUD::deleteDialog()));
    HUD::exitDeleteDialog();
    EXPECT_EQ(HUD::deleteDialog()->parent(), nullptr);

    int cancelled = 0;
    HudCallbacks::cancelCurrentCrop = [&cancelled] { ++cancelled; };
    HUD::showCancelDialog();
    // Answering yes runs the callback and also detaches the dialog, so no separate exit call is
    // needed.
    tapOn(*HUD::cancelDialog()->yesButton());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(HUD::cancelDialog()->parent(), nullptr);
}

TEST_F(HudFrameTest, TheHqButtonAsksTheQuestsOncePerPress) {
    int presses = 0;
    HudCallbacks::onHqbuttonClick = [&presses] { ++presses; };
    // The tap lands where the hidden button lies, so it is the visible flag that keeps this press
    // from counting.
    tapOn(*HUD::hqButton());
    EXPECT_EQ(presses, 0);  // hidden
    HUD::showhqButton();
    tapOn(*HUD::hqButton());
    EXPECT_EQ(presses, 1);
    HUD::hidehqButton();
    EXPECT_FALSE(HUD::hqButton()->visible());
}

TEST_F(HudFrameTest, TutorialArrowsLockTheWorld) {
    WorldCallbacks::activateTut10();
    const auto& arrow = *hud().useRainbowArrow();
    EXPECT_EQ(arrow.x(), 870);
    // Half the height is taken off to centre the arrow on y 365; one 50 high would sit at 340.
    EXPECT_EQ(arrow.y(), 365 - arrow.height() / 2);
    EXPECT_FALSE(ground().touchable());
    HUD::deactivateTut10();
    EXPECT_EQ(arrow.parent(), nullptr);
    EXPECT_TRUE(ground().touchable());

    FarmGame::tutorialStage = 6;
    // The arrow has been up since the farm was entered. Taking it off means that a parent found
    // later can only come from activeTut5.
    hud().openBuildMenuArrow()->removeFromParent();
    hud().activeTut5();
    EXPECT_TRUE(ground().touchable());
    EXPECT_EQ(hud().openBuildMenuArrow()->parent(), nullptr);
    FarmGame::tutorialStage = 5;
    hud().activeTut5();
    EXPECT_FALSE(ground().touchable());
    EXPECT_EQ(hud().openBuildMenuArrow()->parent().get(), &hud());
}

TEST_F(HudFrameTest, EveryCloseOfTheDialogueRechecksTheQuests) {
    int rechecks = 0;
    std::vector<std::int32_t> built;
    HudCallbacks::applyNonDuplicableBuildings = [&rechecks] { ++rechecks; };
    WorldCallbacks::buildingBuilt = [&built](std::int32_t type) { built.push_back(type); };
    FarmGame::tutorialStage = 11;

    HUD::exitFullscreenDialog(false);
    EXPECT_EQ(rechecks, 1);
    EXPECT_TRUE(built.empty());  // one worker house counts nothing
    // With more than one worker house, the two closes that follow leave two entries in built.
    GameStateHolder::addWorkerHouse(2);
    HUD::exitFullscreenDialog(true);
    HUD::exitFullscreenDialog(false);
    EXPECT_EQ(rechecks, 3);
    EXPECT_EQ(built, (std::vector<std::int32_t>{BuildingsData::WORKER_HOUSE,
                                                BuildingsData::WORKER_HOUSE}));

    // At stage 5 on level 2, an unfinished close hands the tutorial to the build button.
    loadLevel(2, 200);
    FarmGame::tutorialStage = 5;
    hud().openBuildMenuArrow()->removeFromParent();
    ground().setTouchable(false);
    // The flag decides: true leaves the arrow off even though stage and level fit, and the call
    // with false then puts it up.
    HUD::exitFullscreenDialog(true);
    EXPECT_EQ(hud().openBuildMenuArrow()->parent(), nullptr);
    HUD::exitFullscreenDialog(false);
    EXPECT_EQ(hud().openBuildMenuArrow()->parent().get(), &hud());
    EXPECT_FALSE(ground().touchable());  // untouchable again by the arrow's step
}

// A loaded game never starts the tutorial's arrow.
class HudLoadedGameTest : public test::HudFixture {};

TEST_F(HudLoadedGameTest, ALoadedGameShowsNoArrow) {
    // The file must exist before the farm is entered, which is why this test's fixture does not
    // enter it in SetUp.
    Utils::writeFile(SaveData::SAVE_FILE, u"2;");
    ASSERT_TRUE(SaveData::isFirstRun() == false);
    enterFarmWithPanels();
    EXPECT_EQ(hud().openBuildMenuArrow()->parent(), nullptr);
}

}  // namespace
}  // namespace farm
