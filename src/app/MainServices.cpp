#include "app/MainServices.h"

#include <cstdlib>

#include "platform/sdl/DeviceServices.h"

namespace app {

namespace {

MainClock clockFor(const CommandLine::Options& options) {
    return options.headless ? MainClock::fixedStep(options.clockStartMs)
                            : MainClock::wall(options.clockStartMs);
}

}  // namespace

MainServices::MainServices(const CommandLine::Options& options, platform::sdl::SdlApp& app)
    : clock_(clockFor(options)) {
    std::filesystem::path folder;
    if (options.dataDir) {
        folder = *options.dataDir;
    } else if (options.headless) {
        // A headless run never touches the player's own storage unless told to.
        temporaryFolder_.emplace();
        folder = temporaryFolder_->path();
    } else {
        folder = platform::sdl::DeviceServices::defaultStorageFolder();
    }
    // A headless run is silent by design: it need not look for a sound card.
    if (options.headless)
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    device_ = std::make_unique<platform::sdl::DeviceServices>(text::embeddedResources(), clock_,
                                                              folder, options.seed);

    platform::Services s = device_->services();
    s.overlay = &app.overlay();
    s.textInput = &app.textInput();
    s.app = &app;
    platform::installServices(s);
}

MainServices::~MainServices() {
    platform::uninstallServices();
}

platform::Files& MainServices::files() {
    return device_->files();
}

platform::HttpClient& MainServices::http() {
    return device_->http();
}

}  // namespace app
