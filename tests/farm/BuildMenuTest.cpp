/*
 * Plays the build menu as a player would, by taps and drags, and checks what each purchase does to
 * gold, rainbows, workers, flags, game state and the save file. A purchase runs from the build
 * button to a tab, to the icon in the middle and, for some items, through a yes or no question.
 * The tutorial tests start one stage early, because opening the menu moves the stage on. Game
 * state, HUD and dialog are static and shared, so a test that buys repeatedly has to close the
 * menu and reset the state between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Assets.h"
#include "BuildMenuFixture.h"
#include "farm/Sounds.h"
#include "farm/TextCodec.h"
#include "farm/XORcipher.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/BuildMenuPurchase.h"

namespace farm {
namespace {

using Tab = BuildMenu::Tab;

class BuildMenuTest : public test::BuildMenuFixture {
  protected:
    // Rich enough that every item on the way to another is open.
    void richPlayer() {
        // The fields are loaded first, so nothing they set can replace the rainbows and houses
        // given afterwards. The gold lasts through the table of purchases: 300000 - 100 + 1000 -
        // 200000 leaves 100900, and the rainbow items take 10 + 10 + 8 = 28 of the 100 extra.
        progress(20, 300000, 10);
        GameStateHolder::extraRainbow = 100;
        GameStateHolder::addWorkerHouse(10);
    }

    void tapTab(Tab tab) {
        tapOn(*menu().tabArea(tab));
        frames();
    }

    // Opens the menu on a tab and taps the icon with that item until it is bought.
    void buy(Tab tab, std::int32_t id) {
        // The menu has to be closed at this point, since the build button is what opens it.
        openMenu();
        tapTab(tab);
        const BuildMenuCarousel& carousel = *menu().carousel(tab);
        const auto& icons = carousel.icons();
        // An icon's place in its carousel is not its id, so it is looked up; the distance from the
        // start then gives the index.
        const auto at = std::find_if(icons.begin(), icons.end(),
                                     [id](const auto& icon) { return icon->id() == id; });
        ASSERT_NE(at, icons.end());
        bringToCentre(carousel, static_cast<std::size_t>(at - icons.begin()));
        // Only a tap on the selected icon buys; on another icon it would just bring that one to
        // the middle. For an item without a question the purchase is done when this returns.
        tap(iconPoint(carousel, carousel.selectionIndex()));
    }

    static std::u16string decoded(const std::u16string& file) {
        // The text read from disk goes back to UTF-8 first, because the cipher works on that form.
        return XORcipher::decode(TextCodec::toUtf8(file));
    }

    bool questionShown() {
        const auto& dialog = FarmGame::yesNoDialog();
        // The dialog object may exist while off the stage, hence the parent test. Plain messages
        // use the same dialog with the yes button hidden, so that button tells a question from a
        // message.
        return dialog && dialog->parent() && dialog->yesButton()->visible();
    }

    void answer(bool yes) {
        // A failed ASSERT leaves only this helper; the calling test runs on and reports its own
        // checks.
        ASSERT_TRUE(questionShown());
        const auto& dialog = FarmGame::yesNoDialog();
        tapOn(yes ? *dialog->yesButton() : *dialog->noButton());
        frames();
    }

    // The menu has slid away and hidden itself.
    bool menuClosed() {
        // This moves the clock on, so it is not a mere query. If nothing has told the menu to
        // close, it is still visible after the wait and the result is false.
        advance(HUD::CLOSE_SECONDS + 0.1f);
        frames();
        return !menu().visible();
    }
};

TEST_F(BuildMenuTest, EachKindOfItemIsPaidAndAppliedOnlyAsItsRuleSays) {
    struct Case {
        const char* key;
        Tab tab;
        bool asks;
        std::int32_t gold;  // change of gold on yes
        std::int32_t rainbows;
        const char* flag;
        std::uint32_t state;
        bool saves;
    };
    // An item that still has to be placed shows no change of gold and no save: the menu only
    // starts the placing. The others are paid, applied and saved at once.
    const Case cases[] = {
        {"worker", Tab::PROPS, false, -100, 0, nullptr, GameState::GameScreenNormal, true},
        {"upgrade_tulipa", Tab::RAINBOW_ITEMS, true, 0, -10, "UPGRADE_TULIPA",
         GameState::GameScreenNormal, true},
        {"seed_violet", Tab::RAINBOW_ITEMS, true, 0, -10, "SEED_VIOLET",
         GameState::GameScreenNormal, true},
        {"seed_storage", Tab::BUILDINGS, false, 0, 0, nullptr, GameState::PlacingBuilding, false},
        {"coin_1000", Tab::RAINBOW_ITEMS, true, 1000, -8, nullptr, GameState::GameScreenNormal,
         true},
        {"gift", Tab::PROPS, false, -200000, 0, nullptr, GameState::GameScreenNormal, true},
        {"worker_rainbow_house", Tab::BUILDINGS, true, 0, 0, nullptr, GameState::PlacingBuilding,
         false},
        {"garden", Tab::BUILDINGS, false, 0, 0, nullptr, GameState::PlacingBuilding, false},
    };
    enterWithMenu();
    richPlayer();
    for (const Case& c : cases) {
        std::int32_t id = 0;
        // The search has no upper bound, so each key in the table must be one that BuildingsData
        // knows.
        while (BuildingsData::getId(id) != c.key)
            ++id;
        // No comes before yes, so that refusing is tried while the item is still unbought. Items
        // that do not ask have no refusal and go straight to the second round.
        for (const bool yes : {false, true}) {
            if (!c.asks && !yes)
                continue;
            SCOPED_TRACE(std::string(c.key) + (yes ? " yes" : " no"));
            // Taken before the purchase and after pending writes are through, so a late write from
            // the round before cannot pass for this one's save.
            const std::u16string fileBefore = savedFile();
            const std::int32_t gold = GameStateHolder::currentGoldAmount();
            const std::uint32_t rainbows = GameStateHolder::currentRainbow();
            const std::uint32_t workers = GameStateHolder::currentWorkers();
            buy(c.tab, id);
            ASSERT_EQ(questionShown(), c.asks);
            if (c.asks)
                answer(yes);
            // The item counts as selected even when the answer is no.
            EXPECT_EQ(GameStateHolder::selectedBuildingID, id);
            EXPECT_EQ(GameStateHolder::currentGoldAmount(), gold + (yes ? c.gold : 0));
            // Both sides are made signed because the change can be negative: 100 rainbows and -10
            // must give 90.
            EXPECT_EQ(static_cast<std::int32_t>(GameStateHolder::currentRainbow()),
                      static_cast<std::int32_t>(rainbows) + (yes ? c.rainbows : 0));
            if (c.flag) {
                // After a no this also proves that the flag was not set before the answer.
                EXPECT_EQ(GameStateHolder::getFlag(c.flag), yes);
            }
            EXPECT_EQ(GameStateHolder::currentWorkers(),
                      workers + (c.key == std::string("worker") ? 1 : 0));
            EXPECT_EQ(GameStateHolder::currentGameState,
                      yes ? c.state : GameState::GameScreenNormal);
            // A refusal leaves the menu open, so the same call must then give false.
            EXPECT_EQ(menuClosed(), yes);
            // What lies on disk is the state after paying, never the gain without the price.
            const std::u16string fileAfter = savedFile();
            if (yes && c.saves) {
                EXPECT_NE(fileAfter, fileBefore);
                // The save string is only a part of the file, so it is searched for in the decoded
                // text, not compared with the whole.
                EXPECT_NE(decoded(fileAfter).find(GameStateHolder::getSaveString()),
                          std::u16string::npos);
            } else {
                EXPECT_EQ(fileAfter, fileBefore);
            }
            if (!yes) {
                // The menu is still open after a no and is closed by hand, or the next round could
                // not open it with the build button.
                HUD::exitBuildMenu();
                EXPECT_TRUE(menuClosed());
            }
            // A purchase can leave a message on the stage, as the gift does. A tap on its box
            // removes it before it can get in the way of the next round.
            if (const auto& message = FarmGame::yesNoDialog(); message && message->parent())
                tapOn(*message->box());
            // Placing an item would otherwise carry over, and the next round expects the normal
            // state when the answer is no.
            GameStateHolder::currentGameState = GameState::GameScreenNormal;
        }
    }
    EXPECT_TRUE(GameStateHolder::prizePurchased());
}

TEST_F(BuildMenuTest, TheGiftCongratulatesInAMessageThatClosesOnATap) {
    enterWithMenu();
    richPlayer();
    buy(Tab::PROPS, 139);
    const auto& dialog = FarmGame::yesNoDialog();
    ASSERT_TRUE(dialog && dialog->parent());
    EXPECT_FALSE(dialog->yesButton()->visible());
    EXPECT_FLOAT_EQ(dialog->message()->fontSize(), BuildMenuPurchase::GIFT_FONT_SIZE);
    EXPECT_FALSE(dialog->message()->text().empty());
    tapOn(*dialog->box());
    // Closing takes the dialog off the stage but keeps the object, which is why it can still be
    // asked for its parent.
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_TRUE(menuClosed());
    openMenu();
    tapTab(Tab::PROPS);
    EXPECT_TRUE(menu().propsCarousel()->icons().back()->locked());
}

TEST_F(BuildMenuTest, TabsShowOneCarouselAndTheChoiceOutlivesTheMenu) {
    enterWithMenu();
    openMenu();
    // Empties the record, so the sounds of opening the menu do not mix with the click checked
    // below.
    takeSounds();
    tapTab(Tab::RAINBOW_ITEMS);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{std::string(Sounds::BUILD_MENU_TAB_CLICK)});
    for (const Tab tab : {Tab::BUILDINGS, Tab::PROPS, Tab::RAINBOW_ITEMS}) {
        const bool selected = tab == Tab::RAINBOW_ITEMS;
        EXPECT_EQ(menu().carousel(tab)->visible(), selected);
        // Hiding alone is not enough; the carousels of the other tabs must be disabled too.
        EXPECT_EQ(menu().carousel(tab)->enabled(), selected);
        EXPECT_EQ(menu().tabMarker(tab)->visible(), selected);
    }
    tapOn(*menu().backButton());
    EXPECT_TRUE(menuClosed());
    openMenu();
    EXPECT_EQ(menu().selectedTab(), Tab::RAINBOW_ITEMS);
    EXPECT_TRUE(menu().rainbowItemsCarousel()->visible());
}

TEST_F(BuildMenuTest, TheEditButtonLeavesTheMenuForTheEditMode) {
    enterWithMenu();
    openMenu();
    takeSounds();
    tapOn(*menu().editButton());
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::EditMode);
    // The pieces leave in different ways: the build button is hidden where it is, while the info
    // box is taken off its parent and the return button is put on one.
    EXPECT_FALSE(HUD::buildButton()->visible());
    EXPECT_EQ(HUD::infobox()->parent(), nullptr);
    EXPECT_NE(HUD::returnButton()->parent(), nullptr);
    const std::vector<std::string> sounds = takeSounds();
    // The sound need only be among those played, so others heard during the change do not matter.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string(Sounds::OPEN_BUILD_MENU)),
              sounds.end());
    EXPECT_TRUE(menuClosed());
}

TEST_F(BuildMenuTest, AtStageTwoOnlyTheGardenAnswersAndTheMenuHoldsStill) {
    // Starts at stage 1; opening the menu is the step that leads to stage 2.
    enterWithMenu(1.5, 1);
    openMenu();
    ASSERT_EQ(FarmGame::tutorialStage, 2);
    const BuildMenuCarousel& buildings = *menu().buildingCarousel();
    EXPECT_NE(buildings.leftArrow()->parent(), nullptr);
    EXPECT_NE(buildings.rightArrow()->parent(), nullptr);
    takeSounds();
    for (const Tab tab : {Tab::PROPS, Tab::RAINBOW_ITEMS})
        tapTab(tab);
    tapOn(*menu().backButton());
    tapOn(*menu().editButton());
    // A button that answers would click, so silence shows that the taps were ignored; the tab and
    // the open menu confirm it.
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(menu().selectedTab(), Tab::BUILDINGS);
    EXPECT_TRUE(menu().visible());

    const float stripX = buildings.strip()->x();
    drag(iconPoint(buildings, 0), {iconPoint(buildings, 0).x - 200, iconPoint(buildings, 0).y});
    EXPECT_EQ(buildings.strip()->x(), stripX);
    // The garden is the first icon and already in the middle, so a single tap chooses it.
    tap(iconPoint(buildings, 0));
    EXPECT_EQ(FarmGame::tutorialStage, 3);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::PlacingBuilding);
    EXPECT_TRUE(menuClosed());
}

TEST_F(BuildMenuTest, StageSixLeadsToThePropsTabAndStageSevenToTheWorker) {
    enterWithMenu(1.5, 5);
    // The 300 gold covers the worker bought at the end, who costs 100, and the count starts at one
    // worker, so it must end at two.
    progress(2, 300);
    GameStateHolder::addWorkerHouse();
    openMenu();
    ASSERT_EQ(FarmGame::tutorialStage, 6);
    EXPECT_NE(menu().propsTabLeftArrow()->parent(), nullptr);
    EXPECT_FLOAT_EQ(menu().propsTabLeftArrow()->x(),
                    menu().tabMarker(Tab::PROPS)->x() + menu().tabMarker(Tab::PROPS)->width());
    // The carousel is blocked until the props tab has been tapped and is released at stage 7, as
    // checked further down.
    EXPECT_FALSE(menu().buildingCarousel()->touchable());
    takeSounds();
    tapTab(Tab::BUILDINGS);
    tapTab(Tab::RAINBOW_ITEMS);
    tapOn(*menu().backButton());
    EXPECT_TRUE(takeSounds().empty());

    tapTab(Tab::PROPS);
    EXPECT_EQ(FarmGame::tutorialStage, 7);
    EXPECT_EQ(menu().propsTabLeftArrow()->parent(), nullptr);
    EXPECT_TRUE(menu().buildingCarousel()->touchable());
    const BuildMenuCarousel& props = *menu().propsCarousel();
    EXPECT_NE(props.leftArrow()->parent(), nullptr);
    // Only the worker answers: a tap on its neighbour selects nothing.
    tap(iconPoint(props, 1));
    // Waits long enough for a glide to the neighbour to finish, so a selection that came late
    // would show as well.
    advance(1);
    EXPECT_EQ(props.selectionIndex(), 0u);
    tap(iconPoint(props, 0));
    EXPECT_EQ(FarmGame::tutorialStage, 8);
    EXPECT_EQ(GameStateHolder::currentWorkers(), 2u);
    EXPECT_TRUE(menuClosed());
}

TEST_F(BuildMenuTest, TheItemLineNamesTheSelectionAndFadesInItsLimit) {
    enterWithMenu();
    progress(1, 200);
    openMenu();
    BuildMenu& m = menu();
    EXPECT_FALSE(m.limitLabel()->visible());
    // With 200 gold the garden, at 20, has no limit to name. Spending it all makes the limit line
    // appear while the menu is open.
    GameStateHolder::spendGold(200);
    frames();
    const std::int32_t garden = static_cast<std::int32_t>(BuildingsData::GARDEN);
    EXPECT_EQ(m.nameLabel()->text(), BuildingsData::getBuildingName(garden));
    EXPECT_EQ(m.descriptionLabel()->text(), BuildingsData::getBuildingDescription(garden));
    EXPECT_EQ(m.priceLabel()->text(), u"20");
    EXPECT_EQ(m.currencyIcon()->texture(), Assets::getTexture("hud_coin_txt"));
    ASSERT_TRUE(m.limitLabel()->visible());
    EXPECT_EQ(m.limitLabel()->text(), BuildingsData::getLimitText(garden));
    advance(BuildMenu::LIMIT_FADE_SECONDS / 2);
    const float halfway = m.limitLabel()->alpha();
    // The bounds are wide because the clock moves in frames; the point is that the line is neither
    // hidden nor fully shown halfway through.
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    advance(BuildMenu::LIMIT_FADE_SECONDS);
    EXPECT_FLOAT_EQ(m.limitLabel()->alpha(), 1);

    tapTab(Tab::RAINBOW_ITEMS);
    EXPECT_EQ(m.currencyIcon()->texture(), Assets::getTexture("hud_rainbow_txt"));
    EXPECT_FLOAT_EQ(m.limitLabel()->alpha(), 1);  // shown before: no second fade
}

// Runs the layout test once for each screen shape, with the parameter as the width divided by the
// height.
class BuildMenuLayoutTest : public BuildMenuTest, public ::testing::WithParamInterface<double> {};

TEST_P(BuildMenuLayoutTest, TheItemLineKeepsClearOfTheIconAndTheEditButton) {
    enterWithMenu(GetParam());
    richPlayer();
    openMenu();
    BuildMenu& m = menu();
    // The dearest prop: its price runs to five digits.
    m.updateTexts(137);
    const scene::Rect price = m.priceLabel()->textBounds();
    // The text bounds count from the label's own corner, so the label's x is added to compare them
    // with the icon's place in the menu.
    EXPECT_GE(m.currencyIcon()->x(), m.priceLabel()->x() + price.right());
    const scene::Rect description = m.descriptionLabel()->getBounds(&m);
    EXPECT_GE(description.x, m.editButton()->x() + m.editButton()->width());
    const auto& carousel = *m.buildingCarousel();
    // The scale counts for at most 1 here: at 1.2 the icon's height is still taken as ICON_SIZE,
    // at 0.8 as four fifths of it.
    const float iconBottom =
        carousel.y() +
        static_cast<float>(std::min(1.0, carousel.iconScale())) * BuildMenuCarousel::ICON_SIZE;
    EXPECT_GE(m.limitLabel()->getBounds(&m).y, iconBottom);
}

INSTANTIATE_TEST_SUITE_P(Screens, BuildMenuLayoutTest, ::testing::Values(16.0 / 9, 1.5, 4.0 / 3));

}  // namespace
}  // namespace farm
