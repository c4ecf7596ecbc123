#pragma once
// Every device service a test needs, under the test's control, installed for the object's
// lifetime: a test clock, seeded random numbers, a temporary storage folder (removed
// afterwards), the recording sound manager and overlay, the scripted HTTP client, a fixed
// device id, a recording browser and application, the real text renderer and image decoder.
// The text input belongs to the window and is left for the test to set.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "support/FakeHttpClient.h"
#include "support/FixedDeviceIdentity.h"
#include "support/RecordingApplication.h"
#include "support/RecordingBrowser.h"
#include "support/RecordingOverlay.h"
#include "support/RecordingSoundManager.h"
#include "support/TestClock.h"

namespace test_support {

class TestServices {
  public:
    static constexpr std::uint64_t DEFAULT_SEED = 1;

    // The generated assets under `genDir` (tests pass FARM_GEN_DIR).
    explicit TestServices(const std::filesystem::path& genDir, std::uint64_t seed = DEFAULT_SEED);
    // text::Resources the caller keeps alive for longer than this object; what it adds later is
    // seen.
    explicit TestServices(const text::Resources& resources, std::uint64_t seed = DEFAULT_SEED);
    // Finishes the queued writes and uninstalls the platform::services.
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    TestClock& clock() { return clock_; }
    platform::SeededRandom& random() { return random_; }
    platform::sdl::PosixFiles& files() { return files_; }
    RecordingSoundManager& sound() { return sound_; }
    FakeHttpClient& http() { return http_; }
    FixedDeviceIdentity& deviceIdentity() { return deviceIdentity_; }
    RecordingBrowser& browser() { return browser_; }
    RecordingApplication& app() { return app_; }
    RecordingOverlay& overlay() { return overlay_; }
    platform::TextRenderer& text() { return *text_; }
    const text::Resources& resources() const { return resources_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // One frame's deliveries, as the loop makes them: finished writes, then HTTP answers.
    void deliver();

  private:
    TestServices(std::unique_ptr<text::Resources> owned, const text::Resources* resources,
                 std::uint64_t seed);

    std::unique_ptr<text::Resources> ownedResources_;
    const text::Resources& resources_;
    TestClock clock_;
    platform::SeededRandom random_;
    platform::headless::TempFolder folder_;
    platform::sdl::PosixFiles files_;
    RecordingSoundManager sound_;
    FakeHttpClient http_;
    FixedDeviceIdentity deviceIdentity_;
    RecordingBrowser browser_;
    RecordingApplication app_;
    RecordingOverlay overlay_;
    // Behind the interface, so that tests which never see SDL can hold the bundle.
    std::unique_ptr<platform::TextRenderer> text_;
    platform::sdl::SdlImageDecoder images_;
};

}  // namespace test_support
