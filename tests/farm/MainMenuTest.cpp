/*
 * Drives the main menu through simulated frames and taps: its layout, its animations, the settings
 * panel, the ways into the farm and the news line. Most tests begin with startGame(), which runs
 * past the logo splash, and then step time with frames() or seconds() to land inside or just after
 * a move. The game keeps static state, so a test that starts several games removes the old one and
 * calls resetGameState() before the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MainMenuTestFixture.h"
#include "farm/GameError.h"
#include "farm/SaveData.h"
#include "farm/display/Loading.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/EnterNameScreen.h"
#include "farm/hud/HUD.h"
#include "farm/hud/mainmenu/NewsLine.h"

namespace farm {
namespace {

class MainMenuTest : public test::MainMenuFixture {};

TEST_F(MainMenuTest, TheMenuFillsTheScreensHeightUnderTheSplash) {
    for (const double aspect : {1.5, 16.0 / 9, 4.0 / 3}) {
        // The stage stays 960 wide and its height follows the aspect: 640, 540 and 720 for the
        // three shapes. The game is created by hand here because startGame() would run on until
        // the splash is gone, and the overlay is checked while it still shows.
        stage = scene::Stage::create(960, static_cast<float>(960 / aspect));
        game = FarmGame::create(stage->juggler(), aspect);
        stage->addChild(game);
        // Built with the root, beneath the logo splash, the news line above it.
        EXPECT_FALSE(services.overlay.empty());
        ASSERT_TRUE(game->mainMenu);
        EXPECT_TRUE(onRoot(menu()));
        EXPECT_EQ(game->getChildIndex(*game->newsLine()), game->getChildIndex(*game->mainMenu) + 1);
        EXPECT_EQ(MainMenu::instance(), game->mainMenu);

        EXPECT_FLOAT_EQ(menu().scaleX(), static_cast<float>(FarmGame::maxY) /
                                             MainMenu::getTexture("background_txt")->height());
        const scene::TexturePtr picture = MainMenu::getTexture("background_txt");
        const scene::Point topLeft = menu().localToGlobal({0, 0});
        // The middle of the picture's lower edge must land at x = 480, half of 960, so the picture
        // is centred whatever its scaled width.
        const scene::Point bottomMiddle =
            menu().localToGlobal({picture->width() / 2, picture->height()});
        EXPECT_NEAR(topLeft.y, 0, 0.01);
        EXPECT_NEAR(bottomMiddle.x, 480, 0.01);
        EXPECT_NEAR(game->globalToLocal(bottomMiddle).y, FarmGame::maxY, 0.01);
        // The clouds wrap beyond the screen's edges, wherever those fall on the picture.
        EXPECT_NEAR(menu().localToGlobal({menu().minX(), 0}).x, 0, 0.01);
        // minX() and maxX() are in the menu's own coordinates; converted to the stage they must
        // meet its edges at 0 and 960.
        EXPECT_NEAR(menu().localToGlobal({menu().maxX(), 0}).x, 960, 0.01);
        game->removeFromParent();
        game.reset();
        test::resetGameState();
    }
}

TEST_F(MainMenuTest, PicturesComeFromTheMenusOwnCacheUntilItIsDisposed) {
    startGame();
    const scene::TexturePtr first = MainMenu::getTexture("logo_txt");
    EXPECT_EQ(MainMenu::getTexture("logo_txt"), first);
    EXPECT_EQ(menu().logo()->texture(), first);
    // A picture outside the menu's own set is an error, not a fallback to another cache.
    EXPECT_THROW(MainMenu::getTexture("hud_arrow_txt"), GameError);
    for (std::string_view name : MainMenu::PICTURES)
        EXPECT_TRUE(services.resources.contains(MainMenu::resourceName(name))) << name;
    menu().dispose();
    // After dispose() the same name gives a different picture object, so a pointer kept from
    // before no longer matches what getTexture() returns.
    EXPECT_NE(MainMenu::getTexture("logo_txt"), first);
}

TEST_F(MainMenuTest, RaysTurnAndCloudsDriftAndWrap) {
    startGame();
    const float turn = menu().rays()->rotation();
    frames(10);
    EXPECT_NEAR(menu().rays()->rotation() - turn, 10 * MainMenu::RAY_TURN, 1e-5);
    const auto& cloud = *menu().clouds()[0];
    const float x = cloud.x();
    frames(10);
    EXPECT_NEAR(cloud.x() - x, 10 * MainMenu::CLOUD_STEP, 1e-3);
    // Placed right at the limit, the cloud passes it with the next frame and must restart exactly
    // one margin left of the edge, with no part of the step carried over.
    menu().clouds()[1]->setX(menu().maxX() + MainMenu::CLOUD_MARGIN);
    frames();
    EXPECT_FLOAT_EQ(menu().clouds()[1]->x(), menu().minX() - MainMenu::CLOUD_MARGIN);
    // Nothing of the picture but the two buttons takes a touch.
    EXPECT_FALSE(menu().logo()->touchable());
    EXPECT_FALSE(menu().rays()->touchable());
    EXPECT_FALSE(menu().clouds()[2]->touchable());
}

// Opening lifts the logo out first and then lowers the panel; closing runs the other way. The flag
// changes with the accepted tap, before anything has arrived, so a second accepted tap would show
// as a flipped flag.
TEST_F(MainMenuTest, TheSettingsButtonSlidesThePanelInTwoMovesAndWaitsForThem) {
    startGame();
    const float logoHeight = menu().logo()->height();
    const float panelHeight = menu().settings()->height();
    EXPECT_FLOAT_EQ(menu().settings()->y(), -panelHeight);
    tapOn(*menu().settingButton());
    EXPECT_TRUE(menu().settingIsDisplayed);
    seconds(0.3);
    tapOn(*menu().settingButton());  // during the first move
    seconds(0.5);
    tapOn(*menu().settingButton());  // during the second
    EXPECT_TRUE(menu().settingIsDisplayed);
    // 0.3 + 0.5 + 0.3 = 1.1 s have now passed since the first tap, enough for both moves to end.
    seconds(0.3);
    EXPECT_FLOAT_EQ(menu().logo()->y(), -logoHeight);
    EXPECT_FLOAT_EQ(menu().settings()->y(), MainMenu::TOP_Y);

    tapOn(*menu().settingButton());
    EXPECT_FALSE(menu().settingIsDisplayed);
    seconds(1.05);
    EXPECT_FLOAT_EQ(menu().settings()->y(), -panelHeight);
    EXPECT_FLOAT_EQ(menu().logo()->y(), MainMenu::TOP_Y);
}

TEST_F(MainMenuTest, PlayAfterASaveFadesToBlackThatCatchesTouchesThenBuildsTheFarm) {
    leaveASave();
    startGame();
    tapOn(*menu().playButton());
    ASSERT_TRUE(onRoot(menu()));
    const auto blackout = menu().blackout();
    EXPECT_EQ(blackout->parent().get(), game->mainMenu.get());
    seconds(0.5);
    // Half the opacity after 0.5 s means the fade lasts about one second.
    EXPECT_NEAR(blackout->alpha(), 0.5, 0.05);
    tapOn(*menu().playButton());  // the black layer takes it
    tapOn(*menu().settingButton());
    EXPECT_FALSE(menu().settingIsDisplayed);
    // 0.5 + 0.52 s takes the clock just past the fade, but not past the 0.1 s of loading that
    // follows, so there must be no ground yet.
    seconds(0.52);
    // The loading screen for 0.1 s, then the farm; the news line goes with the menu.
    ASSERT_EQ(FarmGame::ground(), nullptr);
    // The last child is drawn on top, so the loading screen must be there to cover the rest.
    EXPECT_NE(std::dynamic_pointer_cast<Loading>(game->getChildAt(game->numChildren() - 1)),
              nullptr);
    seconds(0.12);
    ASSERT_NE(FarmGame::ground(), nullptr);
    EXPECT_FALSE(game->mainMenu);
    EXPECT_FALSE(game->newsLine());
    // The game was reset after saving, so this stage shows that the farm was opened from the save.
    EXPECT_EQ(FarmGame::tutorialStage, SaveData::SAVING_STAGE);
}

TEST_F(MainMenuTest, TheMenuOpenedFromTheFarmReturnsToItAtOnce) {
    enterSavedFarm();
    // Kept to compare by address later: the same pointer means the farm was hidden and shown
    // again, not rebuilt.
    Ground* const farm = FarmGame::ground();
    ASSERT_NE(farm, nullptr);
    tapOn(*HUD::infobox()->avatar());
    tapOn(*HUD::avatarMenu()->homeButton());
    ASSERT_TRUE(game->mainMenu);
    EXPECT_FALSE(farm->visible());
    EXPECT_TRUE(onRoot(menu()));
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1), game->mainMenu);
    const std::size_t children = game->numChildren();

    // The menu over the farm goes straight back.
    tapOn(*menu().playButton());
    EXPECT_EQ(FarmGame::ground(), farm);
    EXPECT_TRUE(farm->visible());
    EXPECT_FALSE(game->mainMenu);
    EXPECT_EQ(game->numChildren(), children - 1);
    // A delayed build would have finished within 0.2 s, as it does in the other tests, so the
    // unchanged pointer rules one out.
    seconds(0.2);
    EXPECT_EQ(FarmGame::ground(), farm);
}

TEST_F(MainMenuTest, ASecondPlayWhileTheFarmIsBuiltDoesNothing) {
    startGame();
    game->play();
    game->play();
    seconds(0.2);
    ASSERT_NE(FarmGame::ground(), nullptr);
    // The children are counted because ground() returns one farm even if a second had been added
    // to the root.
    std::size_t grounds = 0;
    for (std::size_t i = 0; i < game->numChildren(); ++i)
        grounds += dynamic_cast<Ground*>(game->getChildAt(i).get()) != nullptr ? 1 : 0;
    EXPECT_EQ(grounds, 1u);
    // Shown again and again without a menu to remove.
    game->play();
    EXPECT_TRUE(FarmGame::ground()->visible());
}

TEST_F(MainMenuTest, TheNewsLineShowsAWholeTwoHundredAnswerAndOpensTheSite) {
    startGame();
    const NewsLine& line = *game->newsLine();
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].url, FEED_URL);
    EXPECT_EQ(http().requests()[0].method, "GET");
    EXPECT_FALSE(line.touchable());
    EXPECT_TRUE(line.FeedTxt()->text().empty());
    // Before the answer the line takes no touch, so a tap where it lies must not open the browser.
    tap({480, 15});
    EXPECT_TRUE(opened().empty());

    // 600 letters and a line break must come out as exactly MAX_LENGTH letters.
    const std::string news = std::string(600, 'I') + "\n";
    http().answer(FEED_URL, news);
    http().poll();
    EXPECT_EQ(line.FeedTxt()->text(), std::u16string(NewsLine::MAX_LENGTH, u'I'));
    EXPECT_EQ(line.FeedTxt()->color(), scene::Color(0x000000));
    EXPECT_TRUE(line.plate()->visible());
    EXPECT_TRUE(line.touchable());
    tap({480, 15});
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], OnlineHooks::DEFAULT_BASE_ADDRESS);

    // Gone once the farm is built, for the rest of the run.
    game->play();
    seconds(0.2);
    EXPECT_FALSE(game->newsLine());
}

TEST_F(MainMenuTest, AFailedOrRefusedNewsRequestLeavesTheLineEmpty) {
    // Both failures must look the same to the player; the error body "oops" in particular must not
    // appear as news.
    for (const bool refused : {false, true}) {
        startGame();
        if (refused)
            http().answer(FEED_URL, "oops", 500);
        else
            http().fail(FEED_URL, "no route");
        http().poll();
        EXPECT_TRUE(game->newsLine()->FeedTxt()->text().empty());
        EXPECT_FALSE(game->newsLine()->touchable());
        EXPECT_FALSE(game->newsLine()->plate()->visible());
        game->removeFromParent();
        game.reset();
        test::resetGameState();
    }
}

}  // namespace
}  // namespace farm
