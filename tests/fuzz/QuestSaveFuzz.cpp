// The quest section of a save fed any UTF-8, over a small quest file: whatever it restores
// must write a section that restores to the same section.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"

namespace {

// Time stands still, so both passes over an input see the same clock.
struct FixedClock final : platform::Clock {
    double nowMs() const override { return 1.7e12; }
};

std::string errand(const char* type, int target, int count) {
    return std::string("<errandPhase><type>") + type + "</type><target>" + std::to_string(target) +
           "</target><count>" + std::to_string(count) + "</count></errandPhase>";
}

std::string quest(int level, int index, const char* giver, const std::string& errands) {
    return "<quest><level>" + std::to_string(level) + "</level><index>" + std::to_string(index) +
           "</index><character>" + giver + "</character><xp>10</xp><dialogCue>cue</dialogCue>" +
           "<phases><dialogPhase><character>Sohrab</character><text>hi</text></dialogPhase>" +
           errands + "</phases></quest>";
}

// Two quests share level 1, one of them with two errands, and levels 2 and 3 have one quest each.
const std::string QUEST_FILE =
    "<questData>" + quest(1, 1, "Sohrab", errand("Build", 52, 1)) +
    quest(1, 2, "Sohrab", errand("Harvest", 0, 3) + errand("Build", 7, 2)) +
    quest(2, 1, "Bahador", errand("Harvest", 1, 4)) + quest(3, 1, "Sohrab", errand("Build", 9, 1)) +
    "</questData>";

void setUp() {
    // Static because the services take their addresses, which must stay valid after setUp()
    // returns.
    static FixedClock clock;
    static platform::SeededRandom random(7);
    platform::Services services;
    services.clock = &clock;
    services.random = &random;
    platform::installServices(services);
    auto& hooks = farm::QuestManger::hooks;
    // Nothing is on screen here, so the hooks do nothing.
    hooks.newConversation = [](std::vector<farm::DialogPhase>) {};
    hooks.appendToConversation = [](std::vector<farm::DialogPhase>) {};
    hooks.setQuestXp = [](std::int32_t) {};
    hooks.showFullscreenDialog = [](double) {};
    hooks.showhqButton = [] {};
    hooks.hidehqButton = [] {};
    hooks.setNotifying = [](std::uint32_t, bool) {};
}

// The quest definitions go in first, since the section is read over them.
std::u16string restoredAndSaved(std::u16string_view section) {
    farm::QuestManger::loadFromXml(QUEST_FILE);
    farm::QuestManger::LoadFromString(section);
    return farm::QuestManger::getSaveString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static's initialiser runs once, so the setup happens on the first input only.
    static const bool ready = (setUp(), true);
    (void)ready;
    const auto text =
        farm::TextCodec::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    // Clears what the previous input left in the game state.
    farm::GameStateHolder::reset();
    const std::u16string first = restoredAndSaved(text);
    // The raw input is not compared, as bad or oddly written text may be restored only in part;
    // what the first pass wrote is fed back and must come out unchanged.
    if (restoredAndSaved(first) != first)
        __builtin_trap();
    return 0;
}
