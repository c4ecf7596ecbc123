// A full farm: every free cell of the widest ground built from the catalogue's types (about
// 1,400 buildings). Measures a frame's update, depth sort and paint submission with the
// headless counting painter, the depth sort alone, the draw calls of a frame, and the
// building check over all 22,500 cells.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "farm/Ground.h"
#include "farm/Utils.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "scene/Image.h"
#include "scene/Stage.h"
#include "support/FarmOnStage.h"

namespace {

struct FullFarm {
    FullFarm() : world(fill) {}

    // Every placeable type in turn on every cell where it fits, as a player with endless gold
    // and level 20 would build.
    static void fill(farm::Ground& ground) {
        using farm::BuildingsData;
        farm::GameStateHolder::groundBoundrylevel = 3;
        const std::string xp = std::to_string(farm::GameStateHolder::xpPerLevel.back());
        const std::u16string progress =
            u";" + std::u16string(xp.begin(), xp.end()) + u";2000000000;0;1000;0;1;";
        farm::GameStateHolder::loadFromString(progress, 0);
        std::vector<std::int32_t> types;
        for (std::int32_t id = 1; id <= 138; ++id) {
            if (id == static_cast<std::int32_t>(BuildingsData::WORKER) || id == 34)
                continue;  // hired, not placed; the bridge has its one cell
            types.push_back(id);
        }
        std::size_t next = 0;
        const farm::Point bound = farm::GameStateHolder::getGroundBoundry();
        for (std::int32_t c = 0; c < farm::Ground::GRID; ++c) {
            for (std::int32_t r = 0; r < farm::Ground::GRID; ++r) {
                const farm::Point at = farm::Utils::gridToPixel(c, r);
                if (at.x < 64 || at.x > bound.x - 64 || at.y < 200 || at.y >= 2200)
                    continue;
                for (std::size_t tries = 0; tries < types.size(); ++tries) {
                    const std::int32_t type = types[(next + tries) % types.size()];
                    const farm::Point size = BuildingsData::getBuildingSize(type);
                    farm::GameStateHolder::selectedBuildingID = type;
                    if (BuildingsData::isLimited(type) ||
                        ground.isPositionFilled(at.x, at.y, static_cast<std::int32_t>(size.x),
                                                static_cast<std::int32_t>(size.y)))
                        continue;
                    farm::Building request;
                    request.typeId = static_cast<std::uint32_t>(type);
                    request.posX = static_cast<std::int32_t>(at.x);
                    request.posY = static_cast<std::int32_t>(at.y);
                    ground.addBulding(request);
                    next = (next + tries + 1) % types.size();
                    break;
                }
            }
        }
        // A view over the middle of the farm at the default zoom.
        ground.setPosition(-1800, -700);
        ground.applyBounds();
    }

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
