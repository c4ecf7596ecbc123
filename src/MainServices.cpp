/*
 * Builds the device services from the parsed options, keeps them alive in one owner object and
 * hands the game plain pointers to them. The order matters: the storage folder is settled and
 * created first, the file service opens on it, and the machine identity is built on the file
 * service. The destructor withdraws the pointers before the owner releases the objects.
 */
#include "MainServices.h"

#include <cstdlib>

#include <optional>

#include "platform/SeededRandom.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/CurlHttpClient.h"
#include "platform/sdl/MachineIdentity.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SoundDevice.h"

// Members are destroyed in reverse order, so the temporary folder, declared first, goes last,
// after the file service that works in it.
struct MainServices::Owned {
    std::optional<platform::headless::TempFolder> temporaryFolder;
    std::unique_ptr<platform::SeededRandom> random;
    std::unique_ptr<platform::sdl::PosixFiles> files;
    std::unique_ptr<platform::sdl::CurlHttpClient> http;
    std::unique_ptr<platform::sdl::MachineIdentity> identity;
    platform::sdl::SdlBrowser browser;
    std::unique_ptr<platform::SoundManager> sound;
    std::unique_ptr<platform::TextRenderer> text;
};

namespace {

MainClock clockFor(const CommandLine::Options& options) {
    return options.headless ? MainClock::fixedStep(options.clockStartMs)
                            : MainClock::wall(options.clockStartMs);
}

}  // namespace

MainServices::MainServices(const CommandLine::Options& options, platform::sdl::SdlApp& app)
    : clock_(clockFor(options)), owned_(std::make_unique<Owned>()) {
    Owned& o = *owned_;
    std::filesystem::path folder;
    // A named folder wins even in a headless run; no temporary folder is made then.
    if (options.dataDir) {
        folder = *options.dataDir;
    } else if (options.headless) {
        // A headless run never touches the player's own storage unless told to.
        o.temporaryFolder.emplace();
        folder = o.temporaryFolder->path();
    } else {
        folder = platform::sdl::SdlApp::defaultDataFolder();
    }
    std::filesystem::create_directories(folder);
    o.random = std::make_unique<platform::SeededRandom>(options.seed
                                                            ? platform::SeededRandom(*options.seed)
                                                            : platform::SeededRandom::fromDevice());
    o.files = std::make_unique<platform::sdl::PosixFiles>(folder);
    o.http = std::make_unique<platform::sdl::CurlHttpClient>();
    o.identity = std::make_unique<platform::sdl::MachineIdentity>(*o.files);
    // A headless run is silent by design: it need not look for a sound card.
    if (options.headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The final 0 in setenv keeps a driver already set in the environment. The variable has to be
    // in place before SDL starts its audio.
    o.sound = platform::sdl::openSoundManager(clock_);
    o.text = platform::sdl::SdlApp::openTextRenderer(platform::embeddedResources());
    // Plain copies for the accessors and the destructor; owned_ keeps the objects alive.
    files_ = o.files.get();
    http_ = o.http.get();

    platform::Services s;
    s.clock = &clock_;
    s.random = o.random.get();
    s.files = o.files.get();
    s.sound = o.sound.get();
    s.http = o.http.get();
    s.deviceIdentity = o.identity.get();
    s.browser = &o.browser;
    s.overlay = &app.overlay();
    s.textInput = &app.textInput();
    s.app = &app;
    s.text = o.text.get();
    s.resources = &platform::embeddedResources();
    platform::installServices(s);
}

MainServices::~MainServices() {
    platform::uninstallServices();
    // Writes still queued land before their folder (perhaps a temporary one) goes away.
    if (files_)
        files_->waitForWrites();
}
