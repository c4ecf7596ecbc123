// The farm's walking figures and gardens on a busy farm of about 1,100 buildings, 178 of
// them gardens: forty workers and the six named characters walking, shown. Measures a
// whole frame (update, depth sort, paint submission), the frame's update with the figures
// walking and with them standing still (the difference is what walking costs a frame), and
// the crop check over every garden.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/characters/Character.h"
#include "farm/gameplay/GameStateHolder.h"
#include "scene/Stage.h"
#include "support/FarmOnStage.h"
#include "support/FullFarm.h"

namespace {

using bench::NOW;
constexpr std::size_t WORKERS = 40;
constexpr std::int32_t GARDEN = 1, FENCE_PIECE = 20, SMALL_STONE = 41;
// Gardens (4 × 4) and 1 × 1 pieces on a 5-cell stride, a fence piece beside each: nothing
// touches.
constexpr std::int32_t TYPES[] = {GARDEN, FENCE_PIECE, SMALL_STONE};
constexpr std::int32_t STRIDE = 5;

class WalkedFarm {
  public:
    WalkedFarm()
        : world([](farm::Ground& ground) {
              farm::GameStateHolder::groundBoundrylevel = 3;
              ground.loadFromString(farmText(ground));
              bench::populate(ground, WORKERS);
          }) {}

    std::size_t gardens() const { return world.ground->cartsData.size() - 1; }
    void standStill() {
        for (const auto& walker : world.ground->walkers)
            world.stage->juggler().removeTweens(dynamic_cast<farm::Character*>(walker.get()));
    }

    bench::FarmOnStage world;

  private:
    // Gardens growing every crop, planted so that each is somewhere in its growth.
    static std::u16string farmText(const farm::Ground& ground) {
        std::string text = "-1800;-700;0;0;";
        int n = 0;
        for (std::int32_t c = 6; c < farm::Ground::GRID - 2; c += STRIDE) {
            for (std::int32_t r = 6; r < farm::Ground::GRID - 2; r += STRIDE) {
                const std::int32_t type = TYPES[n % std::size(TYPES)];
                if (bench::footprintFree(ground, c + 1, r + 1, FENCE_PIECE))
                    append(text, c + 1, r + 1, FENCE_PIECE, n);
                if (!bench::footprintFree(ground, c, r, type))
                    continue;
                append(text, c, r, type, n);
                ++n;
            }
        }
        return {text.begin(), text.end()};
    }
    static void append(std::string& text, std::int32_t c, std::int32_t r, std::int32_t type,
                       int n) {
        const bool garden = type == GARDEN;
        text += std::to_string(c) + ";" + std::to_string(r) + ";" + std::to_string(type) +
                ";0;1717990000000;2;" + (garden ? "1;" : "0;") +
                std::to_string(garden ? n % 15 : 0) + ";" +
                (garden ? std::to_string(static_cast<std::int64_t>(NOW - 1000.0 * (n % 600)))
                        : std::string("0")) +
                ";;";
    }
};

WalkedFarm& farmOnce() {
    static WalkedFarm instance;
    return instance;
}

void BM_FrameWithWalkersAndGardens(benchmark::State& state) {
    WalkedFarm& f = farmOnce();
    bench::measureFrames(state, *f.world.stage);
    state.counters["buildings"] = static_cast<double>(f.world.buildings());
    state.counters["walkers"] = static_cast<double>(f.world.ground->walkers.size());
}
BENCHMARK(BM_FrameWithWalkersAndGardens)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateWalking(benchmark::State& state) {
    WalkedFarm& f = farmOnce();
    for (auto _ : state)
        f.world.stage->advanceTime(1.0f / 60);
    state.counters["walkers"] = static_cast<double>(f.world.ground->walkers.size());
}
BENCHMARK(BM_FrameUpdateWalking)->Unit(benchmark::kMicrosecond);

void BM_CropCheck(benchmark::State& state) {
    WalkedFarm& f = farmOnce();
    for (auto _ : state)
        f.world.ground->checkCropsGroth(true);
    state.counters["gardens"] = static_cast<double>(f.gardens());
}
BENCHMARK(BM_CropCheck)->Unit(benchmark::kMicrosecond);

// Last: it stops every figure for good.
void BM_FrameUpdateStandingStill(benchmark::State& state) {
    WalkedFarm& f = farmOnce();
    f.standStill();
    for (auto _ : state)
        f.world.stage->advanceTime(1.0f / 60);
}
BENCHMARK(BM_FrameUpdateStandingStill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
