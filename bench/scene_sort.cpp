// The per-frame depth sort: 2,000 children of which a few moved since the last frame.
#include <benchmark/benchmark.h>

#include <random>

#include "scene/Quad.h"
#include "scene/Sprite.h"

namespace {

// Times sortChildren with this comparison on a layer that is nearly in order and on one given
// fresh random positions. Both start from fill's ascending y and use a fixed seed, so runs repeat
// the same moves. The moves happen with timing paused, leaving only the sort measured.
bool byY(const scene::DisplayObject& a, const scene::DisplayObject& b) {
    return a.y() < b.y();
}

void fill(scene::Sprite& layer, int n) {
    for (int i = 0; i < n; ++i) {
        auto q = scene::Quad::create(10, 10);
        q->setY(static_cast<float>(i));
        layer.addChild(q);
    }
}

void BM_SortNearlySorted(benchmark::State& state) {
    auto layer = scene::Sprite::create();
    const int n = static_cast<int>(state.range(0));
    fill(*layer, n);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, n - 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 5; ++k) {  // a few walkers moved a little
            auto& child = layer->getChildAt(static_cast<std::size_t>(pick(rng)));
            // Shifts y by -3 to +3, a few places at most at first, as fill sets children one unit
            // apart: a pick of 12 gives 12 % 7 - 3 = 2. Shifts add up over iterations.
            child->setY(child->y() + static_cast<float>(pick(rng) % 7) - 3);
        }
        state.ResumeTiming();
        layer->sortChildren(byY);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SortNearlySorted)->Arg(500)->Arg(2000)->Arg(8000)->Complexity();

void BM_SortShuffled(benchmark::State& state) {
    auto layer = scene::Sprite::create();
    fill(*layer, 2000);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> y(0, 2000);
    for (auto _ : state) {
        state.PauseTiming();
        // Redone before each sort, or later iterations would time a layer already in order.
        for (const auto& c : layer->children())
            c->setY(y(rng));
        state.ResumeTiming();
        layer->sortChildren(byY);
    }
}
BENCHMARK(BM_SortShuffled);

}  // namespace

BENCHMARK_MAIN();
