/*
 * Plays short conversations through the HUD's fullscreen dialog and checks the text, portraits,
 * labels, XP notice and touch lock after each step. A test hands its lines to play, which replaces
 * the dialog's static list and opens it, then moves on with taps and a clock run by hand. Two
 * callbacks record what the dialog reports: closes counts the rechecks asked for on closing, and
 * revealed lists the characters announced. Whether the dialog is open is read from its parent.
 */
#include <gtest/gtest.h>

#include "Assets.h"
#include "HudFixture.h"
#include "farm/FarmGame.h"
#include "farm/display/XpNotification.h"
#include "farm/hud/HudCallbacks.h"
#include "farm/hud/RootTouchLock.h"

namespace farm {
namespace {

constexpr std::uint32_t BAHADOR = 1, SOHRAB = 6;

// The defaults give an ordinary line: not a completion, and with the background shown.
DialogPhase line(std::uint32_t speaker, std::u16string text, bool finished = false,
                 bool background = true) {
    DialogPhase phase;
    phase.character = speaker;
    phase.text = std::move(text);
    phase.finished = finished;
    phase.background = background;
    return phase;
}

class HudDialogueTest : public test::HudFixture {
  protected:
    void SetUp() override {
        enterFarm();
        FarmGame::tutorialStage = 11;
        // Set after enterFarm, so that nothing done while entering is counted and nothing
        // installed there replaces these callbacks.
        HudCallbacks::applyNonDuplicableBuildings = [this] { ++closes; };
        HudCallbacks::showCharacter = [this](std::uint32_t c) { revealed.push_back(c); };
    }
    FullscreenDialog& dialog() { return *HUD::fullscreenDialog(); }
    // Being attached to the HUD is what counts here, so a dialog that is attached but invisible
    // would still pass as shown.
    bool shown() { return dialog().parent().get() == &hud(); }
    // A tap in the middle of the screen, above the text bar.
    void tapScreen() { tap({480, 200}); }
    // The list must be in place before the dialog opens, because the opening shows its first line
    // at once. A deadline of 0 leaves the deadline label hidden.
    void play(std::vector<DialogPhase> lines, double deadline = 0) {
        FullscreenDialog::dialogs = std::move(lines);
        HUD::showFullscreenDialog(true, deadline);
    }
    static scene::TexturePtr portrait(std::string_view name) {
        return Assets::getTexture("char_" + std::string(name) + "_speech_txt");
    }
    // Searches the HUD's children from the back and returns the first XP notice, or null when
    // there is none. The cast is what tells a notice from the other children.
    std::shared_ptr<XpNotification> xpNotice() {
        for (std::size_t i = 0; i < hud().numChildren(); ++i)
            if (auto notice = std::dynamic_pointer_cast<XpNotification>(hud().getChildAt(i)))
                return notice;
        return nullptr;
    }

