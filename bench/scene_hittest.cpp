// Hit testing a touch through a layer of 2,000 objects, as on a crowded farm.
#include <benchmark/benchmark.h>

#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"

namespace {

// Times two costs of touch on a layer of scattered quads: a bare hit test that finds nothing, and
// a full press and release delivered by a frame step. Both build the tree before the timed loop
// and place the quads by the same arithmetic, so runs are comparable. Here the layer is also
// scaled and shifted, so the tested point falls near (1798.6, 1198.6) in its coordinates.
void BM_HitTestThroughObjects(benchmark::State& state) {
    auto stage = scene::Stage::create(960, 640);
    auto world = scene::Sprite::create();
    world->setScale(0.7f);
    world->setPosition(-300, -200);
    stage->addChild(world);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto q = scene::Quad::create(40, 40);
        // Quad 100 lands at (700, 1300). The multipliers share no factor with the moduli, so 2,000
        // quads get 2,000 different positions.
        q->setPosition(static_cast<float>((i * 37) % 3000), static_cast<float>((i * 53) % 2000));
        world->addChild(q);
    }
    // A point over nothing: every object is tried.
    for (auto _ : state)
        benchmark::DoNotOptimize(stage->hitTest({959, 639}));
    state.SetComplexityN(n);
}
BENCHMARK(BM_HitTestThroughObjects)->Arg(2000)->Complexity();

void BM_TouchBeganAndEnded(benchmark::State& state) {
    auto stage = scene::Stage::create(960, 640);
    auto world = scene::Sprite::create();
    stage->addChild(world);
    for (int i = 0; i < 2000; ++i) {
        auto q = scene::Quad::create(40, 40);
        q->setPosition(static_cast<float>((i * 37) % 3000), static_cast<float>((i * 53) % 2000));
        world->addChild(q);
    }
    int heard = 0;
    world->addEventListener(scene::Event::TOUCH, [&heard](scene::Event&) { ++heard; });
    for (auto _ : state) {
        stage->handlePointer({platform::PointerAction::Down, 1, 500, 300});
        stage->handlePointer({platform::PointerAction::Up, 1, 500, 300});
        stage->advanceTime(0);  // touches go out once per frame
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_TouchBeganAndEnded);

}  // namespace

BENCHMARK_MAIN();
