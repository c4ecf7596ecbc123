// 10,000 atlas images painted through the scene graph against the same quads sent raw as one
// SDL_RenderGeometry call, on the offscreen renderer; prints the ratio and the draw calls.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/Image.h"
#include "scene/Stage.h"
#include "scene/Texture.h"

namespace {

// Draws one fixed scene two ways on a single renderer, so the gap in time is what the scene graph
// and painter add. Rig turns each placement into both an Image on the stage and a hand-made quad
// of four vertices and six indices. Both benchmarks share that Rig and end a frame with the same
// one-pixel read-back. RatioReporter collects their times by function name, and main divides them
// after the run.
constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int IMAGES = 10000;
constexpr int ATLAS = 256, CELL = 64;
constexpr float IMAGE_W = 32, IMAGE_H = 21;  // stage units

// Sixteen soft-edged discs of different colours in a 4 x 4 atlas.
platform::Bitmap makeAtlas() {
    platform::Bitmap b(ATLAS, ATLAS);
    for (int y = 0; y < ATLAS; ++y) {
        for (int x = 0; x < ATLAS; ++x) {
            // Cells count row by row: pixel (70, 130) is in column 1, row 2, so cell 9. The colour
            // ramps below stay within a byte up to cell 15, which gets 235, 65, 195.
            const int cell = (y / CELL) * 4 + x / CELL;
            const float dx = (x % CELL) - CELL / 2.0f + 0.5f, dy = (y % CELL) - CELL / 2.0f + 0.5f;
            // Distance inside a rim of radius 32, taken from the pixel's centre. Alpha climbs by
            // 64 per pixel, so it is opaque from about four pixels in and clamped to 0 in the
            // corners, where this is negative.
            const float edge = CELL / 2.0f - std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = b.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(40 + cell * 13);
            p[1] = static_cast<std::uint8_t>(200 - cell * 9);
            p[2] = static_cast<std::uint8_t>(90 + cell * 7);
            p[3] = static_cast<std::uint8_t>(std::clamp(edge * 64.0f, 0.0f, 255.0f));
        }
    }
    return b;
}

struct Placement {
    float x, y;
    int cell;
};

std::vector<Placement> placements() {
    std::vector<Placement> list;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // Unsigned overflow wraps, so the fixed seed gives the same sequence on every run. The
        // shift drops the low bits, which repeat soonest in such a generator.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < IMAGES; ++i) {
        // The limits are 960 - 32 and 640 - 21, which keeps each image wholly within 960 x 640
        // units. Braces evaluate left to right, so the draws go to x, y and cell in that order.
        list.push_back({static_cast<float>(next() % 928), static_cast<float>(next() % 619),
                        static_cast<int>(next() % 16)});
    }
    return list;
}

