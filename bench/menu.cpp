// The main menu from nothing to its first painted frame, inside the program: the root game
// object built (menu, guide, news line, rainbow message) and one frame painted with the
// counting painter, which decodes the pictures in view and builds their smaller levels. The
// logo splash covers this frame on the device; start-up to the first frame of the whole
// program is bench/startup.cpp.
#include <benchmark/benchmark.h>

#include <memory>

#include "farm/FarmGame.h"
#include "farm/ResetRegistry.h"
#include "platform/headless/CountingPainter.h"
#include "scene/Stage.h"
#include "support/TestServices.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

void BM_MainMenuBuiltAndDrawn(benchmark::State& state) {
    test_support::TestServices services(text::embeddedResources());
    for (auto _ : state) {
        state.PauseTiming();
        farm::ResetRegistry::resetAll();
        auto stage = scene::Stage::create(WIDTH, HEIGHT);
        platform::headless::CountingPainter painter(WIDTH, HEIGHT);
        state.ResumeTiming();

        auto game = farm::FarmGame::create(stage->juggler(), 16.0 / 9);
        stage->addChild(game);
        stage->advanceTime(1.0f / 60);
        stage->render(painter);

        state.PauseTiming();
        state.counters["draw_calls"] = painter.stats().drawCalls;
        game->removeFromParent();
        game.reset();
        stage.reset();
        state.ResumeTiming();
    }
    farm::ResetRegistry::resetAll();
}
BENCHMARK(BM_MainMenuBuiltAndDrawn)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
