/*
 * Builds small quest files as XML text and gives the quest tests a fixture that stands between the
 * quest flow and its surroundings. The constructor puts the scripted random source into the
 * platform services and points the static hooks at the fixture's members, so a test drives the
 * flow and then reads what the hooks left.
 */
#include "QuestTestFixture.h"

#include "platform/Services.h"

namespace farm::test {

std::string line(const std::string& speaker, const std::string& text) {
    return "<dialogPhase><character>" + speaker + "</character><text>" + text +
           "</text></dialogPhase>";
}

std::string errand(int target, int count, const std::string& type) {
    return "<errandPhase><type>" + type + "</type><target>" + std::to_string(target) +
           "</target><count>" + std::to_string(count) + "</count></errandPhase>";
}

// Strings go in unescaped, which lets `phases` carry the markup made by line() and errand(); the
// other fields must hold no markup characters.
std::string questFile(const std::vector<QuestXml>& quests) {
    std::string xml = "<questData>";
    for (const auto& q : quests) {
        xml += "<quest><level>" + std::to_string(q.level) + "</level><index>" +
               std::to_string(q.index) + "</index><character>" + q.giver + "</character><xp>" +
               std::to_string(q.xp) + "</xp><dialogCue>" + q.cue + "</dialogCue><phases>" +
               q.phases + "</phases></quest>";
    }
    return xml + "</questData>";
}

double ScriptedRandom::next() {
    if (values.empty())
        return after_.next();
    const double value = values.front();
    values.pop_front();
    return value;
}

QuestFlowTest::QuestFlowTest() {
    platform::services().random = &random;
    record();
}

void QuestFlowTest::addQuestFile() {
    const auto bytes = text::embeddedResources().get(QuestManger::QUEST_FILE);
    services.resources.add(std::string(QuestManger::QUEST_FILE), {bytes.begin(), bytes.end()});
}

void QuestFlowTest::record() {
    auto& hooks = QuestManger::hooks;
    // A new conversation replaces the list and an appended one extends it, so `dialogs` matches
    // the current screen and not the whole history.
    hooks.newConversation = [this](std::vector<DialogPhase> lines) { dialogs = std::move(lines); };
    hooks.appendToConversation = [this](std::vector<DialogPhase> lines) {
        dialogs.insert(dialogs.end(), lines.begin(), lines.end());
    };
    hooks.setQuestXp = [this](std::int32_t xp) { questXp = xp; };
    hooks.showFullscreenDialog = [this](double deadline) { shown.push_back(deadline); };
    hooks.showhqButton = [this] { hqButton.push_back("show"); };
    hooks.hidehqButton = [this] { hqButton.push_back("hide"); };
    hooks.setNotifying = [this](std::uint32_t c, bool on) { bubbles[c] = on; };
}

QuestFlowTest::~QuestFlowTest() {
    // `random` is destroyed before `services`, so the platform must stop pointing at it here.
    platform::services().random = &services.random;
}

std::vector<std::pair<std::uint32_t, std::u16string>> QuestFlowTest::spoken() const {
    std::vector<std::pair<std::uint32_t, std::u16string>> lines;
    for (const auto& d : dialogs)
        lines.emplace_back(d.character, d.text);
    return lines;
}

}  // namespace farm::test
