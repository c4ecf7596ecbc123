/*
 * Checks what a touch on the farm reaches: a character, nothing, or the garden behind a worker. It
 * also checks that a character's cell counts as filled for building. SetUp freezes the walkers and
 * collects the ids given to onCharacterClick in `clicked`, so a test taps a stage point and
 * compares that list. Such a point holds only while the figure and the view stay where they are.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "CharacterFixture.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/characters/Abbas.h"
#include "farm/characters/CharactersData.h"
#include "farm/characters/Sohrab.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

class CharacterTouchTest : public test::CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        freezeAll();
        WorldCallbacks::onCharacterClick = [this](std::uint32_t id) { clicked.push_back(id); };
    }
    std::vector<std::uint32_t> clicked;
};

TEST_F(CharacterTouchTest, TapsReachTheQuestsFromStageElevenAndSohrabAlways) {
    const auto cases = std::to_array<std::tuple<std::int32_t, std::int32_t, bool>>({
        {10, CharactersData::ABBAS, false},
        {11, CharactersData::ABBAS, true},
        {1, CharactersData::SOHRAB, true},
        {10, CharactersData::SOHRAB, true},
    });
    for (const auto& [stageNumber, id, answers] : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << stageNumber << ", character " << id);
        // Hides everyone so that no other character covers the tapped point; showInTheOpen makes
        // the tested one visible again.
        for (const auto& other : ground().namedCharacters)
            other->setVisible(false);
        clicked.clear();
        FarmGame::tutorialStage = stageNumber;
        Character& walker = *CharactersData::getCharacterInstance(static_cast<std::uint32_t>(id));
        tap(showInTheOpen(walker));
        EXPECT_EQ(clicked, answers ? std::vector<std::uint32_t>{static_cast<std::uint32_t>(id)}
                                   : std::vector<std::uint32_t>{});
    }
}

TEST_F(CharacterTouchTest, APanThatStartsOnSohrabMovesTheViewAndOpensNothing) {
    const Point body = showInTheOpen(*Sohrab::instance);
    const float before = ground().x();
    drag(body, {body.x + 200, body.y + 60});
    EXPECT_NE(ground().x(), before);
    EXPECT_TRUE(clicked.empty());
    // The next plain tap still counts.
    tap(chestOf(*Sohrab::instance));
    EXPECT_EQ(clicked, std::vector<std::uint32_t>{CharactersData::SOHRAB});
}

TEST_F(CharacterTouchTest, AHiddenCharacterTakesNoTap) {
    // Taken while the figure is shown, since the search relies on hitting it; hiding it afterwards
    // leaves it in the same place.
    const Point body = showInTheOpen(*Sohrab::instance);
    Sohrab::instance->setVisible(false);
    tap(body);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(CharacterTouchTest, ATapPassesThroughAWorkerToTheGardenBehindIt) {
    GameStateHolder::groundBoundrylevel = 3;
    test::loadLevel(20, 100000);
    addGarden();
    const auto garden = ground().cartsData.back().cartImage;
    Gholam& gholam = worker();
    // Its chest over the garden's middle.
    const Point middle = stagePointIn(*garden, {garden->width() / 2, garden->height() / 2});
    // The worker is positioned in the coordinates of buildingsSprite, so the stage point is
    // converted into them.
    const scene::Point local = ground().buildingsSprite->globalToLocal(
        {static_cast<float>(middle.x), static_cast<float>(middle.y)});
    stage->juggler().removeTweens(&gholam);
    // chestOf looks 30 units above the pivot, so a pivot 30 below the garden's middle puts the
    // chest right on it.
    gholam.setPosition(local.x, local.y + 30);
    ASSERT_EQ(stage->hitTest({static_cast<float>(middle.x), static_cast<float>(middle.y)}),
              garden.get());
    tap(middle);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::SelectCrop);
    EXPECT_EQ(ground().selectedCartImage, garden);
}

TEST_F(CharacterTouchTest, NoBuildingGoesOnACharactersCellShownOrHidden) {
    GameStateHolder::groundBoundrylevel = 3;
    GameStateHolder::selectedBuildingID = BuildingsData::GARDEN;
    for (const bool shown : {true, false}) {
        for (const auto& walker : ground().walkers) {
            auto& figure = dynamic_cast<Character&>(*walker);
            // The worker stays visible in both rounds; the others are hidden in the second.
            figure.setVisible(shown || &figure == &worker());
            SCOPED_TRACE(testing::Message() << "character " << figure.characterId);
            const Point cell = figure.cell();
            const Point at = Utils::gridToPixel(static_cast<std::int32_t>(cell.x),
                                                static_cast<std::int32_t>(cell.y));
            // A footprint of one cell, so a neighbouring cell cannot be what makes the answer
            // true.
            EXPECT_TRUE(ground().isPositionFilled(at.x, at.y, 1, 1));
        }
    }
    // Without this count the loop would also pass on an empty list.
    EXPECT_EQ(ground().walkers.size(), 7u);
}

}  // namespace
}  // namespace farm
