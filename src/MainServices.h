#pragma once
// The device services of the running program, built once from the options and installed for
// the game: storage, network, sound, clock, random numbers, identity, browser, and the
// window side's native layer and application.

#include <memory>

#include "CommandLine.h"
#include "MainClock.h"
#include "platform/Services.h"
#include "platform/sdl/SdlApp.h"

class MainServices {
  public:
    // Installs the services; they stay installed until this object goes.
    MainServices(const CommandLine::Options& options, platform::sdl::SdlApp& app);
    ~MainServices();
    MainServices(const MainServices&) = delete;
    MainServices& operator=(const MainServices&) = delete;

    MainClock& clock() { return clock_; }
    platform::Files& files() { return *files_; }
    platform::HttpClient& http() { return *http_; }

  private:
    MainClock clock_;
    struct Owned;
    std::unique_ptr<Owned> owned_;
    platform::Files* files_ = nullptr;
    platform::HttpClient* http_ = nullptr;
};
