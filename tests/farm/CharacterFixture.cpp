#include "CharacterFixture.h"

#include "farm/Utils.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "platform/Services.h"

namespace farm::test {

void CharacterFixture::SetUp() {
    enterFarm();
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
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

}  // namespace farm::test
