#include <gtest/gtest.h>

#include "HudFixture.h"
#include "TestServices.h"
#include "farm/FarmGame.h"
#include "farm/Sounds.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/RootTouchLock.h"

namespace farm {
namespace {

class HudLevelUpTest : public test::HudFixture {
  protected:
    void SetUp() override {
        enterFarm();
        FarmGame::tutorialStage = 11;
        // What the save would write, at the moment it is asked to.
        GameStateHolder::listeners.save = [this] {
            savedRainbows.push_back(GameStateHolder::currentRainbow());
        };
    }
    LevelUpNotification& notice() { return *HUD::levelUpNotification(); }
    bool noticeShown() { return notice().parent().get() == &hud(); }
    // Gains just enough XP to reach `level` from the level below.
    static void reachLevel(int level) {
        GameStateHolder::addXP(static_cast<std::int32_t>(
            GameStateHolder::xpPerLevel.at(static_cast<std::size_t>(level - 1)) -
            GameStateHolder::currentXP()));
    }
    static std::u16string decimal(int value) { return TextCodec::ascii(std::to_string(value)); }

    std::vector<std::uint32_t> savedRainbows;
};

TEST_F(HudLevelUpTest, TheNoticeComesASecondLaterAndTheTapCreditsTheLevelsRainbows) {
    struct Case {
        int level;
        std::uint32_t rainbows;
    };
    for (const Case c : {Case{5, 4}, Case{15, 8}}) {
        SCOPED_TRACE(c.level);
        loadLevel(c.level - 1, 100);
        const std::uint32_t before = GameStateHolder::currentRainbow();
        takeSounds();
        reachLevel(c.level);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{std::string(Sounds::LEVEKL_UP_MUSIC)});
        advance(0.99f);
        EXPECT_FALSE(noticeShown());
        advance(0.01f);
        ASSERT_TRUE(noticeShown());
        EXPECT_TRUE(topmost(notice()));
        EXPECT_EQ(notice().message()->text(),
                  StringsData::fill(StringsData::LEVEL_UP_MESSAGE, 0, decimal(c.level)));
        EXPECT_EQ(notice().reward()->text(), u"*" + decimal(static_cast<int>(c.rainbows)));
        advance(5);
        EXPECT_EQ(GameStateHolder::currentRainbow(), before);  // nothing until the tap

        savedRainbows.clear();
        tap({480, 100});
        EXPECT_FALSE(noticeShown());
        EXPECT_EQ(GameStateHolder::currentRainbow(), before + c.rainbows);
        // The reward is saved at once, after it is credited.
        ASSERT_FALSE(savedRainbows.empty());
        EXPECT_EQ(savedRainbows.back(), before + c.rainbows);
        EXPECT_EQ(HUD::infobox()->rainbowLabel()->text(),
                  u":" + decimal(static_cast<int>(before + c.rainbows)));
        advance(RootTouchLock::holds() > 0 ? 1.0f : 0);
    }
}

TEST_F(HudLevelUpTest, TwoLevelsBeforeTheTapShowOneNoticeAndOneReward) {
    loadLevel(3, 100);
    const std::uint32_t before = GameStateHolder::currentRainbow();
    reachLevel(4);
    advance(0.5f);
    reachLevel(5);
    advance(0.5f);
    ASSERT_TRUE(noticeShown());
    EXPECT_EQ(notice().message()->text(),
              StringsData::fill(StringsData::LEVEL_UP_MESSAGE, 0, decimal(5)));
    tap({480, 100});
    EXPECT_EQ(GameStateHolder::currentRainbow(), before + 4);
    advance(2);
    EXPECT_FALSE(noticeShown());  // no second notice comes after the first
    EXPECT_EQ(GameStateHolder::currentRainbow(), before + 4);
}

TEST_F(HudLevelUpTest, AnOpenDialogueWaitsBehindTheNoticeAndReturnsOnTop) {
    DialogPhase first, second;
    first.character = second.character = 6;
    FullscreenDialog::dialogs = {first, second};
    HUD::showFullscreenDialog();
    const auto& dialog = *HUD::fullscreenDialog();

    loadLevel(1, 100);
    reachLevel(2);
    EXPECT_FALSE(dialog.visible());  // hidden at once, still attached
    EXPECT_EQ(dialog.parent().get(), &hud());
    // A panel opened meanwhile lies under the notice, and under the dialogue once it returns.
    HUD::showAvatarMenu();
    advance(1);
    tap({480, 100});
    // For a second no touch reaches the game; the tap's own frame counts toward it.
    EXPECT_FALSE(game->touchable());
    advance(0.98f - FRAME);
    EXPECT_FALSE(game->touchable());
    EXPECT_FALSE(dialog.visible());
    advance(0.02f);
    EXPECT_TRUE(game->touchable());
    EXPECT_TRUE(dialog.visible());
    EXPECT_TRUE(topmost(dialog));
}

TEST_F(HudLevelUpTest, OverlappingLocksEndWithTheLastOfThem) {
    RootTouchLock::hold(2);
    advance(0.5f);
    RootTouchLock::hold(1);
    advance(1.1f);  // the second ended first
    EXPECT_FALSE(game->touchable());
    advance(0.4f);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(RootTouchLock::holds(), 0);
}

TEST_F(HudLevelUpTest, ALevelReachedWithoutAGainIsSilent) {
    loadLevel(1, 100);
    GameStateHolder::addXP(static_cast<std::int32_t>(GameStateHolder::xpPerLevel[2]));
    advance(1);
    tap({480, 100});
    advance(1);
    takeSounds();
    GameStateHolder::addXP(0);  // the second threshold of that gain
    EXPECT_EQ(GameStateHolder::currentLevel(), 3u);
    EXPECT_TRUE(takeSounds().empty());
    advance(1.5f);
    EXPECT_FALSE(noticeShown());
}

}  // namespace
}  // namespace farm
