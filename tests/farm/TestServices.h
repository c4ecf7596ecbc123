#pragma once
// The platform's test services as a game test wants them: resources the test may add to,
// and every static start value of the game restored on entry and exit.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestServices.h"
#include "text/Resources.h"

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

    text::Resources resources;

  private:
    test_support::TestServices installed_;

  public:
    platform::sdl::PosixFiles& files = installed_.files();
    test_support::TestClock& clock = installed_.clock();
    platform::SeededRandom& random = installed_.random();
    test_support::RecordingSoundManager& sound = installed_.sound();
    test_support::RecordingApplication& app = installed_.app();
    test_support::RecordingOverlay& overlay = installed_.overlay();
    test_support::FakeHttpClient& http = installed_.http();
};

// Every generated asset of the build.
const text::Resources& generatedResources();

// Restores every class with static state to its start values.
void resetGameState();

// A freshly loaded game with this XP, gold and workers (everything else at start values).
void loadProgress(std::uint32_t xp, std::int32_t gold, std::uint32_t workers = 1);
// The same at the first XP of `level`.
void loadLevel(int level, std::int32_t gold, std::uint32_t workers = 1);

}  // namespace farm::test
