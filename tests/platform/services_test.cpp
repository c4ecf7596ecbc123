/*
 * Checks the two sets of platform services, the one for tests and the one for a real device, by
 * using them as the game would. The test set installs itself behind the global services() call
 * when built and withdraws on destruction, so those tests work inside blocks and look at what is
 * left afterwards. The device set is handed its clock and storage folder and returns its services
 * as a value. Asynchronous work has to be waited for and delivered, or ended by destroying the
 * set, before its results are checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/headless/TempFolder.h"
#include "platform/sdl/DeviceServices.h"
#include "support/TestServices.h"

namespace {

using platform::services;

TEST(TestServicesTest, InstallsEveryServiceForItsLifetimeAndCleansUp) {
    std::filesystem::path folder;
    {
        test_support::TestServices test(FARM_GEN_DIR);
        // Copied out because the folder has to be looked up again after the set that owns it is
        // gone.
        folder = test.folder();
        auto& s = services();
        EXPECT_TRUE(s.clock && s.random && s.files && s.sound && s.http && s.deviceIdentity &&
                    s.browser && s.app && s.text && s.resources);

        // Starts as a text that success cannot leave behind: an empty string later proves the
        // callback ran and reported no error.
        std::string writeError = "not reported";
        s.files->writeAsync("sound", "false", [&](const std::string& e) { writeError = e; });
        test.http().answer("http://server/game/update_feed.php", "news");
        std::string news;
        s.http->send({.url = "http://server/game/update_feed.php"},
                     [&](const platform::HttpResponse& r) { news = r.body; });
        // Both steps come before the checks, in this order: the write has to finish before deliver
        // can hand over its result.
        s.files->waitForWrites();
        test.deliver();
        EXPECT_EQ(writeError, "");
        EXPECT_EQ(news, "news");
        EXPECT_TRUE(std::filesystem::exists(folder / "sound"));

        const double start = s.clock->nowMs();
        test.clock().advance(2000);
        EXPECT_EQ(s.clock->nowMs(), start + 2000);
        // Quitting under test records the code and returns, so the test runs on.
        s.app->quit(3);
        EXPECT_EQ(test.app().exitCode(), 3);
        EXPECT_GT(s.text->renderLine(u"Golzar", {"Verdana", 20, false}).width, 0);
        EXPECT_GT(s.text->renderLine(u"!S–Iw", {"f_yekan", 20, false}).width, 0)
            << "the glyph code comes from the installed resources";
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_THROW(services(), std::logic_error);
}

TEST(TestServicesTest, OneSeedGivesOneSequence) {
    const auto resources = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    std::vector<double> first, second;
    {
        // Each block destroys its set before the next is built, so the second run starts afresh
        // from seed 42 instead of carrying on the first sequence.
        test_support::TestServices test(resources, 42);
        for (int i = 0; i < 5; ++i)
            first.push_back(services().random->next());
    }
    {
        test_support::TestServices test(resources, 42);
        for (int i = 0; i < 5; ++i)
            second.push_back(services().random->next());
    }
    EXPECT_EQ(first, second);
}

TEST(DeviceServicesTest, RunsHeadlessOnATemporaryFolder) {
    platform::headless::TempFolder storage;
    const auto resources = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    {
        // Declared before the device, which keeps its address, so that it is destroyed after it.
        test_support::TestClock clock;
        platform::sdl::DeviceServices device(resources, clock, storage.path());
        platform::Services s = device.services();
        EXPECT_EQ(s.app, nullptr) << "the window side provides the application";
        EXPECT_EQ(s.clock, &clock) << "the program chooses its clock";
        // Nothing waits for this write. The end of the block destroys the device, and that has to
        // complete it before the file is looked for.
        s.files->writeAsync("game.log", "[1] 0;0;0;1;\n");
        const std::string id = s.deviceIdentity->identifier("");
        EXPECT_EQ(id.size(), 36u);
        EXPECT_EQ(s.deviceIdentity->identifier(""), id);
        const double r = s.random->next();
        EXPECT_TRUE(r >= 0.0 && r < 1.0);
        EXPECT_GT(s.text->renderLine(u"سلام", {"Arial", 20, false}).width, 0);
        EXPECT_NO_THROW(s.sound->setGlobalVolume(0.0f));
    }
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "game.log")) << "writes finish at the end";

    test_support::TestClock clock;
    platform::sdl::DeviceServices seeded(resources, clock, storage.path(), 7);
    platform::SeededRandom expected(7);
    // services() is called anew on each pass while the expected generator moves on, so the
    // sequence must continue between calls and not restart from the seed.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(seeded.services().random->next(), expected.next())
            << "a given seed repeats a run";
}

TEST(DeviceServicesTest, StorageIsTheApplicationsFolderTheGameKeepsItsDataFolderIn) {
    platform::headless::TempFolder home;
    const char* before = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned. An empty
    // optional records that the variable was not set, which is restored with unsetenv and not with
    // an empty value.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const auto folder = platform::sdl::DeviceServices::defaultStorageFolder();
    saved ? ::setenv("XDG_DATA_HOME", saved->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    // The game's own names start with "data/": one "data" in the path, not two.
    EXPECT_EQ(folder, home.path() / "golzar" / "golzar");
}

}  // namespace