struct Rig {
    Rig() {
        window = platform::headless::openHeadlessWindow(WIDTH, HEIGHT,
                                                        platform::headless::HeadlessRenderer::Gpu);
        atlasPixels = makeAtlas();
        stage = scene::Stage::create(WIDTH, HEIGHT);
        auto atlas = scene::Texture::fromBitmap(atlasPixels, "atlas");
        std::array<scene::TexturePtr, 16> regions;
        for (int c = 0; c < 16; ++c) {
            regions[c] = scene::Texture::fromRegion(
                atlas, scene::Rect{static_cast<float>(c % 4 * CELL),
                                   static_cast<float>(c / 4 * CELL), CELL, CELL});
        }
        // Stage units to pixels, 1.333 across and 1.125 down: x = 300 becomes 400. The raw quads
        // must cover the same pixels as the images for the ratio to mean anything.
        const float sx = WIDTH / 960.0f, sy = HEIGHT / 640.0f;
        for (const Placement& p : placements()) {
            auto img = scene::Image::create(regions[p.cell]);
            img->setWidth(IMAGE_W);
            img->setHeight(IMAGE_H);
            img->setPosition(p.x, p.y);
            stage->addChild(img);

            // The same quad, by hand, in device pixels.
            const float x0 = p.x * sx, y0 = p.y * sy;
            const float x1 = (p.x + IMAGE_W) * sx, y1 = (p.y + IMAGE_H) * sy;
            // Cell 6 is column 2, row 1: u runs from 0.5 to 0.75 and v from 0.25 to 0.5.
            const float u0 = static_cast<float>(p.cell % 4 * CELL) / ATLAS, u1 = u0 + 0.25f;
            const float v0 = static_cast<float>(p.cell / 4 * CELL) / ATLAS, v1 = v0 + 0.25f;
            // Taken before the four pushes, so it is the index of this quad's first corner: 0, 4,
            // 8 and so on.
            const int base = static_cast<int>(raw.size());
            const SDL_Color white{255, 255, 255, 255};
            raw.push_back({{x0, y0}, white, {u0, v0}});
            raw.push_back({{x1, y0}, white, {u1, v0}});
            raw.push_back({{x1, y1}, white, {u1, v1}});
            raw.push_back({{x0, y1}, white, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3})
                rawIndices.push_back(base + k);
        }
        SDL_Renderer* r = window->painter().renderer();
        rawTexture =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ATLAS, ATLAS);
        SDL_UpdateTexture(rawTexture, nullptr, atlasPixels.rgba.data(), ATLAS * 4);
        SDL_SetTextureBlendMode(rawTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(rawTexture, SDL_ScaleModeLinear);
    }
    // Runs before the members are destroyed, while the window's renderer still exists. The window
    // is declared first so that it goes last, after the stage.
    ~Rig() { SDL_DestroyTexture(rawTexture); }

    // Waits for the GPU, as a frame's read-back or present would.
    void sync() {
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(window->painter().renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    platform::Bitmap atlasPixels;
    scene::StagePtr stage;
    std::vector<SDL_Vertex> raw;
    std::vector<int> rawIndices;
    SDL_Texture* rawTexture = nullptr;
};

Rig& rig() {
    static Rig instance;
    return instance;
}

std::map<std::string, double> secondsPerFrame;
int sceneDrawCalls = 0;

void BM_SceneGraph(benchmark::State& state) {
    Rig& r = rig();
    auto& painter = r.window->painter();
    for (auto _ : state) {
        // Cleared per frame, so the figures read after the loop cover one frame, however many
        // iterations ran.
        painter.resetStats();
        painter.beginFrame();
        r.stage->render(painter);
        painter.flush();
        r.sync();
    }
    sceneDrawCalls = painter.stats().drawCalls;
    state.counters["draw_calls"] = sceneDrawCalls;
    state.counters["triangles"] = painter.stats().triangles;
}

void BM_RawGeometry(benchmark::State& state) {
    Rig& r = rig();
    SDL_Renderer* renderer = r.window->painter().renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, r.rawTexture, r.raw.data(), static_cast<int>(r.raw.size()),
                           r.rawIndices.data(), static_cast<int>(r.rawIndices.size()));
        r.sync();
    }
    state.counters["draw_calls"] = 1;
}

BENCHMARK(BM_SceneGraph)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per frame for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                // Both benchmarks report in milliseconds, hence the division. The function name
                // carries no suffix for the minimum time, so main's lookups match.
                secondsPerFrame[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The first call builds the rig, which keeps its setup out of the timed runs.
    std::printf("renderer: %s\n", rig().window->painter().rendererName());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark that was filtered out reads as 0 here, and the ratio is then skipped. Times of
    // 2.6 ms and 2.0 ms print 1.30x.
    const double scene = secondsPerFrame["BM_SceneGraph"];
    const double raw = secondsPerFrame["BM_RawGeometry"];
    if (scene > 0 && raw > 0) {
        std::printf(
            "scene graph / raw geometry: %.2fx (target: within 1.30x), %d draw call(s) "
            "per scene frame\n",
            scene / raw, sceneDrawCalls);
    }
    benchmark::Shutdown();
    return 0;
}
