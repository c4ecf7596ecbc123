// The full farm in one run: the widest ground with every free cell built, forty workers and the
// six named characters. Measures a frame (update, depth sort, paint submission) on the counting
// painter and on the offscreen GL painter, the program's start to its first menu frame,
// entering the farm from its save, building and ciphering that save, and the process's peak
// memory with the farm loaded; prints each figure beside its goal at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "farm/FarmGame.h"
#include "farm/ResetRegistry.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "platform/headless/CountingPainter.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"
#include "support/FarmOnStage.h"
#include "support/FullFarm.h"
#include "support/RunFarm.h"

namespace {

constexpr std::size_t WORKERS = 40;
constexpr float FRAME = 1.0f / 60;
constexpr int MAX_LOADING_FRAMES = 600;

// Before the farm: its textures hold the window's GPU textures until the farm is gone.
std::unique_ptr<platform::sdl::SdlWindow> glWindow;
std::optional<bench::FarmOnStage> fullFarm;
std::u16string savedFarm;  // the full farm's save file, ciphered
double buildingsOnTheFarm = 0, glDrawCalls = 0, peakMegabytes = 0, peakWithGlMegabytes = 0;

double peakMegabytesSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

bench::FarmOnStage& farmOnce() {
    if (!fullFarm) {
        fullFarm.emplace([](farm::Ground& ground) {
            bench::buildEveryFreeCell(ground);
            bench::populate(ground, WORKERS);
        });
        farm::FarmGame::tutorialStage = farm::SaveData::SAVING_STAGE;
        buildingsOnTheFarm = static_cast<double>(fullFarm->buildings());
    }
    return *fullFarm;
}

void BM_FullFarmFrameCounting(benchmark::State& state) {
    bench::FarmOnStage& world = farmOnce();
    bench::measureFrames(state, *world.stage);
    state.counters["buildings"] = buildingsOnTheFarm;
    state.counters["walkers"] = static_cast<double>(world.ground->walkers.size());
}
BENCHMARK(BM_FullFarmFrameCounting)->Unit(benchmark::kMicrosecond);

void BM_FullFarmSaveBuiltAndCiphered(benchmark::State& state) {
    farmOnce();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string ciphered = farm::XORcipher::encode(farm::SaveData::getSaveString());
        bytes = ciphered.size();
        benchmark::DoNotOptimize(ciphered.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullFarmSaveBuiltAndCiphered)->Unit(benchmark::kMillisecond);

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    bench::measureStartToFirstFrame(state, false);
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the menu's play button to the first painted frame of the farm read from its save. The
// loading screen's fixed wait passes as test-clock frames, so what is timed is the work.
void BM_EnterFullFarmFromSave(benchmark::State& state) {
    if (savedFarm.empty()) {
        bench::FarmOnStage& world = farmOnce();
        farm::SaveData::saveGame();
        world.services.files().waitForWrites();
        world.services.files().deliverCompleted();
        savedFarm = farm::Utils::readFile(farm::SaveData::SAVE_FILE);
        fullFarm.reset();
    }
    double buildings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto services = std::make_unique<test_support::TestServices>(text::embeddedResources());
        services->clock().set(bench::NOW);
        farm::ResetRegistry::resetAll();
        farm::Utils::writeFile(farm::SaveData::SAVE_FILE, savedFarm);
        services->files().waitForWrites();
        services->files().deliverCompleted();
        auto stage = scene::Stage::create(bench::WIDTH, bench::HEIGHT);
        auto game = farm::FarmGame::create(stage->juggler(), 16.0 / 9);
        stage->addChild(game);
        for (int i = 0; i < 120; ++i)
            stage->advanceTime(FRAME);
        platform::headless::CountingPainter painter(bench::WIDTH, bench::HEIGHT);
        state.ResumeTiming();

        game->play();
        for (int i = 0; i < MAX_LOADING_FRAMES && farm::FarmGame::ground() == nullptr; ++i)
            stage->advanceTime(FRAME);
        stage->advanceTime(FRAME);
        stage->render(painter);

        state.PauseTiming();
        const farm::Ground* ground = farm::FarmGame::ground();
        buildings = ground ? static_cast<double>(ground->buildingsSprite->numChildren()) : 0;
        peakMegabytes = peakMegabytesSoFar();
        game->removeFromParent();
        game.reset();
        stage.reset();
        farm::ResetRegistry::resetAll();
        services.reset();
        state.ResumeTiming();
    }
    if (buildings != buildingsOnTheFarm)
        state.SkipWithError(("the farm read from its save shows " +
                             std::to_string(static_cast<int>(buildings)) + " of " +
                             std::to_string(static_cast<int>(buildingsOnTheFarm)) + " buildings")
                                .c_str());
    state.counters["buildings"] = buildings;
    state.counters["peak_MB"] = peakMegabytes;
}
BENCHMARK(BM_EnterFullFarmFromSave)->Unit(benchmark::kMillisecond)->Iterations(5);

// On a farm of its own: layers cached as render targets belong to the painter that drew them.
void BM_FullFarmFrameGl(benchmark::State& state) {
    fullFarm.reset();
    bench::FarmOnStage& world = farmOnce();
    if (!glWindow)
        glWindow = platform::headless::openHeadlessWindow(
            bench::WIDTH, bench::HEIGHT, platform::headless::HeadlessRenderer::Gpu);
    auto& painter = glWindow->painter();
    const auto frame = [&] {
        painter.resetStats();
        painter.beginFrame();
        world.stage->advanceTime(FRAME);
        world.stage->render(painter);
        painter.flush();
        // Waits for the GPU, as a frame's read-back or present would.
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(painter.renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    };
    frame();  // uploads happen once, not per frame
    for (auto _ : state)
        frame();
    glDrawCalls = painter.stats().drawCalls;
    peakWithGlMegabytes = peakMegabytesSoFar();
    state.counters["draw_calls"] = glDrawCalls;
    state.counters["peak_MB"] = peakWithGlMegabytes;
    state.SetLabel(painter.rendererName());
}
BENCHMARK(BM_FullFarmFrameGl)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time for the figures printed at the end.
class FiguresReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0 && !run.error_occurred)
                millis[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                    1000;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> millis;
};

// A figure is missing when its benchmark was filtered out or stopped with an error (which the
// benchmark's own line shows).
void printFigure(const char* what, const std::optional<double>& figure, const char* unit,
                 const char* goal) {
    if (figure)
        std::printf("  %-44s %10.3f %-3s  %s\n", what, *figure, unit, goal);
    else
        std::printf("  %-44s %10s %-3s  %s\n", what, "not measured", "", goal);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The game's own statics are gone by the time globals are destroyed at exit.
    fullFarm.reset();
    glWindow.reset();
    const auto ms = [&](const char* name) -> std::optional<double> {
        const auto found = reporter.millis.find(name);
        return found == reporter.millis.end() ? std::nullopt : std::optional(found->second);
    };
    std::printf("\nThe full farm: %.0f buildings, %zu workers, the six characters\n",
                buildingsOnTheFarm, WORKERS);
    printFigure("frame, counting painter", ms("BM_FullFarmFrameCounting"), "ms", "goal <= 1 ms");
    printFigure(
        "frame, GL offscreen painter", ms("BM_FullFarmFrameGl"), "ms",
        ("(no goal) " + std::to_string(static_cast<int>(glDrawCalls)) + " draw calls").c_str());
    printFigure("start to first menu frame", ms("BM_StartToFirstMenuFrame"), "ms",
                "goal <= 300 ms");
    printFigure("entering the full farm from its save", ms("BM_EnterFullFarmFromSave"), "ms",
                "goal <= 200 ms");
    printFigure("save built and ciphered", ms("BM_FullFarmSaveBuiltAndCiphered"), "ms",
                "(no goal)");
    printFigure("peak memory, full farm loaded",
                peakMegabytes > 0 ? std::optional(peakMegabytes) : std::nullopt, "MB",
                "goal <= 250 MB");
    printFigure("peak memory, then painted on GL too",
                peakWithGlMegabytes > 0 ? std::optional(peakWithGlMegabytes) : std::nullopt, "MB",
                "(no goal)");
    benchmark::Shutdown();
    return 0;
}
