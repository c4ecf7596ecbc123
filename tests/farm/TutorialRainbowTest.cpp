/*
 * Plays the tutorial from stage 8 to its end with taps on the running game. Planting papital
 * brings up the message, a tap moves the tutorial to stage 9, a tap on the garden to stage 10, and
 * the rainbow button to the saving stage. The stage and the player's amounts are static state of
 * FarmGame and GameStateHolder, so SetUp loads known amounts and the tests set the stage before
 * they plant.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CharacterFixture.h"
#include "farm/Building.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HUD.h"
#include "farm/hud/InfoSidebar.h"
#include "farm/hud/RainbowTutorialDialog.h"

namespace farm {
namespace {

// The rainbow tutorial's message, from the planting of PAPITAL at stage 8 to its tap.
class TutorialRainbowTest : public test::CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        GameStateHolder::groundBoundrylevel = 3;
        // Level 2 with gold, two workers and rainbows, as the tutorial has it by stage 8; the
        // listeners the farm installed (the save among them) stay.
        const std::string xp = std::to_string(GameStateHolder::xpPerLevel.at(1));
        // The list starts with an empty field before the experience. It is plain ASCII, so the
        // next line can widen it to UTF-16 character by character.
        const std::string fields = ";" + xp + ";1000;5;0;0;2;0;";
        GameStateHolder::loadFromString(std::u16string(fields.begin(), fields.end()), 0);
    }
    // A garden on the first free ground from the middle of the screen; its index.
    std::int32_t addGarden() {
        const Point size = BuildingsData::getBuildingSize(BuildingsData::GARDEN);
        const auto w = static_cast<std::int32_t>(size.x), h = static_cast<std::int32_t>(size.y);
        const auto freeAround = [&](std::int32_t c, std::int32_t r) {
            // The footprint reaches from the cell towards lower indexes, and a ring of one cell
            // around it must be free too: a size of 4 at column 80 checks columns 76 to 81. The
            // grid test comes first so that no index outside the array is read.
            for (std::int32_t i = c - w; i <= c + 1; ++i)
                for (std::int32_t j = r - h; j <= r + 1; ++j)
                    if (!Ground::insideGrid(i, j) || ground().buildingsData[i][j].typeId != -1)
                        return false;
            return true;
        };
        const Point middle = middleCell();
        for (std::int32_t d = 0; d < 30; ++d) {
            const auto c = static_cast<std::int32_t>(middle.x) + d;
            const auto r = static_cast<std::int32_t>(middle.y);
            if (!freeAround(c, r))
                continue;
            const Point at = Utils::gridToPixel(c, r);
            GameStateHolder::selectedBuildingID = BuildingsData::GARDEN;
            Building request;
            request.typeId = BuildingsData::GARDEN;
            request.posX = static_cast<std::int32_t>(at.x);
            request.posY = static_cast<std::int32_t>(at.y);
            ground().addBulding(request);
            GameStateHolder::currentGameState = GameState::GameScreenNormal;
            // cartLastIndex is one past the newest cart, so the garden just built sits at one
            // less.
            return ground().cartLastIndex - 1;
        }
        // A fatal failure cannot be raised in a function that returns a value, so this records one
        // and returns -1.
        ADD_FAILURE() << "no room for a garden";
        return -1;
    }
    void plant(std::int32_t garden, std::uint32_t crop) {
        // plantCrop is not told which garden to use; it works on the selected one, so the
        // selection comes first.
        ground().selectedCartInstId = garden;
        ground().plantCrop(static_cast<std::int32_t>(crop));
    }
    // The dialog object exists while hidden too, so its parent, not the pointer, tells whether it
    // is on display.
    bool shown() { return game->rainbowTut->parent().get() == game.get(); }
    // The quests' conversations (the garden built here finishes a quest) read and closed, as
    // the player has them by stage 8.
    void closeConversation() {
        const auto& conversation = HUD::fullscreenDialog();
        if (conversation && conversation->parent())
            HUD::exitFullscreenDialog(false);
    }
    Point middleOf(const scene::DisplayObject& object) {
        const scene::Rect box = object.getBounds(stage.get());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    bool saved() {
        // The wait comes first, or a write still under way would look like no save.
        services.files.waitForWrites();
        return std::filesystem::exists(services.folder() / "data" /
                                       std::string(SaveData::SAVE_FILE));
    }
    // Stage 8 to the rainbow message's tap, on a second garden growing papital.
    std::int32_t toStageNine() {
        // The stage is set before the planting, which reacts to it. The tap then closes the
        // message, and the conversation goes last so that the caller's next tap can reach the
        // garden.
        FarmGame::tutorialStage = 8;
        const std::int32_t garden = addGarden();
        plant(garden, CropsData::PAPITAL);
        tap({20, 20});
        closeConversation();
        return garden;
    }
};

TEST_F(TutorialRainbowTest, PapitalAtStageEightShowsTheMessageWhoseTapPointsAtTheGarden) {
    FarmGame::tutorialStage = 8;
    const std::int32_t first = addGarden();
    // Another crop at the same stage must change nothing: the crop is part of the condition, not
    // the stage alone.
    plant(first, CropsData::FRANKENIA);
    EXPECT_EQ(FarmGame::tutorialStage, 8);
    EXPECT_FALSE(shown());

    const std::int32_t second = addGarden();
    plant(second, CropsData::PAPITAL);
    ASSERT_TRUE(shown());
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1), game->rainbowTut);
    const RainbowTutorialDialog& dialog = *game->rainbowTut;
    EXPECT_EQ(dialog.message()->text(), RainbowTutorialDialog::TEXT);
    // The text stays inside the box.
    const scene::Rect text = dialog.message()->textBounds();
    const scene::Rect box = dialog.box()->getBounds(&dialog);
    // The text bounds are relative to the message, so its position is added to compare them with
    // the box, which is measured in the dialog.
    EXPECT_GE(dialog.message()->x() + text.x, box.x);
    EXPECT_LE(dialog.message()->x() + text.x + text.width, box.right());
    EXPECT_LE(dialog.message()->y() + text.y + text.height, box.bottom());

    // A tap anywhere, even beside the box, closes it.
    tap({20, 20});
    EXPECT_FALSE(shown());
    EXPECT_EQ(FarmGame::tutorialStage, RainbowTutorialDialog::STAGE_AFTER);
    ASSERT_TRUE(ground().workerHomeArrow->parent());
    // As a child of the ground the arrow moves with the map, not with the screen.
    EXPECT_EQ(ground().workerHomeArrow->parent().get(), &ground());
}

TEST_F(TutorialRainbowTest, ANoToTheRainbowAtStageTenStillEndsTheTutorialAndSavesIt) {
    const std::int32_t garden = toStageNine();
    ASSERT_EQ(FarmGame::tutorialStage, 9);
    const auto& image = *ground().cartsData[static_cast<std::size_t>(garden)].cartImage;
    tap(stagePointIn(image, {image.width() / 2, image.height() / 2}));
    ASSERT_EQ(FarmGame::tutorialStage, 10);
    EXPECT_FALSE(ground().workerHomeArrow->parent());
    // The cast gives null when the open sidebar is of another type, and the assertion then stops
    // the test before the button is used.
    const auto sidebar = std::dynamic_pointer_cast<InfoSidebar>(HUD::infoSidebar());
    ASSERT_TRUE(sidebar);
    // No file may exist yet, or the check at the end would prove nothing.
    EXPECT_FALSE(saved());

    // The stage moves on with this tap, before the question is answered, so even a No leaves the
    // tutorial finished.
    tap(middleOf(*sidebar->rainbowButton()));
    EXPECT_EQ(FarmGame::tutorialStage, SaveData::SAVING_STAGE);
    ASSERT_TRUE(FarmGame::yesNoDialog());
    tap(middleOf(*FarmGame::yesNoDialog()->noButton()));
    EXPECT_TRUE(saved());
}

}  // namespace
}  // namespace farm
