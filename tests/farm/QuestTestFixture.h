#pragma once
// What the quest tests share: a small quest file written in the file's own format, the flow's
// hooks recorded, and a random source that gives the numbers a test lists.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "TestServices.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "platform/Device.h"

namespace farm::test {

// One quest element; phases are written as they stand in the file.
struct QuestXml {
    int level = 1;
    int index = 1;
    std::string giver = "Sohrab";
    int xp = 10;
    std::string cue = "cue";
    std::string phases;
};
std::string line(const std::string& speaker, const std::string& text);
std::string errand(int target, int count, const std::string& type = "Harvest");
std::string questFile(const std::vector<QuestXml>& quests);

// The numbers listed, then the seeded source's.
class ScriptedRandom final : public platform::Random {
  public:
    explicit ScriptedRandom(platform::Random& after) : after_(after) {}
    double next() override;
    std::deque<double> values;

  private:
    platform::Random& after_;
};

class QuestFlowTest : public ::testing::Test {
  protected:
    QuestFlowTest();
    ~QuestFlowTest() override;

    // The hooks record into the members below (again after `initialize`, which connects the
    // real screens).
    void record();
    // The shipped quest file, for `initialize`.
    void addQuestFile();
    // Speaker and text of each line of the dialogue screen's list.
    std::vector<std::pair<std::uint32_t, std::u16string>> spoken() const;

    TestServices services{false};
    ScriptedRandom random{services.random};
    // The dialogue screen's line list, as the hooks left it.
    std::vector<DialogPhase> dialogs;
    std::int32_t questXp = -1;
    // The deadline of each showing of the dialogue screen.
    std::vector<double> shown;
    std::vector<std::string> hqButton;
    std::map<std::uint32_t, bool> bubbles;
};

}  // namespace farm::test
