// A big world: 13,000 pictures on a grid much larger than the view, most of them off screen,
// painted through the scene graph with the headless counting painter and with the offscreen GL
// renderer; and a frame's enter-frame dispatch in that tree with a few listeners.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/headless/CountingPainter.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int PICTURES = 13000;
constexpr int COLUMNS = 115;               // 115 x 114 cells
constexpr float CELL_W = 64, CELL_H = 32;  // stage units, an isometric cell's box

platform::Bitmap makeTile() {
    platform::Bitmap b(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = b.pixel(x, y);
            p[0] = 90, p[1] = 170, p[2] = 60;
            // A diamond: opaque inside, clear outside.
            p[3] = std::abs(x - 32) / 2.0f + std::abs(y - 16) <= 16 ? 255 : 0;
        }
    return b;
}

struct World {
    World() {
        stage = scene::Stage::create(WIDTH, HEIGHT);
        world = scene::Sprite::create();
        stage->addChild(world);
        auto tile = scene::Texture::fromBitmap(makeTile(), "tile");
        for (int i = 0; i < PICTURES; ++i) {
            const int row = i / COLUMNS, column = i % COLUMNS;
            auto image = scene::Image::create(tile);
            image->setPosition((column - row) * CELL_W / 2, (column + row) * CELL_H / 2);
            world->addChild(image);
        }
        // The camera over the middle of the world.
        world->setPosition(480, 320 - COLUMNS * CELL_H / 2);
    }
    scene::StagePtr stage;
    scene::SpritePtr world;
};

World& world() {
    static World instance;
    return instance;
}

void report(benchmark::State& state, const platform::Painter::Stats& stats) {
    state.counters["pictures"] = PICTURES;
    state.counters["drawn"] = stats.triangles / 2;
    state.counters["draw_calls"] = stats.drawCalls;
}

// The camera zoomed out until every picture is in view: what painting would cost if the
// off-screen ones were submitted too.
struct AllInView {
    explicit AllInView(World& w) : w_(w), x_(w.world->x()), y_(w.world->y()) {
        w.world->setScale(0.12f);
        w.world->setPosition(480, 20);
    }
    ~AllInView() {
        w_.world->setScale(1);
        w_.world->setPosition(x_, y_);
    }
    World& w_;
    float x_, y_;
};

void paintWithCountingPainter(benchmark::State& state) {
    World& w = world();
    platform::headless::CountingPainter painter(WIDTH, HEIGHT);
    for (auto _ : state) {
        painter.resetStats();
        w.stage->render(painter);
    }
    report(state, painter.stats());
}

void paintOnOffscreenGl(benchmark::State& state) {
    World& w = world();
    auto window = platform::headless::openHeadlessWindow(WIDTH, HEIGHT,
                                                         platform::headless::HeadlessRenderer::Gpu);
    auto& painter = window->painter();
    for (auto _ : state) {
        painter.resetStats();
        painter.beginFrame();
        w.stage->render(painter);
        painter.flush();
        // Waits for the GPU, as a frame's present would.
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(painter.renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    report(state, painter.stats());
    state.SetLabel(painter.rendererName());
}

void BM_PaintBigWorld_CountingPainter(benchmark::State& state) {
    paintWithCountingPainter(state);
}
void BM_PaintBigWorld_OffscreenGl(benchmark::State& state) {
    paintOnOffscreenGl(state);
}
void BM_PaintBigWorldAllInView_CountingPainter(benchmark::State& state) {
    const AllInView zoomedOut(world());
    paintWithCountingPainter(state);
}
void BM_PaintBigWorldAllInView_OffscreenGl(benchmark::State& state) {
    const AllInView zoomedOut(world());
    paintOnOffscreenGl(state);
}
BENCHMARK(BM_PaintBigWorld_CountingPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBigWorld_OffscreenGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBigWorldAllInView_CountingPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBigWorldAllInView_OffscreenGl)->Unit(benchmark::kMillisecond);

// Enter-frame goes to the listening objects only, whatever the size of the tree.
void BM_EnterFrameInBigWorld(benchmark::State& state) {
    World& w = world();
    const int listeners = static_cast<int>(state.range(0));
    int heard = 0;
    std::vector<scene::ListenerId> ids;
    for (int i = 0; i < listeners; ++i)
        ids.push_back(w.world->getChildAt(static_cast<std::size_t>(i) * 97)
                          ->addEventListener(scene::Event::ENTER_FRAME,
                                             [&heard](scene::Event&) { ++heard; }));
    for (auto _ : state)
        w.stage->advanceTime(1.0f / 60);
    for (int i = 0; i < listeners; ++i)
        w.world->getChildAt(static_cast<std::size_t>(i) * 97)->removeEventListener(ids[i]);
    benchmark::DoNotOptimize(heard);
    state.counters["objects"] = PICTURES + 2;
}
BENCHMARK(BM_EnterFrameInBigWorld)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
