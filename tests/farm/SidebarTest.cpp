/*
 * Drives the crop list and the info sidebar with simulated touches and a clock that the tests move
 * by hand. The helpers write the static GameStateHolder fields a sidebar works from, open it
 * through HUD, and the tests then read its labels, bar and buttons, the state of the gardens and
 * the tutorial stage. Order matters throughout: the selected id and the timestamp are written
 * before the sidebar is shown, and after the clock moves, frames() has to run before the new
 * values are read. Gardens are set down by direct calls, while the actions under test go through
 * taps and drags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BuildMenuFixture.h"
#include "farm/Building.h"
#include "farm/CartInfo.h"
#include "farm/Sounds.h"
#include "farm/Utils.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/InfoSidebar.h"
#include "farm/hud/SelectCropSidebar.h"

namespace farm {
namespace {

class SidebarTest : public test::BuildMenuFixture {
  protected:
    void SetUp() override {
        enterWithMenu();
        GameStateHolder::groundBoundrylevel = 3;
    }

    // The cast is unchecked: it relies on HUD holding an InfoSidebar here. The panel stays
    // readable after it closes, which the tests use to look at its labels afterwards.
    InfoSidebar& info() { return static_cast<InfoSidebar&>(*HUD::infoSidebar()); }
    SelectCropSidebar& crops() { return static_cast<SelectCropSidebar&>(*HUD::cropsSidebar()); }
    CartsCarousel& list() { return *crops().carousel(); }
    // Open or closed is judged by the parent alone: a closed panel still exists but hangs on
    // nothing.
    bool shown(const scene::DisplayObject& panel) { return panel.parent() != nullptr; }
    double now() { return services.clock.nowMs(); }

    // The sidebar of a crop planted `secondsAgo`, as a tap on its garden opens it.
    void showCrop(std::uint32_t crop, double secondsAgo) {
        GameStateHolder::selectedCropID = static_cast<std::int32_t>(crop);
        // The field takes the start of the growth in milliseconds, not the present time: 60
        // seconds ago gives now - 60000. A negative secondsAgo puts the start in the future.
        GameStateHolder::currentTimestamp = now() - secondsAgo * 1000;
        HUD::showInfoSidebar(true);
    }
    void showBuilding(std::int32_t id, double secondsAgo) {
        GameStateHolder::selectedBuildingID = id;
        GameStateHolder::currentTimestamp = now() - secondsAgo * 1000;
        HUD::showInfoSidebar(false);
    }

    // A garden set down on free ground near the middle of the screen, with room around it,
    // and the conversation it may open read; its index.
    std::int32_t addGarden() {
        // The point is given in stage units, so it has to pass through the ground's own
        // coordinates before it can be turned into a grid cell.
        const scene::Point middle = ground().globalToLocal({480, 320});
        const Point cell = Utils::pixelToGrid(middle.x, middle.y);
        // A cell will do only if the 7 by 7 block from (c - 5, r - 5) to (c + 1, r + 1) lies
        // inside the grid and holds no building. The inside check comes first, so buildingsData is
        // not indexed out of range.
        const auto free = [&](std::int32_t c, std::int32_t r) {
            for (std::int32_t i = c - 5; i <= c + 1; ++i)
                for (std::int32_t j = r - 5; j <= r + 1; ++j)
                    if (!Ground::insideGrid(i, j) || ground().buildingsData[i][j].typeId != -1)
                        return false;
            return true;
        };
        // Searches growing squares around the middle: d = 0 tries one cell, d = 1 tries 3 by 3, up
        // to 29 cells away. Inner cells are tried again, but they have already failed, so the hit
        // is on the nearest ring with room.
        for (std::int32_t d = 0; d < 30; ++d)
            for (std::int32_t c = static_cast<std::int32_t>(cell.x) - d;
                 c <= static_cast<std::int32_t>(cell.x) + d; ++c)
                for (std::int32_t r = static_cast<std::int32_t>(cell.y) - d;
                     r <= static_cast<std::int32_t>(cell.y) + d; ++r)
                    if (free(c, r)) {
                        const Point at = Utils::gridToPixel(c, r);
                        Building request;
                        request.typeId = BuildingsData::GARDEN;
                        // The request carries a pixel position, not the cell, hence the way back
                        // through gridToPixel.
                        request.posX = static_cast<std::int32_t>(at.x);
                        request.posY = static_cast<std::int32_t>(at.y);
                        GameStateHolder::selectedBuildingID = BuildingsData::GARDEN;
                        ground().addBulding(request);
                        // The garden did not come through the build menu, so the helper itself
                        // sets the normal state before frames run and the conversation is tapped
                        // away.
                        GameStateHolder::currentGameState = GameState::GameScreenNormal;
                        frames();
                        // The first garden closes the first quest's conversation.
                        tapThroughConversation();
                        // cartLastIndex stands one past the newest cart, so this is right only
                        // straight after the garden was added.
                        return ground().cartLastIndex - 1;
                    }
        // Marks the test as failed without ending it; the caller goes on with index 0.
        ADD_FAILURE() << "no room for a garden";
        return 0;
    }
    CartInfo& cart(std::int32_t index) {
        return ground().cartsData[static_cast<std::size_t>(index)];
    }
    // The player taps the garden; an empty one opens the crop list, a growing one its
    // sidebar.
    void tapGarden(std::int32_t index) {
        tapOn(*cart(index).cartImage);
        frames();
    }
    // Plants without the crop list. The garden has to be selected first, because plantCrop is
    // given only the crop.
    void plant(std::int32_t index, std::uint32_t crop) {
        ground().selectedCartInstId = index;
        ground().plantCrop(static_cast<std::int32_t>(crop));
    }

    // The crop id doubles as the icon's index, and at() throws if there is no such icon. The
    // result is the icon's centre in stage units, so it must be asked for again once the list has
    // scrolled.
    Point cropPoint(std::size_t crop) {
        const scene::Rect box = list().icons().at(crop)->getBounds(stage.get());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
};

TEST_F(SidebarTest, AnOverdueBuildingShowsItDoneAndClosesAtTheNextFrame) {
    showBuilding(static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE), 7300);
    ASSERT_TRUE(shown(info()));
    // Read before any frame has run: the time left stops at 0 instead of going negative, and the
    // bar stops at full.
    EXPECT_EQ(info().timeLabel()->text(), Utils::timeSecToString(0, false));
    EXPECT_FLOAT_EQ(info().progressBar()->fill()->scaleX(), 1);
    EXPECT_TRUE(info().percentLabel()->text().empty());  // until the countdown's first step
    frames();
    EXPECT_EQ(info().percentLabel()->text(), u"100%");
    EXPECT_FALSE(shown(info()));
}

TEST_F(SidebarTest, TheCountdownFollowsTheClockAndAClockSetBackCountsAsNoTimePassed) {
    // 60 of 300 s have passed, so 240 s are left and the bar stands at 60 / 300 = 0.2.
    showCrop(CropsData::PAPITAL, 60);  // 300 s to grow
    EXPECT_EQ(info().timeLabel()->text(), Utils::timeSecToString(240, false));
    EXPECT_FLOAT_EQ(info().progressBar()->fill()->scaleX(), 0.2f);
    // 90 s more make 150 of 300 s: 50% done and 150 s left.
    services.clock.advance(90000);
    frames();
    EXPECT_EQ(info().percentLabel()->text(), u"50%");
    EXPECT_EQ(info().timeLabel()->text(), Utils::timeSecToString(150, false));

    // The start lies 60 s ahead, as after a clock set back. Elapsed time counts as 0 rather than
    // -60, so the full 300 s remain and the bar is empty.
    showCrop(CropsData::PAPITAL, -60);
    EXPECT_FLOAT_EQ(info().progressBar()->fill()->scaleX(), 0);
    EXPECT_EQ(info().timeLabel()->text(), Utils::timeSecToString(300, false));
    frames();
    EXPECT_EQ(info().percentLabel()->text(), u"0%");
}

TEST_F(SidebarTest, ASidebarOpenedAgainOutlivesTheCountdownOfTheEarlierOne) {
    showCrop(CropsData::FRANKENIA, 25);  // ends in 5 s
    HUD::exitInfoSidebar();              // a tap elsewhere on the farm
    showBuilding(static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE), 0);
    // Six seconds go past the end of the crop's countdown. If closing the sidebar had left that
    // countdown running, it would now close the panel that shows the building.
    advance(6);
    frames();
    EXPECT_TRUE(shown(info()));
    EXPECT_EQ(
        info().nameLabel()->text(),
        BuildingsData::getBuildingName(static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE)));
}

TEST_F(SidebarTest, ABuildingPictureFitsItsSquareAndHasNoCancelButton) {
    const std::int32_t office = 37;  // larger than the square
    for (const std::int32_t id : {office, 69}) {
        SCOPED_TRACE(id);
        showBuilding(id, 0);
        const scene::Image& picture = *info().picture();
        // The larger side decides the fit; the small margin allows for float rounding in the
        // scaling.
        EXPECT_LE(std::max(picture.width(), picture.height()), InfoSidebar::PICTURE_BOX + 0.01f);
        // The centre stays at (187, 115) whatever the picture's size, so x and y have to follow
        // from width and height.
        EXPECT_FLOAT_EQ(picture.x() + picture.width() / 2, 187);
        EXPECT_FLOAT_EQ(picture.y() + picture.height() / 2, 115);
        EXPECT_EQ(info().cancelButton()->parent(), nullptr);
        // Without the cancel button the rainbow button is centred on 180; for a crop it goes back
        // to RAINBOW_CROP_X, as checked at the end.
        EXPECT_FLOAT_EQ(info().rainbowButton()->x() + info().rainbowButton()->width() / 2, 180);
    }
    // Relies on 69 being the last id of the loop: a picture smaller than the square is not blown
    // up to fill it.
    EXPECT_LT(info().picture()->width(), 100);  // the bucket keeps its own size
    // The same panel now goes from a building to a crop, so the button that was taken off has to
    // come back.
    showCrop(CropsData::FRANKENIA, 0);
    EXPECT_NE(info().cancelButton()->parent(), nullptr);
    EXPECT_FLOAT_EQ(info().rainbowButton()->x(), InfoSidebar::RAINBOW_CROP_X);
}

TEST_F(SidebarTest, TheRainbowIsPaidOnYesAndOnlyForWhatItFinished) {
    // The last case answers yes and still expects 0 spent: the crop ripened by itself while the
    // dialog was open, so there was nothing left to pay for.
    struct Case {
        const char* what;
        bool yes;
        bool ripensMeanwhile;
        std::uint32_t spent;
    };
    const Case cases[] = {
        {"no", false, false, 0}, {"yes", true, false, 1}, {"ripe before yes", true, true, 0}};
    progress(2, 1000, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a garden of its own, since the one before is left growing or finished.
        const std::int32_t garden = addGarden();
        plant(garden, CropsData::PAPITAL);
        tapGarden(garden);
        ASSERT_TRUE(shown(info()));
        // Read just before the tap, so each case checks only its own spending and not what earlier
        // cases took.
        const std::uint32_t rainbows = GameStateHolder::currentRainbow();
        tapOn(*info().rainbowButton());
        EXPECT_FALSE(shown(info()));
        const auto& dialog = FarmGame::yesNoDialog();
        ASSERT_TRUE(dialog && dialog->parent());
        if (c.ripensMeanwhile) {
            // 300 s of growth become 300 * 1000 + 1000 = 301000 ms, one second past ripe. The step
            // after it gives the garden time to notice while the dialog still waits.
            services.clock.advance(CropsData::getCropGrothTime(CropsData::PAPITAL) * 1000 + 1000);
            advance(1.1f);
            ASSERT_EQ(cart(garden).state, CartInfo::FINISHED);
        }
        tapOn(c.yes ? *dialog->yesButton() : *dialog->noButton());
        // Both yes cases end FINISHED, so only the rainbow count below tells a paid finish from a
        // natural one.
        EXPECT_EQ(cart(garden).state, c.yes ? CartInfo::FINISHED : CartInfo::GROWING);
        EXPECT_EQ(GameStateHolder::currentRainbow(), rainbows - c.spent);
    }
}

TEST_F(SidebarTest, WithoutRainbowsTheButtonStillEndsTheTutorial) {
    // Spends exactly what is there, which leaves 0 for both passes.
    GameStateHolder::spendRainbow(static_cast<std::int32_t>(GameStateHolder::currentRainbow()));
    // Stage 11 must stay 11 and stage 10 must move on to 11, so both passes share the same
    // expectations.
    for (const std::int32_t stage : {11, 10}) {
        SCOPED_TRACE(stage);
        FarmGame::tutorialStage = stage;
        showCrop(CropsData::PAPITAL, 10);
        if (stage == 10)
            HUD::activateTut10();
        tapOn(*info().rainbowButton());
        // Holds both when no dialog was ever made and when one exists but is closed; the first
        // test keeps a null dialog from being followed.
        EXPECT_EQ(FarmGame::yesNoDialog() && FarmGame::yesNoDialog()->parent(), false);
        EXPECT_TRUE(shown(info()));
        EXPECT_EQ(FarmGame::tutorialStage, 11);
        EXPECT_TRUE(ground().touchable());
        EXPECT_EQ(hud().useRainbowArrow()->parent(), nullptr);
    }
}

TEST_F(SidebarTest, AtStageTenACountdownThatRunsOutFreesTheFarm) {
    FarmGame::tutorialStage = 10;
    // 299 of 300 s have passed, so the two seconds below run over the end.
    showCrop(CropsData::PAPITAL, 299);
    HUD::activateTut10();
    // Confirms that the farm really is locked first; otherwise the later check that it takes
    // touches would prove nothing.
    ASSERT_FALSE(ground().touchable());
    advance(2);
    frames();
    EXPECT_FALSE(shown(info()));
    EXPECT_TRUE(ground().touchable());
    EXPECT_EQ(hud().useRainbowArrow()->parent(), nullptr);
}

TEST_F(SidebarTest, TheCancelButtonWaitsForTheEndOfTheTutorial) {
    for (const std::int32_t stage : {10, 11}) {
        SCOPED_TRACE(stage);
        FarmGame::tutorialStage = stage;
        showCrop(CropsData::PAPITAL, 10);
        takeSounds();
        tapOn(*info().cancelButton());
        // At stage 10 the sidebar stays and no dialog opens; at 11 the sidebar gives way to the
        // cancel dialog.
        EXPECT_EQ(shown(info()), stage < 11);
        EXPECT_EQ(HUD::cancelDialog()->parent() != nullptr, stage == 11);
    }
}

TEST_F(SidebarTest, ATapOnAnOpenCropPlantsItInTheGardenOrInEveryGarden) {
    progress(1, 1000, 3);
    const std::int32_t first = addGarden();
    const std::int32_t second = addGarden();
    tapGarden(first);
    ASSERT_TRUE(shown(crops()));
    // Opened from one garden, the list plants in that garden alone.
    EXPECT_FALSE(list().plantAll());
    // Drops the sounds made so far, so the search below can find only what the tap played.
    takeSounds();
    tap(cropPoint(CropsData::FRANKENIA));  // down and up under the same clock reading
    EXPECT_FALSE(shown(crops()));
    // With no time between down and up, a speed taken as distance over time would be 0 / 0; a NaN
    // would spread into the list's position.
    EXPECT_TRUE(std::isfinite(list().y()));
    EXPECT_EQ(list().velocity, 0);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::GameScreenNormal);
    EXPECT_EQ(GameStateHolder::selectedCropID, static_cast<std::int32_t>(CropsData::FRANKENIA));
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string(Sounds::PLANT_CROP)),
              sounds.end());
    EXPECT_EQ(cart(first).state, CartInfo::GROWING);
    EXPECT_EQ(cart(second).state, CartInfo::EMPTY);

    const std::int32_t third = addGarden();
    // With true the list plants in bulk: a single tap must fill both gardens that are still empty,
    // the second and the third.
    HUD::showCropsSidebar(true);  // the pickaxe's list
    tap(cropPoint(CropsData::FRANKENIA));
    for (const std::int32_t garden : {second, third}) {
        EXPECT_EQ(cart(garden).state, CartInfo::GROWING);
        EXPECT_EQ(cart(garden).cropId, CropsData::FRANKENIA);
    }
}

TEST_F(SidebarTest, ALimitedCropIsDimmedNamesItsReasonAndDoesNotPlant) {
    const std::int32_t garden = addGarden();
    tapGarden(garden);
    const std::size_t violet = CropsData::VIOLET;
    EXPECT_FLOAT_EQ(list().icons()[violet]->alpha(), CartsCarousel::LOCKED_ALPHA);
    EXPECT_EQ(list().limitLabels()[violet]->text(), CropsData::getLimitText(CropsData::VIOLET));
    // A crop that can be planted has an empty limit text.
    EXPECT_TRUE(list().limitLabels()[CropsData::FRANKENIA]->text().empty());
    EXPECT_EQ(list().xpLabels()[CropsData::FRANKENIA]->text(), u"1");
    EXPECT_EQ(list().priceLabels()[CropsData::PAPITAL]->text(), u":1");
    tap(cropPoint(CropsData::PAPITAL));  // level 2 needed
    EXPECT_TRUE(shown(crops()));
    EXPECT_EQ(cart(garden).state, CartInfo::EMPTY);
}

TEST_F(SidebarTest, AMoveOfMoreThanTenUnitsScrollsAndNeverPlants) {
    progress(1, 1000, 3);
    // The limit itself still counts as a tap: 10 units plant the crop, 11 scroll the list and
    // leave the garden empty.
    for (const float dy : {10.0f, 11.0f}) {
        SCOPED_TRACE(dy);
        // A fresh garden for each pass, because the first pass leaves its garden growing and a tap
        // there would open the info sidebar instead.
        const std::int32_t garden = addGarden();
        tapGarden(garden);
        const Point at = cropPoint(CropsData::FRANKENIA);
        press(at);
        moveTo({at.x, at.y + dy});
        release({at.x, at.y + dy});
        EXPECT_EQ(cart(garden).state, dy <= 10 ? CartInfo::GROWING : CartInfo::EMPTY);
        EXPECT_FALSE(list().sweeping());
        // After 11 units nothing was planted, so the list is still open and has to be closed
        // before the next pass.
        HUD::exitCropsSidebar();
    }
}

TEST_F(SidebarTest, AtStageFourTheListHoldsStillButACropCanBeTapped) {
    const std::int32_t garden = addGarden();
    FarmGame::tutorialStage = 3;
    tapGarden(garden);  // the tutorial's first garden: on to stage 4
    ASSERT_EQ(FarmGame::tutorialStage, 4);
    // Compared for exact equality after a drag of 200 units, so even a small shift of the list
    // fails.
    const float y = list().y();
    const Point at = cropPoint(CropsData::FRANKENIA);
    drag(at, {at.x, at.y - 200});
    EXPECT_EQ(list().y(), y);
    tap(cropPoint(CropsData::FRANKENIA));
    EXPECT_EQ(cart(garden).state, CartInfo::GROWING);
    EXPECT_EQ(FarmGame::tutorialStage, 5);
}

TEST_F(SidebarTest, AFlickGlidesOnAndTheListStaysWithinItsBounds) {
    HUD::showCropsSidebar(false);
    // The list's y may lie between these two: at top its start shows, at bottom its end stands
    // EDGE above the lower rim. Scrolling up makes y smaller, so bottom is the lower number.
    const float top = CartsCarousel::EDGE;
    const float bottom =
        static_cast<float>(FarmGame::maxY) - list().getBounds(&list()).height - CartsCarousel::EDGE;
    const Point at = cropPoint(CropsData::CALENDULA);
    press(at);
    // The time between press and move is what gives the flick its speed; without it there would be
    // no glide to measure.
    services.clock.advance(100);
    moveTo({at.x, at.y - 300});
    release({at.x, at.y - 300});
    const double speed = list().velocity;
    EXPECT_LT(speed, -40);  // 300 units in 0.1 s: 50 a frame, less the first eased step
    const float released = list().y();
    frames();
    EXPECT_LT(list().y(), released);
    // 50 / 60 * 60 gives 50, plus one frame to spare: by then the glide must have eased to a stop.
    const int glideFrames = static_cast<int>(std::ceil(std::abs(50.0 / 60) * 60)) + 1;
    for (int frame = 0; frame < glideFrames; ++frame) {
        frames();
        // Checked in each frame, so a brief overshoot that is corrected later still fails.
        ASSERT_LE(list().y(), top);
        ASSERT_GE(list().y(), bottom);
    }
    EXPECT_NEAR(list().velocity, 0, 1e-6);
    EXPECT_LT(list().y(), released - 100);  // it kept going after the finger left
    // Pulled past either end, the list is back at its bound by the end of the frame.
    for (const float pull : {1500.0f, -4000.0f}) {
        SCOPED_TRACE(pull);
        // Asked for again in each pass, because the glide and the first pull have moved the icon.
        const Point from = cropPoint(CropsData::HYACINTH);
        press(from);
        moveTo({from.x, from.y + pull});
        // Checked before the release, so the bound holds even while the finger still pulls.
        EXPECT_FLOAT_EQ(list().y(), pull > 0 ? top : bottom);
        release({from.x, from.y + pull});
    }
}

}  // namespace
}  // namespace farm

namespace farm {
namespace {

// Has no SetUp of its own, because the test enters the farm itself with another screen shape.
class SidebarWideScreenTest : public test::BuildMenuFixture {};

TEST_F(SidebarWideScreenTest, TheListFollowsTheFingerWhateverTheScreenShape) {
    enterWithMenu(16.0 / 9);
    HUD::showCropsSidebar(false);
    const auto& icon = static_cast<SelectCropSidebar&>(*HUD::cropsSidebar()).carousel()->icons()[2];
    const scene::Rect before = icon->getBounds(stage.get());
    const Point at{before.x + before.width / 2, before.y + before.height / 2};
    press(at);
    moveTo({at.x, at.y - 100});
    // Both rectangles are in stage units, so a finger move of 100 must move the icon by 100. Were
    // the drag applied in the list's own units under a scale of 1.2, the icon would move 120 and
    // fail.
    EXPECT_NEAR(icon->getBounds(stage.get()).y, before.y - 100, 0.5);
    release({at.x, at.y - 100});
}

}  // namespace
}  // namespace farm
