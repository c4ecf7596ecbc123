// A week of play by the release program: the long-play test's run (the tutorial from a first
// start, then a start of the program per day with its checks). Its wall time, and the peak
// resident memory of the largest of those processes, which is the game's: a figure to watch,
// with no goal set. Offscreen, the software GL driver draws with a thread per processor and
// those threads' buffers outweigh the game; the second run draws in the game's thread alone
// (on a smaller window, to keep it short), which shows the game's own share.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "platform/headless/TempFolder.h"
#include "support/RunFarm.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = FARM_SOURCE_DIR;
const fs::path SAVE_TEXT = FARM_SAVE_PLAIN_TEXT;

void playWeek(benchmark::State& state, const std::string& window) {
    if (!fs::exists(bench::FARM_PROGRAM) || !fs::exists(SAVE_TEXT)) {
        state.SkipWithError("build farm and save_plain_text first");
        return;
    }
    const platform::headless::TempFolder folder;
    const std::vector<std::string> args = {"-DFARM=" + bench::FARM_PROGRAM.string(),
                                           "-DSAVE_TEXT=" + SAVE_TEXT.string(),
                                           "-DTUTORIAL=" + (SOURCE_DIR / "tests/e2e").string(),
                                           "-DPLAYS=" + (SOURCE_DIR / "tests/longplay").string(),
                                           "-DOUT=" + (folder.path() / "week").string(),
                                           "-DWINDOW=" + window,
                                           "-P",
                                           (SOURCE_DIR / "tests/longplay/LongPlay.cmake").string()};
    double peak = 0;
    for (auto _ : state) {
        const std::optional<bench::ChildRun> run = bench::runQuietly(FARM_CMAKE, args);
        if (!run || run->exitCode != 0) {
            state.SkipWithError("the week did not play through: see ctest -R longplay_week");
            return;
        }
        state.SetIterationTime(run->seconds);
        peak = run->peakMegabytes;
    }
    state.counters["peak_rss_MB"] = peak;
}
void BM_WeekOfPlay(benchmark::State& state) {
    playWeek(state, "1280x720");
}
BENCHMARK(BM_WeekOfPlay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_WeekOfPlayOneDrawingThread(benchmark::State& state) {
    ::setenv("LP_NUM_THREADS", "0", 1);
    playWeek(state, "640x360");
    ::unsetenv("LP_NUM_THREADS");
}
BENCHMARK(BM_WeekOfPlayOneDrawingThread)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
