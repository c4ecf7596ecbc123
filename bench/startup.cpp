// The whole program from its start to its first frame: `farm --frames 1 --screenshot FILE`
// is started, and the first frame counts as shown once its screenshot appears (so reading the
// frame back and encoding it are counted too). Its exit comes later, after the audio device
// has closed (SDL's dummy driver takes up to a quarter of a second for that); the counter
// "exit_ms" gives that figure. Windowed (on SDL's offscreen driver) the music decodes beside
// the first frame; headless the loop waits for it before frame 1, so that run shows what the
// decoding costs.
#include <benchmark/benchmark.h>

#include "support/RunFarm.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    bench::measureStartToFirstFrame(state, false);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToFirstFrameHeadlessWithMusicDecoded(benchmark::State& state) {
    bench::measureStartToFirstFrame(state, true);
}
BENCHMARK(BM_StartToFirstFrameHeadlessWithMusicDecoded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
