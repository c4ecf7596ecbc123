/*
 * Starts a program as a child process with posix_spawn and times it on a steady clock.
 * spawnQuietly is the common start: runFarm then polls for a screenshot and the child's end, while
 * runQuietly simply waits and collects the memory figure. measureStartToFirstFrame calls runFarm
 * once an iteration, in a temporary folder of its own, and hands the measured time to the
 * benchmark.
 */
#include "support/RunFarm.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform/headless/TempFolder.h"

extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The environment with the offscreen video driver and the dummy audio driver.
std::vector<std::string> environment() {
    std::vector<std::string> variables = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        // Inherited values of the two drivers are dropped, so the child gets the ones set above.
        if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("SDL_AUDIODRIVER="))
            variables.push_back(entry);
    }
    return variables;
}

// The result points into `texts`, which must stay alive and unchanged while it is used; the
// closing null marks the end of the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

// Starts `program` on those drivers with standard output and error discarded.
std::optional<pid_t> spawnQuietly(const fs::path& program, std::vector<std::string> args) {
    args.insert(args.begin(), program.string());
    std::vector<std::string> variables = environment();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &quiet, nullptr, pointers(args).data(),
                                   pointers(variables).data());
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawn returns the error number itself, so zero means success.
    if (failed != 0)
        return std::nullopt;
    return child;
}

}  // namespace

std::optional<Timings> runFarm(std::vector<std::string> args, const fs::path& screenshot) {
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> started = spawnQuietly(FARM_PROGRAM, std::move(args));
    if (!started)
        return std::nullopt;
    const pid_t child = *started;
    std::optional<Clock::time_point> shown;
    int status = 0;
    for (;;) {
        if (!shown && fs::exists(screenshot))
            shown = Clock::now();
        // Until the screenshot is seen the wait returns at once and the loop looks again after 200
        // microseconds; from then on it blocks, as only the exit is left to time.
        const pid_t ended = waitpid(child, &status, shown ? 0 : WNOHANG);
        if (ended == child)
            break;
        if (ended < 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const Clock::time_point end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(screenshot))
        return std::nullopt;
    const auto seconds = [&](Clock::time_point t) {
        return std::chrono::duration<double>(t - start).count();
    };
    // A screenshot that appeared after the last look but before the exit has no time of its own
    // and takes the exit's.
    return Timings{seconds(shown.value_or(end)), seconds(end)};
}

std::optional<ChildRun> runQuietly(const fs::path& program, std::vector<std::string> args) {
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> child = spawnQuietly(program, std::move(args));
    if (!child)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    // wait4 both reaps the child and fills in its resource use, which waitpid would not give.
    if (wait4(*child, &status, 0, &usage) != *child)
        return std::nullopt;
    ChildRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
    return run;
}

void measureStartToFirstFrame(benchmark::State& state, bool headless) {
    if (!fs::exists(FARM_PROGRAM)) {
        state.SkipWithError(("no program at " + FARM_PROGRAM.string()).c_str());
        return;
    }
    const platform::headless::TempFolder folder;
    const fs::path screenshot = folder.path() / "first.png";
    std::vector<std::string> args = {"--frames",     "1",
                                     "--data-dir",   (folder.path() / "app").string(),
                                     "--screenshot", screenshot.string()};
    if (headless)
        args.push_back("--headless");
    double exitSeconds = 0;
    for (auto _ : state) {
        // A screenshot left from the iteration before would be found at once and end the timing
        // too early.
        fs::remove(screenshot);
        const std::optional<Timings> run = runFarm(args, screenshot);
        if (!run) {
            state.SkipWithError("farm --frames 1 failed");
            return;
        }
        state.SetIterationTime(run->firstFrame);
        exitSeconds += run->exit;
    }
    // The sum is divided by the iterations: 20 runs of 0.5 s make 10,000 ms, shown as 500.
    state.counters["exit_ms"] =
        benchmark::Counter(exitSeconds * 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
