#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "farm/TextCodec.h"
#include "farm/characters/Character.h"
#include "farm/characters/Sohrab.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "farm/hud/FullscreenDialog.h"
#include "farm/hud/HUD.h"

namespace farm {
namespace {

using Q = QuestManger;

// The quests on a real farm: the HUD's dialogue screen and HQ button, Sohrab's bubble.
class QuestFarmTest : public test::WorldFixture {
  protected:
    void SetUp() override { enterFarmAtFirstQuest(); }
};

TEST_F(QuestFarmTest, TheFirstQuestOpensOnTheDialogueScreenAndSohrabNotifies) {
    ASSERT_FALSE(Q::LevelQuestQueue.empty());
    EXPECT_TRUE(Q::LevelQuestQueue.front().dialogSeen);
    EXPECT_EQ(Sohrab::instance->state(), Character::STATE_NOTIFING);
    ASSERT_EQ(FullscreenDialog::dialogs.size(), 6u);
    EXPECT_EQ(FullscreenDialog::dialogs.back().text, Q::LevelQuestQueue.front().dialogCue);
    EXPECT_NE(HUD::fullscreenDialog()->parent(), nullptr);

    // Every line is tapped through; the screen closes after the cue.
    for (int line = 0; line < 6; ++line) {
        tap({480, 300});
        frames(30);
    }
    EXPECT_EQ(HUD::fullscreenDialog()->parent(), nullptr);
    // Sohrab spoke after the first line, so he now walks on the farm.
    EXPECT_TRUE(Sohrab::instance->visible());
}

TEST_F(QuestFarmTest, TheHqQuestShowsTheHudsButton) {
    HUD::hidehqButton();
    const auto deadline = static_cast<long long>(services.clock.nowMs()) + 3600000;
    Q::LoadFromString(u"0;true;52;1;+&+&+&+&+&+&+&1000;" +
                      TextCodec::ascii(std::to_string(deadline)) + u";12;5;9;6;11;7;");
    EXPECT_TRUE(HUD::hqButton()->visible());
    EXPECT_EQ(Sohrab::instance->state(), Character::STATE_NOTIFING);
}

}  // namespace
}  // namespace farm
