// A full farm: every free cell of the widest ground built from the catalogue's types (about
// 1,400 buildings). Measures a frame's update, depth sort and paint submission with the
// headless counting painter, the depth sort alone, the draw calls of a frame, and the
// building check over all 22,500 cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/ResetRegistry.h"
#include "farm/Utils.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/headless/CountingPainter.h"
#include "platform/headless/SilentSoundManager.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "scene/Stage.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

// The generated assets: this build's own, or those it reuses (named in its CMake cache).
text::Resources generatedAssets() {
    const std::filesystem::path own = std::filesystem::path(FARM_BINARY_DIR) / "gen";
    text::Resources found = text::Resources::fromGeneratedDir(own);
    if (found.contains("world/building_garden_txt.png"))
        return found;
    std::ifstream cache(std::filesystem::path(FARM_BINARY_DIR) / "CMakeCache.txt");
    const std::string key = "FARM_REUSE_GEN_DIR:PATH=";
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) != 0)
            continue;
        text::Resources reused = text::Resources::fromGeneratedDir(line.substr(key.size()));
        for (const std::string& name : found.names())
            if (!reused.contains(name)) {
                const text::Bytes bytes = found.get(name);
                reused.add(name, {bytes.begin(), bytes.end()});
            }
        return reused;
    }
    return found;
}

// A clock that stands still, a native layer that shows nothing and a fixed device id: the
// benchmark measures the world, not the device.
class StillClock : public platform::Clock {
  public:
    double nowMs() const override { return 1718000000000.0; }
};
class NoOverlay : public platform::Overlay {
  public:
    void clear() override {}
    void setFill(platform::Color) override {}
    void setCenteredImage(platform::Bitmap) override {}
    bool empty() const override { return true; }
};
class FixedIdentity : public platform::DeviceIdentity {
  public:
    std::string identifier(std::string_view) override { return "bench"; }
};

struct FullFarm {
    FullFarm() : resources(generatedAssets()), random(1), files(folder.path()), sound(&clock) {
        platform::Services s;
        s.clock = &clock;
        s.random = &random;
        s.files = &files;
        s.sound = &sound;
        s.overlay = &overlay;
        s.deviceIdentity = &identity;
        s.images = &decoder;
        s.resources = &resources;
        platform::installServices(s);
        farm::ResetRegistry::resetAll();

        stage = scene::Stage::create(WIDTH, HEIGHT);
        game = farm::FarmGame::create(stage->juggler(), 16.0 / 9);
        stage->addChild(game);
        // The splash over the main menu, the loading screen, then the first farm.
        for (int i = 0; i < 120; ++i)
            stage->advanceTime(1.0f / 60);
        game->play();
        for (int i = 0; i < 20; ++i)
            stage->advanceTime(1.0f / 60);
        ground = farm::FarmGame::ground();
        fill();
        farm::GameStateHolder::currentGameState = farm::GameState::GameScreenNormal;
        // The price and XP of every placement float away first.
        for (int i = 0; i < 120; ++i)
            stage->advanceTime(1.0f / 60);
    }
    ~FullFarm() {
        game->removeFromParent();
        game.reset();
        stage.reset();
        farm::ResetRegistry::resetAll();
        platform::uninstallServices();
    }

