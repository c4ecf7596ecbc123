#pragma once
// The device services of the running program, chosen from the options and installed for the
// game: the device's own pieces, the program's clock, and the window side's native layer and
// application.

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/MainClock.h"
#include "platform/Services.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/SdlApp.h"

namespace platform::sdl {
class DeviceServices;
}

namespace app {

class MainServices {
  public:
    // Installs the services; they stay installed until this object goes.
    MainServices(const CommandLine::Options& options, platform::sdl::SdlApp& app);
    ~MainServices();
    MainServices(const MainServices&) = delete;
    MainServices& operator=(const MainServices&) = delete;

    MainClock& clock() { return clock_; }
    platform::Files& files();
    platform::HttpClient& http();

  private:
    MainClock clock_;
    // A headless run's storage, unless the options name a folder; outlives the writes into it.
    std::optional<platform::headless::TempFolder> temporaryFolder_;
    std::unique_ptr<platform::sdl::DeviceServices> device_;
};

}  // namespace app
