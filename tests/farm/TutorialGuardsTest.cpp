/*
 * Runs one test body over a table of tutorial stages, each with something open and a control to
 * tap. For each row the farm is entered, the scene opened, the stage set and the control touched;
 * then the stage is compared with the one the row expects. Where the row expects no change, the
 * tap must also have made no sound and left the open scene as it was. Both the setup and that last
 * check branch on the row's scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "BuildMenuFixture.h"
#include "farm/FarmGame.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/BuildMenu.h"
#include "farm/hud/HUD.h"
#include "farm/hud/InfoSidebar.h"

namespace farm {
namespace {

// What lies open when the control is tapped.
using Tab = BuildMenu::Tab;

// Read by both open() and expectUnchanged(), so a new value needs a case in each.
enum class Scene { Farm, BuildMenu, Placing, CropsSidebar, InfoSidebar };

// The table is built before any farm exists, so a row cannot hold the control itself. It holds a
// function that finds the control once the scene is open.
struct Guard {
    const char* name;
    std::int32_t stage;
    Scene scene;
    // The control the player taps.
    std::function<const scene::DisplayObject&(Ground&, BuildMenu&)> control;
    // The stage after the tap; the same stage means the tap is ignored.
    std::int32_t after;
};

// Takes both parameters without using them, so that it fits the type of Guard::control.
const scene::DisplayObject& buildButton(Ground&, BuildMenu&) {
    return *HUD::buildButton();
}
const scene::DisplayObject& buildingsTab(Ground&, BuildMenu& menu) {
    return *menu.tabArea(Tab::BUILDINGS);
}
const scene::DisplayObject& propsTab(Ground&, BuildMenu& menu) {
    return *menu.tabArea(Tab::PROPS);
}
const scene::DisplayObject& rainbowTab(Ground&, BuildMenu& menu) {
    return *menu.tabArea(Tab::RAINBOW_ITEMS);
}
const scene::DisplayObject& backButton(Ground&, BuildMenu& menu) {
    return *menu.backButton();
}
const scene::DisplayObject& editButton(Ground&, BuildMenu& menu) {
    return *menu.editButton();
}
// The icon beside the one the tutorial points at, on the shown tab.
const scene::DisplayObject& neighbourIcon(Ground&, BuildMenu& menu) {
    // Index 1 lies next to the selected entry 0, which expectUnchanged() wants still selected
    // after the tap. at() throws if the tab has fewer than two icons.
    return *menu.carousel(menu.selectedTab())->icons().at(1);
}
const scene::DisplayObject& cancelTool(Ground& ground, BuildMenu&) {
    return *ground.buildTools->cancelButton;
}
const scene::DisplayObject& infoCancel(Ground&, BuildMenu&) {
    // Usable only while HUD's info sidebar really is an InfoSidebar, as the cast is unchecked.
    return *static_cast<InfoSidebar&>(*HUD::infoSidebar()).cancelButton();
}

// The stage is part of the name because rows share names, and the framework needs each one to be
// unique: BuildingsTab gives BuildingsTabAtStage6 and BuildingsTabAtStage7.
std::string caseName(const ::testing::TestParamInfo<Guard>& info) {
    return std::string(info.param.name) + "AtStage" + std::to_string(info.param.stage);
}

class TutorialGuardsTest : public test::BuildMenuFixture,
                           public ::testing::WithParamInterface<Guard> {
  protected:
    void open(Scene what) {
        switch (what) {
            case Scene::Farm:
                break;
            case Scene::BuildMenu:
                openMenu();
                break;
            case Scene::Placing:
                startPlacing(BuildingsData::GARDEN);
                break;
            case Scene::CropsSidebar:
                HUD::showCropsSidebar(false);
                advance(1);
                frames();
                break;
            case Scene::InfoSidebar:
                GameStateHolder::selectedCropID = CropsData::PAPITAL;
                // Planted 10 s ago, the crop is far from ripe, so its countdown cannot close the
                // sidebar during the few seconds of the test.
                GameStateHolder::currentTimestamp = services.clock.nowMs() - 10'000;
                HUD::showInfoSidebar(true);
                advance(1);
                frames();
                break;
        }
    }
    // Whatever was open is still open as it was.
    void expectUnchanged(Scene what, Tab tab) {
        switch (what) {
            case Scene::Farm:
                EXPECT_FALSE(menu().visible());
                break;
            case Scene::BuildMenu:
                EXPECT_TRUE(menu().visible());
                EXPECT_EQ(menu().selectedTab(), tab);
                // Catches a neighbour icon that ignored the stage and took over the selection,
                // which the tab check alone would miss.
                EXPECT_EQ(menu().carousel(tab)->selectionIndex(), 0u);
                break;
            case Scene::Placing:
                // A cancelled placing would have left this state, so it shows that the building is
                // still being placed.
                EXPECT_EQ(GameStateHolder::currentGameState, GameState::PlacingBuilding);
                EXPECT_FALSE(menu().visible());
                break;
            case Scene::CropsSidebar:
                EXPECT_NE(HUD::cropsSidebar()->parent(), nullptr);
                EXPECT_FALSE(menu().visible());
                break;
            case Scene::InfoSidebar:
                EXPECT_NE(HUD::infoSidebar()->parent(), nullptr);
                // The sidebar may not merely stay open: the cancel dialog must not have come up
                // either.
                EXPECT_EQ(HUD::cancelDialog()->parent(), nullptr);
                break;
        }
    }
};

// Every control the tutorial holds back, and the taps that move it on, each by a real touch
// on a farm at that stage.
TEST_P(TutorialGuardsTest, TheTapDoesWhatTheStageAllows) {
    const Guard& guard = GetParam();
    // Stages 6 and 7 are reached as the player reaches them: the build button at 5 shows the
    // props-tab arrows, the props tab then shows the props.
    const bool viaMenu = guard.stage == 6 || guard.stage == 7;
    // Rows for stages 6 and 7 enter at 5, so that opening the menu brings up the tutorial's next
    // step; the others enter at their own stage.
    enterWithMenu(1.5, viaMenu ? 5 : guard.stage);
    progress(2, 1000, 1);
    GameStateHolder::addWorkerHouse();
    open(guard.scene);
    // Stage 7 needs one tap more, on the props tab. The assertion stops the row here if that did
    // not move the tutorial on, since the rest would test the wrong screen.
    if (guard.stage == 7) {
        tapOn(*menu().tabArea(Tab::PROPS));
        frames();
        ASSERT_EQ(FarmGame::tutorialStage, 7);
    }
    // Opening the scene may itself have moved the tutorial, so the row's stage is set again right
    // before the tap.
    FarmGame::tutorialStage = guard.stage;
    // Noted after the setup, because stage 7 stands on the props tab while other rows stand on the
    // tab the menu opened with.
    const Tab tab = menu().selectedTab();
    // Empties the record of sounds from the setup, so the check below hears only the tap.
    takeSounds();

    tapOn(guard.control(ground(), menu()));
    advance(1);
    frames();

    EXPECT_EQ(FarmGame::tutorialStage, guard.after);
    // Rows that move the tutorial on are checked by their stage alone, since their tap is meant to
    // change the screen.
    if (guard.after == guard.stage) {
        EXPECT_TRUE(takeSounds().empty());
        expectUnchanged(guard.scene, tab);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryGuard, TutorialGuardsTest, ::testing::Values(
    Guard{"BuildButtonOpensTheMenu", 1, Scene::Farm, buildButton, 2},
    Guard{"BuildButtonWhilePlacing", 3, Scene::Placing, buildButton, 3},
    Guard{"BuildButtonOverTheCrops", 4, Scene::CropsSidebar, buildButton, 4},
    Guard{"BuildButtonOpensTheMenu", 5, Scene::Farm, buildButton, 6},
    Guard{"BuildButton", 9, Scene::Farm, buildButton, 9},
    Guard{"BuildingsTab", 6, Scene::BuildMenu, buildingsTab, 6},
    Guard{"BuildingsTab", 7, Scene::BuildMenu, buildingsTab, 7},
    Guard{"PropsTab", 2, Scene::BuildMenu, propsTab, 2},
    Guard{"PropsTabMovesOn", 6, Scene::BuildMenu, propsTab, 7},
    Guard{"RainbowTab", 2, Scene::BuildMenu, rainbowTab, 2},
    Guard{"RainbowTab", 6, Scene::BuildMenu, rainbowTab, 6},
    Guard{"RainbowTab", 7, Scene::BuildMenu, rainbowTab, 7},
    Guard{"BackButton", 2, Scene::BuildMenu, backButton, 2},
    Guard{"BackButton", 6, Scene::BuildMenu, backButton, 6},
    Guard{"BackButton", 7, Scene::BuildMenu, backButton, 7},
    Guard{"EditButton", 2, Scene::BuildMenu, editButton, 2},
    Guard{"EditButton", 6, Scene::BuildMenu, editButton, 6},
    Guard{"EditButton", 7, Scene::BuildMenu, editButton, 7},
    Guard{"NeighbourIcon", 2, Scene::BuildMenu, neighbourIcon, 2},
    Guard{"NeighbourIcon", 7, Scene::BuildMenu, neighbourIcon, 7},
    Guard{"CancelTool", 3, Scene::Placing, cancelTool, 3},
    Guard{"InfoCancel", 9, Scene::InfoSidebar, infoCancel, 9},
    Guard{"InfoCancel", 10, Scene::InfoSidebar, infoCancel, 10}),
    caseName);
// clang-format on

}  // namespace
}  // namespace farm
