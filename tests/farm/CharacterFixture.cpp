/*
 * Gives tests a farm whose figures and gardens they can place exactly. Tweens are taken out of the
 * juggler so that figures stand still, the random source can be exchanged for a scripted one, and
 * cells are picked by searching outward from the middle of the screen. Cells become ground pixels
 * through Utils::gridToPixel before anything is placed on them, and hits are judged in stage
 * coordinates.
 */
#include "CharacterFixture.h"

#include <cmath>

#include "farm/Utils.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "platform/Services.h"

namespace farm::test {

void CharacterFixture::SetUp() {
    enterFarm();
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    // Stored before a test can call scriptRandom. TearDown puts it back, since `scripted` is a
    // member and the shared pointer would otherwise outlive it.
    original_ = platform::services().random;
}

void CharacterFixture::TearDown() {
    platform::services().random = original_;
}

void CharacterFixture::freezeAll() {
    for (const auto& walker : ground().walkers)
        stage->juggler().removeTweens(dynamic_cast<Character*>(walker.get()));
}

void CharacterFixture::scriptRandom() {
    platform::services().random = &scripted;
}

void CharacterFixture::clearWalkGrid() {
    for (auto& column : ground().pathFindingData)
        std::fill(column.begin(), column.end(), 0);
}

Point CharacterFixture::middleCell() {
    // The screen point goes through the ground's coordinates, so the cell depends on where the
    // view stands at the time of the call.
    const scene::Point middle = ground().globalToLocal({480, 320});
    return Utils::pixelToGrid(middle.x, middle.y);
}

void CharacterFixture::standOn(Character& walker, Point cell, std::int32_t direction) {
    stage->juggler().removeTweens(&walker);
    const Point at =
        Utils::gridToPixel(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
    walker.setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    walker.movementDirection = direction;
    walker.numForwardStep = 0;
}

std::vector<Point> CharacterFixture::freeSpots(std::size_t count) {
    const Point size = BuildingsData::getBuildingSize(BuildingsData::GARDEN);
    const auto w = static_cast<std::int32_t>(size.x), h = static_cast<std::int32_t>(size.y);
    const Point middle = middleCell();
    std::vector<Point> spots;
    // The tested block runs from c - w to c + 1, so it holds the garden and a ring of one cell.
    // With w = 2 and c = 10 it covers columns 8 to 11. The insideGrid test comes first because it
    // guards the array access.
    const auto clear = [&](std::int32_t c, std::int32_t r) {
        for (std::int32_t i = c - w; i <= c + 1; ++i)
            for (std::int32_t j = r - h; j <= r + 1; ++j)
                if (!Ground::insideGrid(i, j) || ground().buildingsData[i][j].typeId != -1)
                    return false;
        // Spots already chosen are not yet in buildingsData, so they are compared by distance.
        for (const Point& spot : spots)
            if (std::abs(spot.x - c) <= w + 1 && std::abs(spot.y - r) <= h + 1)
                return false;
        return true;
    };
    // The square grows with d and is scanned whole each time; `clear` refuses a spot chosen
    // earlier, as its distance to itself is 0.
    for (std::int32_t d = 0; d < 20 && spots.size() < count; ++d)
        for (std::int32_t c = static_cast<std::int32_t>(middle.x) - d;
             c <= static_cast<std::int32_t>(middle.x) + d && spots.size() < count; ++c)
            for (std::int32_t r = static_cast<std::int32_t>(middle.y) - d;
                 r <= static_cast<std::int32_t>(middle.y) + d && spots.size() < count; ++r)
                if (clear(c, r))
                    spots.push_back({static_cast<double>(c), static_cast<double>(r)});
    EXPECT_EQ(spots.size(), count) << "no room for the gardens";
    return spots;
}

std::int32_t CharacterFixture::addGarden() {
    const Point cell = freeSpots(1).front();
    const Point at =
        Utils::gridToPixel(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
    GameStateHolder::selectedBuildingID = BuildingsData::GARDEN;
    Building request;
    request.typeId = BuildingsData::GARDEN;
    request.posX = static_cast<std::int32_t>(at.x);
    request.posY = static_cast<std::int32_t>(at.y);
    ground().addBulding(request);
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    // The first garden closes the first quest's conversation.
    tapThroughConversation();
    // cartLastIndex stands one past the newest garden.
    return ground().cartLastIndex - 1;
}

Point CharacterFixture::chestOf(const Character& walker) {
    return stagePointIn(walker, {walker.pivotX(), walker.pivotY() - 30});
}

Point CharacterFixture::showInTheOpen(Character& walker) {
    walker.setVisible(true);
    const Point middle = middleCell();
    for (std::int32_t d = 0; d < 20; ++d) {
        for (std::int32_t c = static_cast<std::int32_t>(middle.x) - d;
             c <= static_cast<std::int32_t>(middle.x) + d; ++c) {
            standOn(walker, {static_cast<double>(c), middle.y + d}, MovementDirection::EAST);
            walker.moveForward();
            // Dropped before a frame passes, so the step never carries the figure off its cell.
            stage->juggler().removeTweens(&walker);
            // The hit test follows the drawing order, which has to match the figure's new cell.
            ground().sortBuildings();
            const Point chest = chestOf(walker);
            const auto* hit =
                stage->hitTest({static_cast<float>(chest.x), static_cast<float>(chest.y)});
            if (hit != nullptr && hit->parent().get() == &walker)
                return chest;
        }
    }
    ADD_FAILURE() << "no open cell for the figure";
    return chestOf(walker);
}

}  // namespace farm::test
