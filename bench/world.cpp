// A full farm: every free cell of the widest ground built from the catalogue's types (about
// 1,400 buildings). Measures a frame's update, depth sort and paint submission with the
// headless counting painter, the depth sort alone, the draw calls of a frame, and the
// building check over all 22,500 cells.
#include <benchmark/benchmark.h>

#include <set>

#include "farm/Ground.h"
#include "scene/Image.h"
#include "scene/Stage.h"
#include "support/FarmOnStage.h"
#include "support/FullFarm.h"

namespace {

struct FullFarm {
    FullFarm() : world(bench::buildEveryFreeCell) {}

    std::size_t texturesInView() const {
        std::set<const void*> textures;
        const scene::Rect view{0, 0, static_cast<float>(scene::Stage::WIDTH),
                               static_cast<float>(scene::Stage::HEIGHT)};
        for (const auto& child : world.ground->buildingsSprite->children()) {
            if (child->getBounds(nullptr).intersected(view).empty())
                continue;
            if (auto* image = dynamic_cast<const scene::Image*>(child.get()))
                textures.insert(image->texture()->parent() ? image->texture()->parent().get()
                                                           : image->texture().get());
        }
        return textures.size();
    }

    bench::FarmOnStage world;
};

FullFarm& farmOnce() {
    static FullFarm instance;
    return instance;
}

void BM_FrameOfAFullFarm(benchmark::State& state) {
    FullFarm& f = farmOnce();
    bench::measureFrames(state, *f.world.stage);
    state.counters["buildings"] = static_cast<double>(f.world.buildings());
    state.counters["textures_in_view"] = static_cast<double>(f.texturesInView());
}
BENCHMARK(BM_FrameOfAFullFarm)->Unit(benchmark::kMicrosecond);

void BM_SortBuildings(benchmark::State& state) {
    FullFarm& f = farmOnce();
    for (auto _ : state)
        f.world.ground->sortBuildings();
    state.counters["buildings"] = static_cast<double>(f.world.buildings());
}
BENCHMARK(BM_SortBuildings)->Unit(benchmark::kMicrosecond);

void BM_BuildingCheck(benchmark::State& state) {
    FullFarm& f = farmOnce();
    for (auto _ : state)
        f.world.ground->checkBuildingProgress(true);
}
BENCHMARK(BM_BuildingCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