    int closes = 0;
    std::vector<std::uint32_t> revealed;
};

TEST_F(HudDialogueTest, OneLineShowsAtOnceAndClosesOnTheFirstTap) {
    play({line(SOHRAB, u"one")});
    EXPECT_EQ(dialog().text()->text(), u"one");
    EXPECT_EQ(dialog().rightPicture()->texture(), portrait("sohrab"));
    EXPECT_EQ(dialog().rightPicture()->alpha(), 1);
    EXPECT_EQ(dialog().leftPicture()->alpha(), 0);
    EXPECT_FALSE(dialog().completionLabel()->visible());
    tapScreen();
    EXPECT_FALSE(shown());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(RootTouchLock::holds(), 0);
    EXPECT_EQ(xpNotice(), nullptr);
}

TEST_F(HudDialogueTest, AFinishedLineAloneEndsInTheXpNoticeAndATwoSecondLock) {
    // The farm's first conversation attached the line handler for good: the tap closes
    // through both handlers.
    FullscreenDialog::questXp = 150;
    play({line(SOHRAB, u"done", true)});
    EXPECT_TRUE(dialog().completionLabel()->visible());
    tapScreen();
    EXPECT_FALSE(shown());
    EXPECT_EQ(closes, 2);
    const auto notice = xpNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->amount(), 150);
    // At the middle of the screen, rising into place.
    EXPECT_EQ(notice->x(), 480);
    // The notice is already moving when the tap returns, so its height is checked as a range and
    // not as one value.
    EXPECT_GE(notice->y(), 320);
    EXPECT_LE(notice->y(), 320 + AmountNotification::RISE);
    EXPECT_FALSE(game->touchable());
    // The lock began in the tap's frame, whose time counts toward it.
    advance(1.95f);
    EXPECT_FALSE(game->touchable());
    // With the 1.95 s before it this makes 2 s, and the tap's own frame comes on top, so the lock
    // has run out.
    advance(0.05f);
    EXPECT_TRUE(game->touchable());
    EXPECT_FALSE(shown());  // nothing follows: it stays closed
}

TEST_F(HudDialogueTest, SpeakersAlternateSidesWithTheListenerDimmed) {
    play({line(SOHRAB, u"1"), line(BAHADOR, u"2"), line(SOHRAB, u"3")});
    struct Expect {
        scene::TexturePtr left;
        float leftAlpha;
        scene::TexturePtr right;
        float rightAlpha;
    };
    const auto sohrab = portrait("sohrab"), bahador = portrait("bahador");
    const std::vector<Expect> perTap = {
        {nullptr, 0, sohrab, 1},                               // Sohrab speaks first
        {bahador, 1, sohrab, FullscreenDialog::DIMMED_ALPHA},  // Bahador answers
        {nullptr, 0, sohrab, 1},                               // the last line: left hidden
    };
    // Each pass checks first and taps afterwards: row 0 is the state before any tap, and the tap
    // of the last pass closes the dialog.
    for (std::size_t tapCount = 0; tapCount < perTap.size(); ++tapCount) {
        SCOPED_TRACE(tapCount);
        const Expect& e = perTap[tapCount];
        EXPECT_EQ(dialog().lineIndex(), tapCount);
        EXPECT_FLOAT_EQ(dialog().leftPicture()->alpha(), e.leftAlpha);
        // A hidden left picture is recognised by its alpha of 0; which texture it still holds is
        // left open.
        if (e.left) {
            EXPECT_EQ(dialog().leftPicture()->texture(), e.left);
        }
        EXPECT_EQ(dialog().rightPicture()->texture(), e.right);
        EXPECT_FLOAT_EQ(dialog().rightPicture()->alpha(), e.rightAlpha);
        tapScreen();
    }
    // Three lines give two entries, matching the second and third speakers, so the opening line
    // adds none.
    EXPECT_EQ(revealed, (std::vector<std::uint32_t>{BAHADOR, SOHRAB}));
    EXPECT_FALSE(shown());
    // The left picture is the mirrored one, 30 units in from the edge like the right.
    const scene::Rect left = dialog().leftPicture()->getBounds(&dialog());
    const scene::Rect right = dialog().rightPicture()->getBounds(&dialog());
    // A scaleX of -1 flips the picture around its own origin, so its bounds, not its x, tell where
    // it lies.
    EXPECT_EQ(dialog().leftPicture()->scaleX(), -1);
    EXPECT_FLOAT_EQ(left.x, 30);
    // The stage is 960 units wide, and 960 - 30 = 930.
    EXPECT_FLOAT_EQ(right.x + right.width, 930);
}

TEST_F(HudDialogueTest, TheTextFadesOutAndInTakingTheLineCurrentAtTheMiddle) {
    // This is one half of the fade; going out and coming in take 24 frames together.
    constexpr int FADE_FRAMES = 12;  // 0.2 s
    play({line(SOHRAB, u"first"), line(BAHADOR, u"second"), line(SOHRAB, u"third")});
    // 25 frames cover a whole fade with one to spare, so the test starts from a settled line at
    // full alpha.
    frames(2 * FADE_FRAMES + 1);
    EXPECT_EQ(dialog().text()->text(), u"first");
    EXPECT_FLOAT_EQ(dialog().text()->alpha(), 1);

    tapScreen();
    EXPECT_EQ(dialog().text()->text(), u"first");  // still fading out
    EXPECT_LT(dialog().text()->alpha(), 1);
    // A second tap before the middle: the text that comes in is the line current then.
    tapScreen();
    frames(FADE_FRAMES);
    // Had the first tap fixed the incoming text, "second" would appear here.
    EXPECT_EQ(dialog().text()->text(), u"third");
    frames(FADE_FRAMES + 1);
    EXPECT_FLOAT_EQ(dialog().text()->alpha(), 1);
}

TEST_F(HudDialogueTest, TheTextColumnStaysBetweenThePortraits) {
    play({line(SOHRAB, u"1"), line(BAHADOR, u"2")});
    // The second speaker brings in the left portrait, so the column has a neighbour on both sides
    // to be measured against.
    tapScreen();
    const scene::Rect text = dialog().text()->getBounds(&dialog());
    const scene::Rect left = dialog().leftPicture()->getBounds(&dialog());
    const scene::Rect right = dialog().rightPicture()->getBounds(&dialog());
    EXPECT_GE(text.x, left.x + left.width);
    EXPECT_LE(text.x + text.width, right.x);
    EXPECT_FLOAT_EQ(text.x + text.width / 2, 480);
}

TEST_F(HudDialogueTest, ACompletionMidListResumesAfterTwoSeconds) {
    FullscreenDialog::questXp = 40;
    play({line(SOHRAB, u"ask"), line(SOHRAB, u"thanks", true), line(SOHRAB, u"next"),
          line(SOHRAB, u"more")});
    // This tap only brings up the finished line; the reward and the closing wait for the tap after
    // it.
    tapScreen();
    EXPECT_TRUE(dialog().completionLabel()->visible());
    EXPECT_EQ(xpNotice(), nullptr);  // the completion answers from the next tap on

    tapScreen();
    EXPECT_FALSE(shown());
    ASSERT_NE(xpNotice(), nullptr);
    EXPECT_EQ(xpNotice()->amount(), 40);
    // The index has already moved past the completion while the dialog is closed, which is how it
    // knows where to resume.
    EXPECT_EQ(dialog().lineIndex(), 2u);
    // No touch reaches the game meanwhile.
    tapScreen();
    EXPECT_EQ(dialog().lineIndex(), 2u);
    // The frames of the two taps count toward the two seconds as well, and 1.9 s leaves room for
    // them.
    advance(1.9f);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(game->touchable());
    advance(0.1f);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(game->touchable());
    // Back without a refresh, at the line it had reached.
    EXPECT_EQ(dialog().lineIndex(), 2u);
    // One full fade and a frame, so the text on screen has changed over to the line reached.
    frames(25);
    EXPECT_EQ(dialog().text()->text(), u"next");
    tapScreen();
    EXPECT_EQ(dialog().lineIndex(), 3u);
}

TEST_F(HudDialogueTest, BackgroundAndDeadlineFollowTheirFields) {
    struct Case {
        double deadline;
        bool shown;
        std::uint32_t color;
    };
    // The values 86399 and 86400 lie on either side of the border: below it the label is red, from
    // it on black. With 0 there is no label, so its color is not looked at.
    for (const Case c : {Case{0, false, 0}, Case{86399, true, FullscreenDialog::DEADLINE_RED},
                         Case{86400, true, FullscreenDialog::DEADLINE_BLACK}}) {
        SCOPED_TRACE(c.deadline);
        // Each pass plays over the dialog left open by the pass before, so nothing may carry over
        // from the previous deadline.
        play({line(SOHRAB, u"hq", false, false), line(SOHRAB, u"go", false, true)}, c.deadline);
        EXPECT_EQ(dialog().deadlineLabel()->visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(dialog().deadlineLabel()->color(), c.color);
        }
        EXPECT_FALSE(dialog().background()->visible());
    }
    // The dialog of the last pass is still open, and its second line is the one that asks for a
    // background.
    tapScreen();
    EXPECT_TRUE(dialog().background()->visible());
}

TEST_F(HudDialogueTest, AnEmptyListShowsAnEmptyScreen) {
    // The dialog is first moved on to its second line with a portrait on the left, so the checks
    // below prove that an empty list clears both.
    play({line(SOHRAB, u"x"), line(BAHADOR, u"y")});
    tapScreen();
    play({});
    EXPECT_EQ(dialog().lineIndex(), 0u);
    EXPECT_EQ(dialog().leftPicture()->alpha(), 0);
    EXPECT_FALSE(dialog().completionLabel()->visible());
    // With no line to move on to, the first tap closes the dialog.
    tapScreen();
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace farm
