/*
 * Taps through the name screen, the story and the guide as a player would, starting from the main
 * menu. Play on a first run opens the name screen, an accepted name leads to the story, and a tap
 * there fades into the farm; the guide is reached through the settings. Tests that need several
 * first runs or screen shapes take the game down at the end of each pass and reset the state,
 * because the next startGame must find no name and no game left over.
 */
#include <gtest/gtest.h>

#include "MainMenuTestFixture.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/EnterNameScreen.h"
#include "farm/hud/GuideScreen.h"
#include "farm/hud/StoryScreen.h"
#include "farm/hud/mainmenu/BandFrame.h"

namespace farm {
namespace {

class ScreensTest : public test::MainMenuFixture {
  protected:
    template <class Screen>
    std::shared_ptr<Screen> topmost() {
        // The last child is drawn on top. The cast gives null when another kind of screen is
        // there, so checking the result also checks which screen is open.
        return std::dynamic_pointer_cast<Screen>(game->getChildAt(game->numChildren() - 1));
    }
    // Play on a first run: the name screen.
    std::shared_ptr<EnterNameScreen> openNameScreen() {
        tapOn(*menu().playButton());
        return topmost<EnterNameScreen>();
    }
};

TEST_F(ScreensTest, TheNameNeedsFourCharactersKeepsSevenAndRefusesWhatTheSaveCannotCarry) {
    struct Case {
        std::u16string typed;
        std::u16string field;  // what the text field holds afterwards
        bool accepted;
        std::u16string name;
    };
    // Three limits act one after the other. The field drops tabs, semicolons and # and holds ten
    // characters, accepting needs four of those left, and the stored name keeps the first seven.
    // "ab;c#d" thus passes with four, while "ab\tc;" is left with three and is refused;
    // "abcdefghijk" shows as ten and is stored as "abcdefg". The flower takes two UTF-16 units, so
    // counting units would lose the f from its name.
    const Case cases[] = {
        {u"abc", u"abc", false, {}},
        {u"abcd", u"abcd", true, u"abcd"},
        {u"abcdefghijk", u"abcdefghij", true, u"abcdefg"},
        {u"ab;c#d", u"abcd", true, u"abcd"},
        {u"ab\tc;", u"abc", false, {}},
        {u"سهراب", u"سهراب", true, u"سهراب"},
        {u"Ali۱۲۳۴۵", u"Ali۱۲۳۴۵", true, u"Ali۱۲۳۴"},
        // Seven characters, not seven UTF-16 units.
        {u"\U0001F33Cabcdefg", u"\U0001F33Cabcdefg", true, u"\U0001F33Cabcdef"},
    };
    for (const Case& c : cases) {
        startGame();
        const auto screen = openNameScreen();
        ASSERT_TRUE(screen) << "no name screen";
        EXPECT_TRUE(input.visible());
        EXPECT_FALSE(screen->acceptButton()->enabled());
        input.type(c.typed);
        EXPECT_EQ(input.text(), c.field);
        EXPECT_EQ(screen->acceptButton()->enabled(), c.accepted);
        // Tapped in the refused cases too: the disabled button must neither store a name nor leave
        // the screen.
        tapOn(*screen->acceptButton());
        if (c.accepted) {
            EXPECT_EQ(GameStateHolder::userName(), c.name);
            EXPECT_FALSE(input.visible());
            EXPECT_FALSE(screen->parent());
            EXPECT_TRUE(topmost<StoryScreen>());
        } else {
            EXPECT_TRUE(GameStateHolder::userName().empty());
            EXPECT_TRUE(onRoot(*screen));
        }
        game->removeFromParent();
        game.reset();
        // The accepted name is part of the global game state; left in place, it would break the
        // next case that expects an empty one.
        test::resetGameState();
    }
}

TEST_F(ScreensTest, DeletingTheFourthCharacterDisablesAcceptAgain) {
    startGame();
    const auto screen = openNameScreen();
    input.type(u"abcd");
    EXPECT_TRUE(screen->acceptButton()->enabled());
    // Goes from four characters to three, so the button has to follow every edit and not just the
    // first time the limit is reached.
    input.backspace();
    EXPECT_FALSE(screen->acceptButton()->enabled());
}

TEST_F(ScreensTest, TheTextFieldLiesOnItsBackgroundOnEveryScreen) {
    for (const double aspect : {1.5, 16.0 / 9, 4.0 / 3}) {
        startGame(aspect);
        const auto screen = openNameScreen();
        const scene::Rect back = screen->inputBack()->getBounds(stage.get());
        const platform::TextInputBox& box = input.box();
        EXPECT_EQ(box.maxLength, EnterNameScreen::MAX_TYPED);
        EXPECT_FLOAT_EQ(box.width, EnterNameScreen::INPUT_WIDTH);
        EXPECT_GE(box.x, back.x);
        EXPECT_LE(box.x + box.width, back.right());
        EXPECT_NEAR(box.y + box.height / 2, back.y + back.height / 2, 0.01);
        // The input box is given in stage units. Its height follows the root's vertical scale,
        // which changes with the aspect, while its width above stays at the constant.
        EXPECT_NEAR(box.height, EnterNameScreen::INPUT_HEIGHT * game->scaleY(), 0.01);
        // The accept button stands right of it, the pair centred.
        const scene::Rect accept = screen->acceptButton()->getBounds(stage.get());
        EXPECT_FLOAT_EQ(accept.x, back.right());
        EXPECT_NEAR((back.x + accept.right()) / 2, 480, 0.01);
        game->removeFromParent();
        game.reset();
        test::resetGameState();
    }
}

TEST_F(ScreensTest, TheStoryTakesOnlyItsFirstTapIntoTheFarm) {
    startGame();
    openNameScreen();
    input.type(u"Sara");
    tapOn(*topmost<EnterNameScreen>()->acceptButton());
    const auto story = topmost<StoryScreen>();
    ASSERT_TRUE(story);
    EXPECT_FALSE(story->story()->text().empty());
    tap({480, 300});
    // Fetched while the menu still exists; the menu is gone once the farm is entered, and the fade
    // is checked through this pointer.
    const auto blackout = menu().blackout();
    seconds(0.5);
    // The opacity halfway through the fade. A fade begun anew by the second tap would fall below
    // it.
    const float faded = blackout->alpha();
    tap({480, 300});  // a second tap would start the fade again
    frames();
    EXPECT_GE(blackout->alpha(), faded);
    seconds(0.5);
    // Removed a second after the tap, as the farm is built.
    EXPECT_FALSE(story->parent());
    // Brings the time since the first tap to about 1.15 seconds, a little after the story is
    // removed, when the farm must be standing and the menu released.
    seconds(0.15);
    ASSERT_NE(FarmGame::ground(), nullptr);
    EXPECT_FALSE(game->mainMenu);
    EXPECT_EQ(GameStateHolder::userName(), u"Sara");
}

TEST_F(ScreensTest, TheGuidesSectionsDoNotOverlapAndItsBackButtonClearsTheStrip) {
    for (const double aspect : {16.0 / 9, 1.5, 4.0 / 3}) {
        startGame(aspect);
        const GuideScreen& guide = *game->guideScreen();
        const auto& texts = guide.texts();
        EXPECT_EQ(texts[0]->text(), GuideScreen::TITLE);
        for (std::size_t i = 1; i < texts.size(); ++i) {
            // The bounds are relative to the text field, so the lower edge of the drawn text is y
            // + above.y + above.height. The next section must not start higher than that.
            const scene::Rect above = texts[i - 1]->textBounds();
            EXPECT_GE(texts[i]->y(), texts[i - 1]->y() + above.y + above.height) << i;
            EXPECT_FALSE(texts[i]->text().empty());
            EXPECT_EQ(texts[i]->hAlign(), scene::HAlign::Right);
        }
        EXPECT_FLOAT_EQ(texts[1]->y(), 50);
        EXPECT_FLOAT_EQ(texts[2]->y(), 200);
        const scene::DisplayObject& back = *guide.backButton();
        EXPECT_GE(back.y(), guide.bandTop());
        // The button is placed by its right edge, 950, so its x depends on the width of its
        // picture.
        EXPECT_FLOAT_EQ(back.x() + back.width(), 950);
        EXPECT_NEAR(guide.bandHeight(), 0.7 * FarmGame::maxY, 0.01);
        game->removeFromParent();
        game.reset();
        test::resetGameState();
    }
}

TEST_F(ScreensTest, TheGuideScrollsWithoutLimitsAndCanAlwaysBeDraggedBack) {
    startGame(16.0 / 9);
    tapOn(*menu().settingButton());
    seconds(1.05);
    tapOn(*menu().settings()->button(SettingsScreen::HELP));
    const GuideScreen& guide = *game->guideScreen();
    // The column's position before any drag, in root units; the distances below are measured
    // against it.
    const float start = guide.column()->y();
    // Stage points over the band; the root's units are taller by its vertical scale.
    const float scale = game->scaleY();
    const float bandY = (guide.bandTop() + 20) * scale;
    // Far up, by several drags, until no text is left over the band.
    for (int i = 0; i < 4; ++i)
        drag({200, bandY + 300}, {200, bandY}, 6);
    // Four drags of 300 stage points make 1200, divided by the scale to get root units. The full
    // distance counts, as the column does not stop at the end of its texts.
    EXPECT_NEAR(guide.column()->y(), start - 1200 / scale, 0.5);
    // Dragged back on the empty band, where no text is.
    for (int i = 0; i < 4; ++i)
        drag({500, bandY}, {500, bandY + 300}, 6);
    EXPECT_NEAR(guide.column()->y(), start, 0.5);
    // Kept between visits.
    drag({300, bandY + 100}, {300, bandY + 40}, 3);
    // Taken after 60 points of a further drag, so that the column is not at its start and a reset
    // on reopening would be noticed.
    const float scrolled = guide.column()->y();
    tapOn(*guide.backButton());
    tapOn(*menu().settings()->button(SettingsScreen::HELP));
    EXPECT_FLOAT_EQ(guide.column()->y(), scrolled);
}

}  // namespace
}  // namespace farm
