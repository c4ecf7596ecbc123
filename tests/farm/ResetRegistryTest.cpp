/*
 * Compares the classes that declare a static reset() in the game's headers with the entries of
 * ResetRegistry, then checks that resetAll() really restores values. The first test reads the
 * sources as text: it finds each declaration by regex, works out the owning class by counting
 * braces, and matches the names in both directions. It needs FARM_SOURCE_DIR to point at the
 * source tree when the test runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "farm/ResetRegistry.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the body opened at the first '{' from `from` is still open at `at`.
bool openAt(const std::string& text, std::size_t from, std::size_t at) {
    // Braces are counted as plain text. When no '{' stands between `from` and `at` the loop never
    // runs, and depth 0 gives false.
    int depth = 0;
    for (std::size_t i = text.find('{', from); i < at; ++i) {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
            return false;
    }
    return depth > 0;
}

// Class name → header, for every class of the game's sources that declares a static reset():
// the innermost class or struct whose body is open at the declaration owns it.
std::map<std::string, std::string> classesWithReset() {
    const std::regex classHead(R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])");
    const std::regex resetDeclaration(R"(static\s+void\s+reset\s*\(\s*\))");
    std::vector<fs::path> headers;
    const fs::path src = fs::path(FARM_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src / "farm")) {
        if (entry.path().extension() == ".h")
            headers.push_back(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(src)) {
        if (entry.path().extension() == ".h")
            headers.push_back(entry.path());
    }
    std::map<std::string, std::string> found;
    for (const fs::path& header : headers) {
        const std::string text = contents(header);
        // The iterators point into `text` and `before`, so both strings must be named variables
        // that outlive their loops.
        for (auto reset = std::sregex_iterator(text.begin(), text.end(), resetDeclaration);
             reset != std::sregex_iterator(); ++reset) {
            const auto at = static_cast<std::size_t>(reset->position());
            const std::string before = text.substr(0, at);
            std::string owner;
            for (auto head = std::sregex_iterator(before.begin(), before.end(), classHead);
                 head != std::sregex_iterator(); ++head) {
                // Heads come in text order, so an inner class is met after the one around it and
                // overwrites `owner`; a class already closed before the declaration fails
                // openAt().
                if (openAt(text, static_cast<std::size_t>(head->position()), at))
                    owner = (*head)[1];
            }
            found[owner.empty() ? "(no class)" : owner] = fs::relative(header, src).string();
        }
    }
    return found;
}

TEST(ResetRegistry, EveryClassWithAResetIsRegisteredOnce) {
    const std::map<std::string, std::string> declared = classesWithReset();
    // Without this guard, a scan that found nothing would let the loop over `declared` pass
    // unnoticed.
    ASSERT_TRUE(declared.count("GameStateHolder")) << "the sources were not read";
    // A multiset keeps duplicates, so a class listed twice counts 2 and fails just like one that
    // is missing with 0.
    std::multiset<std::string> registered;
    for (const ResetRegistry::Entry& entry : ResetRegistry::entries())
        registered.emplace(entry.className);
    for (const auto& [name, header] : declared) {
        EXPECT_EQ(registered.count(name), 1u)
            << name << " (" << header << ") has a reset() that ResetRegistry.cpp does not list";
    }
    for (const std::string& name : registered)
        EXPECT_TRUE(declared.count(name)) << name << " is listed but declares no reset()";
}

TEST(ResetRegistry, ResettingAllRestoresTheStartValues) {
    // Each value is moved off its start first, or the checks after resetAll() could pass without
    // any reset.
    GameStateHolder::adddRainbow(7);
    GameStateHolder::UPGRADE_TULIPA = true;
    BuildingsData::buildingCount = [](std::int32_t) { return 3; };
    ResetRegistry::resetAll();
    EXPECT_EQ(GameStateHolder::currentRainbow(), 20u);
    EXPECT_FALSE(GameStateHolder::UPGRADE_TULIPA);
    EXPECT_FALSE(BuildingsData::buildingCount);
}

}  // namespace
}  // namespace farm
