#pragma once
// The game on a headless stage over the test services and the embedded assets, entered from
// the main menu into its first farm with the clock standing still, for the benchmarks that
// measure a busy farm.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "scene/Stage.h"
#include "support/TestServices.h"

namespace bench {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr double NOW = 1718000000000;

class FarmOnStage {
  public:
    // `build` fills the first farm's ground; the farm then plays for two seconds so that
    // what the building started (floating prices, walks to work, fades) has settled.
    explicit FarmOnStage(const std::function<void(farm::Ground&)>& build);
    ~FarmOnStage();
    FarmOnStage(const FarmOnStage&) = delete;
    FarmOnStage& operator=(const FarmOnStage&) = delete;

    void advanceFrames(int count);
    std::size_t buildings() const;

    test_support::TestServices services;
    scene::StagePtr stage;
    std::shared_ptr<farm::FarmGame> game;
    farm::Ground* ground = nullptr;
};

// Whether every cell of `type`'s footprint, with its front corner at column, row, is empty.
bool footprintFree(const farm::Ground& ground, std::int32_t column, std::int32_t row,
                   std::int32_t type);

// Each iteration one whole frame: update, depth sort and paint submission to the counting
// painter; the frame's draw calls become a counter.
void measureFrames(benchmark::State& state, scene::Stage& stage);

}  // namespace bench
