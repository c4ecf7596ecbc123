/*
 * Carries the program from its arguments to its exit code. Help and the asset list are answered
 * before a window is opened; otherwise the window, services, stage and game root are built in that
 * order, since each needs the ones before it, and the loop takes over. Window events reach the
 * game through handlers that refer to local objects of the run. Bad arguments return 2, and an
 * exception during setup or the loop is printed and returns 1.
 */
#include "app/Main.h"

#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "Assets.h"
#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/InputScript.h"
#include "app/MainServices.h"
#include "farm/FarmGame.h"
#include "farm/ResetRegistry.h"
#include "farm/display/Splash.h"
#include "farm/network/SaveRestore.h"
#include "farm/network/WebServer.h"
#include "platform/sdl/SdlApp.h"
#include "scene/Guarded.h"

namespace app {

Main* Main::instance = nullptr;
double Main::aspectRatio = 1.5;

scene::DisplayObjectPtr Main::createRoot() {
    return farm::FarmGame::create(stage_->juggler(), aspectRatio);
}

// Preventing the default tells the platform side that the game took the key. The game's answer to
// a back key needs a built FarmGame, hence the check.
void Main::onKeyPress(platform::KeyPress& press) {
    if (farm::FarmGame::exists() && farm::FarmGame::onKeyPress(press.key))
        press.preventDefault();
}

void Main::OnDeactive() {
    if (farm::FarmGame::exists())
        farm::FarmGame::onDeactivate();
}

void Main::OnActive() {
    if (farm::FarmGame::exists())
        farm::FarmGame::onActivate();
}

namespace {

constexpr std::string_view WINDOW_ICON = "ui/window_icon.png";

// Clears Main::instance however the run ends.
struct InstanceScope {
    explicit InstanceScope(Main& main) { Main::instance = &main; }
    ~InstanceScope() { Main::instance = nullptr; }
    InstanceScope(const InstanceScope&) = delete;
    InstanceScope& operator=(const InstanceScope&) = delete;
};

}  // namespace

int Main::run(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and stepping past it would put the start
    // beyond the end.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine::Options options;
    try {
        options = CommandLine::parse(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "farm: " << e.what() << "\nTry 'farm --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::help();
        return 0;
    }
    if (options.listAssets)
        return Assets::listAssets(std::cout, text::embeddedResources()) ? 0 : 1;
    try {
        // Declared out here because the loop gets a pointer to it and reads it until the run ends.
        std::optional<InputScript> script;
        if (options.script)
            script = InputScript::load(*options.script);

        platform::sdl::SdlApp app(
            {options.width, options.height, options.fullscreen, options.headless});
        // Built after the window because it installs pointers to the window's overlay and text
        // input; it is also destroyed first, which uninstalls them in time.
        MainServices services(options, app);
        Main main;
        // Declared after main, so the static pointer is cleared before the object it points to
        // goes.
        const InstanceScope scope(main);
        // A run after another in the same process starts from the same values as the first.
        farm::ResetRegistry::resetAll();
        farm::SaveRestore::install();
        if (options.server)
            farm::WebServer::setAddress(*options.server);

        if (const auto& resources = text::embeddedResources(); resources.contains(WINDOW_ICON))
            app.setWindowIcon(resources.get(WINDOW_ICON));
        farm::BootSplash::show();
        const platform::RectI viewport = app.viewport();
        // Must be measured before createRoot, which hands the ratio to the game for its layout.
        aspectRatio = app.aspectRatio();
        main.stage_ =
            scene::Stage::create(static_cast<float>(viewport.w), static_cast<float>(viewport.h));

        platform::sdl::SdlApp::Handlers handlers;
        handlers.pointer = [&main](const platform::PointerEvent& e) {
            main.stage_->handlePointer(e);
        };
        handlers.key = [&main](platform::KeyPress& press) {
            scene::invokeGuarded([&] { main.onKeyPress(press); });
        };
        // Shared state: the activation handler writes it and the loop's asleep callback reads it.
        bool active = true;
        handlers.activation = [&main, &active](bool nowActive) {
            active = nowActive;
            scene::invokeGuarded([&] { nowActive ? main.OnActive() : main.OnDeactive(); });
        };
        handlers.resized = [&main](platform::RectI v) {
            main.stage_->setViewport(static_cast<float>(v.w), static_cast<float>(v.h));
        };
        app.setHandlers(std::move(handlers));

        main.stage_->addChild(main.createRoot());

        // Setup is filled by position, so these values must keep the order of its fields.
        GameLoop loop({app, *main.stage_, services.clock(), &services.files(), &services.http(),
                       script ? &*script : nullptr, options.frames, options.screenshot,
                       platform::services().sound, options.headless,
                       [&active] { return !active; }});
        return loop.run();
    } catch (const std::exception& e) {
        std::cerr << "farm: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
