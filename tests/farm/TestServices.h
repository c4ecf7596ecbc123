#pragma once
// The platform's test services as a game test wants them: resources the test may add to,
// and every static start value of the game restored on entry and exit.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/headless/TestServices.h"

namespace farm::test {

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
    const std::filesystem::path& folder() const { return installed_.folder(); }

    platform::Resources resources;

  private:
    platform::headless::TestServices installed_;

  public:
    platform::sdl::PosixFiles& files = installed_.files();
    platform::headless::TestClock& clock = installed_.clock();
    platform::SeededRandom& random = installed_.random();
    platform::headless::RecordingSoundManager& sound = installed_.sound();
    platform::headless::RecordingApplication& app = installed_.app();
    platform::headless::RecordingOverlay& overlay = installed_.overlay();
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
