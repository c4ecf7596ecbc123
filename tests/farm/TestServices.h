#pragma once
// The device services of a game test: a temporary storage folder, a test clock, a seeded
// random source, a recording sound manager and overlay, a fixed device identity and an
// application that records its quit; installed for the fixture's life, with every static
// start value of the game restored. (The platform's own test bundle brings the font renderer,
// whose header needs SDL, which this test program does not see.)

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Overlay.h"
#include "platform/Resources.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/headless/FixedDeviceIdentity.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/headless/RecordingSoundManager.h"
#include "platform/headless/TempFolder.h"
#include "platform/headless/TestClock.h"
#include "platform/sdl/PosixFiles.h"

namespace farm::test {

class RecordingOverlay final : public platform::Overlay {
  public:
    struct State {
        bool filled = false;
        platform::Color fill;
        int imageWidth = 0;
        int imageHeight = 0;
    };
    void clear() override {
        state = {};
        ++clears;
    }
    void setFill(platform::Color color) override {
        state.filled = true;
        state.fill = color;
    }
    void setCenteredImage(platform::Bitmap image) override {
        state.imageWidth = image.width;
        state.imageHeight = image.height;
    }
    bool empty() const override { return !state.filled && state.imageWidth == 0; }

    State state;
    int clears = 0;
};

class TestServices {
  public:
    // `withGenerated`: the resources are the generated asset folder; otherwise only what the
    // test adds.
    explicit TestServices(bool withGenerated = true);
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Small stand-ins for pictures the generated art does not hold (yet).
    void addMissingPictures(const std::vector<std::string>& names, int width = 40, int height = 20);
    const std::filesystem::path& folder() const { return temporary.path(); }

    platform::Resources resources;
    platform::headless::TempFolder temporary;
    platform::sdl::PosixFiles files{temporary.path()};
    platform::headless::TestClock clock;
    platform::SeededRandom random{1};
    platform::headless::RecordingSoundManager sound{&clock};
    platform::headless::FixedDeviceIdentity identity;
    platform::headless::RecordingApplication app;
    RecordingOverlay overlay;
};

// Every generated asset of the build.
const platform::Resources& generatedResources();

// Restores every class with static state to its start values.
void resetGameState();

// A freshly loaded game with this XP, gold and workers (everything else at start values).
void loadProgress(std::uint32_t xp, std::int32_t gold, std::uint32_t workers = 1);
// The same at the first XP of `level`.
void loadLevel(int level, std::int32_t gold, std::uint32_t workers = 1);

}  // namespace farm::test
