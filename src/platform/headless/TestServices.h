#pragma once
// Every device service a test needs, under the test's control, installed for the object's
// lifetime: a test clock, seeded random numbers, a temporary storage folder (removed
// afterwards), the recording sound manager and overlay, the scripted HTTP client, a fixed
// device id, a recording browser and application, and the real text renderer.
// The text input belongs to the window and is left for the test to set.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/FixedDeviceIdentity.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/headless/RecordingBrowser.h"
#include "platform/headless/RecordingOverlay.h"
#include "platform/headless/RecordingSoundManager.h"
#include "platform/headless/TempFolder.h"
#include "platform/headless/TestClock.h"
#include "platform/sdl/PosixFiles.h"

namespace platform::headless {

class TestServices {
  public:
    static constexpr std::uint64_t DEFAULT_SEED = 1;

    // The generated assets under `genDir` (tests pass FARM_GEN_DIR).
    explicit TestServices(const std::filesystem::path& genDir, std::uint64_t seed = DEFAULT_SEED);
    // Resources the caller keeps alive for longer than this object; what it adds later is seen.
    explicit TestServices(const Resources& resources, std::uint64_t seed = DEFAULT_SEED);
    // Finishes the queued writes and uninstalls the services.
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    TestClock& clock() { return clock_; }
    SeededRandom& random() { return random_; }
    sdl::PosixFiles& files() { return files_; }
    RecordingSoundManager& sound() { return sound_; }
    FakeHttpClient& http() { return http_; }
    FixedDeviceIdentity& deviceIdentity() { return deviceIdentity_; }
    RecordingBrowser& browser() { return browser_; }
    RecordingApplication& app() { return app_; }
    RecordingOverlay& overlay() { return overlay_; }
    TextRenderer& text() { return *text_; }
    const Resources& resources() const { return resources_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // One frame's deliveries, as the loop makes them: finished writes, then HTTP answers.
    void deliver();

  private:
    TestServices(std::unique_ptr<Resources> owned, const Resources* resources, std::uint64_t seed);

    std::unique_ptr<Resources> ownedResources_;
    const Resources& resources_;
    TestClock clock_;
    SeededRandom random_;
    TempFolder folder_;
    sdl::PosixFiles files_;
    RecordingSoundManager sound_;
    FakeHttpClient http_;
    FixedDeviceIdentity deviceIdentity_;
    RecordingBrowser browser_;
    RecordingApplication app_;
    RecordingOverlay overlay_;
    // Behind the interface, so that tests which never see SDL can hold the bundle.
    std::unique_ptr<TextRenderer> text_;
};

}  // namespace platform::headless
