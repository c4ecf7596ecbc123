/*
 * Sets up and clears away what a game test stands on: its resources, the installed platform
 * services and the game's static state. That state is reset on construction and again on
 * destruction, so a test neither inherits values nor leaves them behind. The loaders reset it once
 * more and then fill it from a short save text.
 */
#include "TestServices.h"

#include <filesystem>
#include <sstream>

#include "farm/ResetRegistry.h"
#include "farm/gameplay/GameStateHolder.h"
#include "support/PngWriter.h"

namespace farm::test {

namespace {
// Returned by value, so a test adds its pictures to an object of its own and not to the shared
// set.
text::Resources generated(bool wanted) {
    return wanted ? generatedResources() : text::Resources();
}
}  // namespace

// resources is declared before installed_, so it is ready when the services are built on it.
TestServices::TestServices(bool withGenerated)
    : resources(generated(withGenerated)), installed_(resources) {
    resetGameState();
}

TestServices::~TestServices() {
    // Runs before the members are destroyed, so the services are still installed during the reset.
    resetGameState();
}

void TestServices::addMissingPictures(const std::vector<std::string>& names, int width,
                                      int height) {
    for (const std::string& name : names) {
        // A picture found in either folder is kept; only a name missing from both gets a white one
        // under ui/.
        if (resources.contains("world/" + name + ".png") ||
            resources.contains("ui/" + name + ".png")) {
            continue;
        }
        resources.add("ui/" + name + ".png", test_support::whitePng(width, height));
    }
}

const text::Resources& generatedResources() {
    // Read once per test program; copies share the bytes.
    static const text::Resources all = [] {
        const std::filesystem::path reused = FARM_GEN_DIR, own = FARM_BINARY_DIR "/gen";
        text::Resources found = text::Resources::fromGeneratedDir(reused);
        // Compares the directories themselves, not their spelling, so two paths to one folder are
        // read only once.
        if (std::filesystem::equivalent(reused, own))
            return found;
        // A build that reuses another build's pictures and sounds still makes its own level
        // texts, game texts and quest file, newer than the reused folder's.
        const text::Resources made = text::Resources::fromGeneratedDir(own);
        for (const std::string& name : made.names()) {
            const text::Bytes bytes = made.get(name);
            found.add(name, {bytes.begin(), bytes.end()});
        }
        return found;
    }();
    return all;
}

void resetGameState() {
    ResetRegistry::resetAll();
}

void loadProgress(std::uint32_t xp, std::int32_t gold, std::uint32_t workers) {
    std::ostringstream fields;
    // XP 250, gold 1000 and one worker give ";250;1000;0;0;0;1;". The leading semicolon leaves the
    // first field empty.
    fields << ';' << xp << ';' << gold << ";0;0;0;" << workers << ';';
    const std::string text = fields.str();
    GameStateHolder::reset();
    GameStateHolder::loadFromString(std::u16string(text.begin(), text.end()), 0);
}

void loadLevel(int level, std::int32_t gold, std::uint32_t workers) {
    // Level 1 reads entry 0; a level outside the table makes at() throw.
    loadProgress(GameStateHolder::xpPerLevel.at(static_cast<std::size_t>(level - 1)), gold,
                 workers);
}

}  // namespace farm::test
