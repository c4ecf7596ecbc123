/*
 * Brings the game from reset registries to a farm the caller has built, and takes it down in the
 * destructor. The game needs the stage's juggler, and the ground is fetched only once play has run
 * for some frames. Stepping is by a fixed sixtieth of a second, whatever the real time taken.
 */
#include "support/FarmOnStage.h"

#include "farm/ResetRegistry.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "platform/headless/CountingPainter.h"
#include "text/Resources.h"

namespace bench {

namespace {
constexpr float FRAME = 1.0f / 60;
}  // namespace

FarmOnStage::FarmOnStage(const std::function<void(farm::Ground&)>& build)
    : services(text::embeddedResources()) {
    services.clock().set(NOW);
    farm::ResetRegistry::resetAll();
    stage = scene::Stage::create(WIDTH, HEIGHT);
    game = farm::FarmGame::create(stage->juggler(), 16.0 / 9);
    stage->addChild(game);
    // The splash over the main menu, the loading screen, then the first farm.
    advanceFrames(120);
    game->play();
    advanceFrames(20);
    ground = farm::FarmGame::ground();
    build(*ground);
    farm::GameStateHolder::currentGameState = farm::GameState::GameScreenNormal;
    advanceFrames(120);
}

FarmOnStage::~FarmOnStage() {
    // The game goes before the stage whose juggler it was given; the services, a member, outlast
    // this whole body.
    game->removeFromParent();
    game.reset();
    stage.reset();
    farm::ResetRegistry::resetAll();
}

void FarmOnStage::advanceFrames(int count) {
    for (int i = 0; i < count; ++i)
        stage->advanceTime(FRAME);
}

std::size_t FarmOnStage::buildings() const {
    return ground->buildingsSprite->numChildren();
}

bool footprintFree(const farm::Ground& ground, std::int32_t column, std::int32_t row,
                   std::int32_t type) {
    const farm::Point size = farm::BuildingsData::getBuildingSize(type);
    // The footprint runs back from the corner: size 4 at column 6 covers columns 3 to 6. The whole
    // of it must lie on the grid.
    for (std::int32_t c = column - static_cast<std::int32_t>(size.x) + 1; c <= column; ++c)
        for (std::int32_t r = row - static_cast<std::int32_t>(size.y) + 1; r <= row; ++r)
            if (ground.buildingsData[c][r].typeId != -1)
                return false;
    return true;
}

void measureFrames(benchmark::State& state, scene::Stage& stage) {
    platform::headless::CountingPainter painter(WIDTH, HEIGHT);
    stage.render(painter);  // uploads happen once, not per frame
    for (auto _ : state) {
        painter.resetStats();
        stage.advanceTime(FRAME);
        stage.render(painter);
    }
    // The stats restart with each iteration, so this is the last frame's count, not a sum.
    state.counters["draw_calls"] = painter.stats().drawCalls;
}

}  // namespace bench