    // Every placeable type in turn on every cell where it fits, as a player with endless gold
    // and level 20 would build.
    void fill() {
        using farm::BuildingsData;
        farm::GameStateHolder::groundBoundrylevel = 3;
        const std::string xp = std::to_string(farm::GameStateHolder::xpPerLevel.back());
        const std::u16string progress =
            u";" + std::u16string(xp.begin(), xp.end()) + u";2000000000;0;1000;0;1;";
        farm::GameStateHolder::loadFromString(progress, 0);
        std::vector<std::int32_t> types;
        for (std::int32_t id = 1; id <= 138; ++id) {
            if (id == static_cast<std::int32_t>(BuildingsData::WORKER) || id == 34)
                continue;  // hired, not placed; the bridge has its one cell
            types.push_back(id);
        }
        std::size_t next = 0;
        const farm::Point bound = farm::GameStateHolder::getGroundBoundry();
        for (std::int32_t c = 0; c < farm::Ground::GRID; ++c) {
            for (std::int32_t r = 0; r < farm::Ground::GRID; ++r) {
                const farm::Point at = farm::Utils::gridToPixel(c, r);
                if (at.x < 64 || at.x > bound.x - 64 || at.y < 200 || at.y >= 2200)
                    continue;
                for (std::size_t tries = 0; tries < types.size(); ++tries) {
                    const std::int32_t type = types[(next + tries) % types.size()];
                    const farm::Point size = BuildingsData::getBuildingSize(type);
                    farm::GameStateHolder::selectedBuildingID = type;
                    if (BuildingsData::isLimited(type) ||
                        ground->isPositionFilled(at.x, at.y, static_cast<std::int32_t>(size.x),
                                                 static_cast<std::int32_t>(size.y)))
                        continue;
                    farm::Building request;
                    request.typeId = static_cast<std::uint32_t>(type);
                    request.posX = static_cast<std::int32_t>(at.x);
                    request.posY = static_cast<std::int32_t>(at.y);
                    ground->addBulding(request);
                    next = (next + tries + 1) % types.size();
                    break;
                }
            }
        }
        // A view over the middle of the farm at the default zoom.
        ground->setPosition(-1800, -700);
        ground->applyBounds();
    }

    std::size_t buildings() const { return ground->buildingsSprite->numChildren(); }
    std::size_t texturesInView() const {
        std::set<const void*> textures;
        const scene::Rect view{0, 0, static_cast<float>(scene::Stage::WIDTH),
                               static_cast<float>(scene::Stage::HEIGHT)};
        for (const auto& child : ground->buildingsSprite->children()) {
            if (child->getBounds(nullptr).intersected(view).empty())
                continue;
            if (auto* image = dynamic_cast<const scene::Image*>(child.get()))
                textures.insert(image->texture()->parent() ? image->texture()->parent().get()
                                                           : image->texture().get());
        }
        return textures.size();
    }

    StillClock clock;
    text::Resources resources;
    platform::SeededRandom random;
    platform::headless::TempFolder folder;
    platform::sdl::PosixFiles files;
    platform::headless::SilentSoundManager sound;
    NoOverlay overlay;
    FixedIdentity identity;
    platform::sdl::SdlImageDecoder decoder;
    scene::StagePtr stage;
    std::shared_ptr<farm::FarmGame> game;
    farm::Ground* ground = nullptr;
};

FullFarm& farmOnce() {
    static FullFarm instance;
    return instance;
}

void BM_FrameOfAFullFarm(benchmark::State& state) {
    FullFarm& f = farmOnce();
    platform::headless::CountingPainter painter(WIDTH, HEIGHT);
    f.stage->render(painter);  // uploads happen once, not per frame
    for (auto _ : state) {
        painter.resetStats();
        f.stage->advanceTime(1.0f / 60);
        f.stage->render(painter);
    }
    state.counters["buildings"] = static_cast<double>(f.buildings());
    state.counters["draw_calls"] = painter.stats().drawCalls;
    state.counters["textures_in_view"] = static_cast<double>(f.texturesInView());
}
BENCHMARK(BM_FrameOfAFullFarm)->Unit(benchmark::kMicrosecond);

void BM_SortBuildings(benchmark::State& state) {
    FullFarm& f = farmOnce();
    for (auto _ : state)
        f.ground->sortBuildings();
    state.counters["buildings"] = static_cast<double>(f.buildings());
}
BENCHMARK(BM_SortBuildings)->Unit(benchmark::kMicrosecond);

void BM_BuildingCheck(benchmark::State& state) {
    FullFarm& f = farmOnce();
    for (auto _ : state)
        f.ground->checkBuildingProgress(true);
}
BENCHMARK(BM_BuildingCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
