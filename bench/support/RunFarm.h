#pragma once
// The whole program started as a child process, timed from its start to its first frame; and
// any program run to its end as a child, with its wall time and peak memory.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

const std::filesystem::path FARM_PROGRAM = std::filesystem::path(FARM_BINARY_DIR) / "farm";

struct Timings {
    double firstFrame = 0;  // seconds from the start until the screenshot exists
    double exit = 0;        // seconds from the start until the process has ended
};

// Starts the program on SDL's offscreen video and dummy audio drivers with its output
// discarded and waits for it; nullopt when it could not be started, wrote no screenshot or did
// not exit with 0.
std::optional<Timings> runFarm(std::vector<std::string> args,
                               const std::filesystem::path& screenshot);

struct ChildRun {
    int exitCode = -1;         // -1 when it did not exit by itself
    double seconds = 0;        // from the start until the process has ended
    double peakMegabytes = 0;  // the largest resident set of it and of the children it waited for
};

// Runs `program` with `args` on the same drivers and with its output discarded, and waits for
// it; nullopt when it could not be started.
std::optional<ChildRun> runQuietly(const std::filesystem::path& program,
                                   std::vector<std::string> args);

// Each iteration one start of `farm --frames 1` (headless or on the offscreen window) until
// its first frame's screenshot exists, as manual time; the exit as the counter "exit_ms".
void measureStartToFirstFrame(benchmark::State& state, bool headless);

}  // namespace bench
