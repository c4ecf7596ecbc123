// Building and ciphering the save on the game thread: a typical farm of 300 buildings (a third
// of them gardens, most of those growing) and a full grid (every free cell built). Writing the
// file is the storage's background thread; `saveGame` measures what stays on the game thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/SaveData.h"
#include "farm/XORcipher.h"
#include "farm/gameplay/GameStateHolder.h"
#include "support/FarmOnStage.h"

namespace {

constexpr std::int32_t GARDEN = 1, FENCE_PIECE = 20;
// Footprints of at most 5 × 5 on a 6-cell stride never touch.
constexpr std::int32_t TYPICAL_TYPES[] = {GARDEN, 2, 4, 6, 30, 32, 33, 81, 103, 60};
constexpr std::int32_t STRIDE = 6;

void appendRecord(std::string& text, std::int32_t column, std::int32_t row, std::int32_t type,
                  int n) {
    const bool growing = type == GARDEN && n % 4 != 0;
    text += std::to_string(column) + ";" + std::to_string(row) + ";" + std::to_string(type) + ";" +
            std::to_string(n % 2) + ";1717990000000;2;" + (growing ? "1;" : "0;") +
            std::to_string(growing ? n % 15 : 0) + ";" + (growing ? "1717999000000;" : "0;") + ";";
}

class SavedFarm {
  public:
    explicit SavedFarm(bool full)
        : world([full, this](farm::Ground& ground) {
              farm::GameStateHolder::groundBoundrylevel = 3;
              std::string text = "-1800;-700;0;0;";
              int n = 0;
              for (std::int32_t c = 5; c < farm::Ground::GRID; ++c) {
                  for (std::int32_t r = 5; r < farm::Ground::GRID; ++r) {
                      if (full) {
                          if (ground.buildingsData[c][r].typeId == -1)
                              appendRecord(text, c, r, FENCE_PIECE, n++);
                          continue;
                      }
                      const std::int32_t type = TYPICAL_TYPES[n % std::size(TYPICAL_TYPES)];
                      if (c % STRIDE == 0 && r % STRIDE == 0 && n < 300 &&
                          bench::footprintFree(ground, c, r, type)) {
                          appendRecord(text, c, r, type, n);
                          ++n;
                      }
                  }
              }
              ground.loadFromString(std::u16string(text.begin(), text.end()));
              buildings = n;
          }) {
        farm::FarmGame::tutorialStage = farm::SaveData::SAVING_STAGE;
    }

    // Before `world`, which sets it while it is built.
    int buildings = 0;
    bench::FarmOnStage world;
};

void BM_SaveText(benchmark::State& state) {
    const SavedFarm farm(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string ciphered = farm::XORcipher::encode(farm::SaveData::getSaveString());
        bytes = ciphered.size();
        benchmark::DoNotOptimize(ciphered.data());
    }
    state.counters["buildings"] = static_cast<double>(farm.buildings);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveGameOnTheGameThread(benchmark::State& state) {
    SavedFarm farm(state.range(0) != 0);
    for (auto _ : state) {
        farm::SaveData::saveGame();
        state.PauseTiming();
        farm.world.services.files().waitForWrites();
        farm.world.services.files().deliverCompleted();
        state.ResumeTiming();
    }
    state.counters["buildings"] = static_cast<double>(farm.buildings);
}
BENCHMARK(BM_SaveGameOnTheGameThread)
    ->ArgName("full")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
