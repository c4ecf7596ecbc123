// A damaged quest section may hold any number a field can carry: the HQ quest it names
// still comes back whole, its reward summed without overflow.

#include <gtest/gtest.h>

#include <string>

#include "QuestTestFixture.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/quests/QuestManger.h"

namespace farm {
namespace {

using Q = QuestManger;

class QuestSaveBounds : public test::QuestFlowTest {};

TEST_F(QuestSaveBounds, AnHqQuestWithTheLargestCountsKeepsItsWholeReward) {
    Q::loadFromXml(test::questFile({{1, 1, "Sohrab", 10, "q", test::errand(52, 1, "Build")}}));
    const std::string deadline = std::to_string(static_cast<long long>(services.clock.nowMs()) + 1);
    const std::string most = "4294967295";
    Q::LoadFromString(TextCodec::ascii("0;true;52;1;+&+&+&+&+&+&+&1000;" + deadline + ";12;" +
                                       most + ";9;" + most + ";11;" + most + ";"));
    ASSERT_TRUE(Q::CurrentHqQuest);
    // The three crops' XP are 120, 150 and 120.
    EXPECT_EQ(Q::CurrentHqQuest->xp, 4294967295.0 * (120 + 150 + 120) / 3);
    EXPECT_EQ(Q::CurrentHqQuest->errands()[1]->count, 4294967295u);
}

}  // namespace
}  // namespace farm
