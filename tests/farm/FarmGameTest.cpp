/*
 * Runs the whole game object on a stage with test services and checks what can be noticed from
 * outside: the fit to the screen, the splash, music and the sound switch, the yes/no box, quitting
 * and the device id. start() puts a new game on the emptied stage, and touches go in as pointer
 * changes that are delivered when the stage advances. The sound switch and the box are reached
 * through static members of FarmGame. One box object is used again for each question or message,
 * so what an earlier call set can matter to a later one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "TestServices.h"
#include "farm/FarmGame.h"
#include "farm/SaveData.h"
#include "farm/Sounds.h"
#include "farm/Utils.h"
#include "farm/display/Splash.h"
#include "farm/gameplay/StringsData.h"
#include "scene/Juggler.h"
#include "scene/Quad.h"
#include "scene/Stage.h"

namespace farm {
namespace {

using test_support::SoundCall;

class FarmGameTest : public ::testing::Test {
  protected:
    FarmGameTest() {
        // Touches find their target by position, so the box and its buttons need pictures with a
        // real size.
        services.addMissingPictures({"hud_question_box_txt", "hud_btn_yes_txt", "hud_btn_no_txt"},
                                    500, 300);
    }

    // The game on a stage of the virtual size, so device pixels are stage units.
    std::shared_ptr<FarmGame> start(double aspectRatio = 1.5) {
        // The previous game is taken off the stage first, so a test can start several games in
        // turn.
        stage->removeChildren();
        auto game = FarmGame::create(juggler, aspectRatio);
        stage->addChild(game);
        // Files are written in the background; waiting here lets a test read them as soon as the
        // game has started.
        services.files.waitForWrites();
        return game;
    }
    std::string storedSetting() {
        // Reading the file directly shows what has reached the disk. A missing file gives an empty
        // string.
        std::ifstream file(services.folder() / "data" / "sound");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // One finger's change at a stage point, delivered with the next frame.
    void finger(platform::PointerAction action, scene::Point at) {
        stage->handlePointer({action, 1, at.x, at.y});
        // Advancing by zero seconds delivers the touch without moving anything that depends on
        // time.
        stage->advanceTime(0);
    }
    void tap(scene::Point at) {
        // Press and release go in as two separate frames, so the target sees them one after the
        // other.
        finger(platform::PointerAction::Down, at);
        finger(platform::PointerAction::Up, at);
    }
    // A point of an object (its centre by default) on the stage.
    static scene::Point onStage(const scene::DisplayObject& object,
                                std::optional<scene::Point> local = {}) {
        return object.localToGlobal(
            local.value_or(scene::Point{object.width() / 2, object.height() / 2}));
    }
    static scene::Point onBox(std::optional<scene::Point> local = {}) {
        return onStage(*FarmGame::yesNoDialog()->box(), local);
    }
    void tapYes() { tap(onStage(*FarmGame::yesNoDialog()->yesButton())); }
    void tapNo() { tap(onStage(*FarmGame::yesNoDialog()->noButton())); }
    // The box object stays alive after it is closed, so its existence is not enough: it must also
    // be a child of the game.
    static bool dialogShown() {
        return FarmGame::yesNoDialog() &&
               FarmGame::yesNoDialog()->parent().get() == &FarmGame::instance();
    }

    // Members are destroyed in reverse order, so the services, declared first, outlive the juggler
    // and the stage that holds the game.
    test::TestServices services;
    scene::Juggler juggler;
    scene::StagePtr stage = scene::Stage::create(scene::Stage::WIDTH, scene::Stage::HEIGHT);
};

TEST_F(FarmGameTest, VisibleHeightFollowsTheScreen) {
    // The visible height is 960 divided by the aspect ratio: 960 / (16 / 9) = 540. The vertical
    // scale makes up for the difference: at ratio 2 the height is 480 and the scale 2 / 1.5, which
    // again fills 640 units.
    const std::pair<double, double> cases[] = {
        {3.0 / 2, 640}, {16.0 / 9, 540}, {4.0 / 3, 720}, {2, 480}};
    for (const auto& [aspect, maxY] : cases) {
        auto game = start(aspect);
        EXPECT_NEAR(FarmGame::maxY, maxY, 1e-9) << aspect;
        EXPECT_FLOAT_EQ(game->scaleY(), static_cast<float>(aspect / 1.5));
        EXPECT_FLOAT_EQ(game->scaleX(), 1);
        EXPECT_FLOAT_EQ(game->alpha(), 0.99f);
        EXPECT_EQ(&FarmGame::instance(), game.get());
    }
}

TEST_F(FarmGameTest, LogoSplashShowsForTwoSeconds) {
    services.overlay.setFill({0, 0, 0, 255});  // the boot splash
    auto game = start();
    EXPECT_TRUE(services.overlay.state.filled);
    // The colour differs from the black set before the start, so a fill left over from the boot
    // splash would be noticed.
    EXPECT_EQ(services.overlay.state.fill.r, 0x64);
    EXPECT_EQ(services.overlay.state.fill.g, 0xB4);
    EXPECT_EQ(services.overlay.state.fill.b, 0x3C);
    // The picture is checked only when the resources hold it; the fill colour is required either
    // way.
    if (services.resources.contains(std::string(LogoSplash::LOGO))) {
        EXPECT_GT(services.overlay.state.imageWidth, 0);
    }
    // The two steps add up to 1.9 and 2.1 seconds, which encloses the limit without depending on
    // exact rounding.
    juggler.advanceTime(1.9f);
    EXPECT_FALSE(services.overlay.empty());
    juggler.advanceTime(0.2f);
    EXPECT_TRUE(services.overlay.empty());
}

TEST_F(FarmGameTest, MenuMusicStartsAndFollowsTheStoredSwitch) {
    ASSERT_TRUE(services.resources.contains(Sounds::resourceName("menu_snd")));
    struct Case {
        const char* stored;
        float volume;
        const char* storedAfter;
    };
    // A null entry means that nothing is stored, as on a first start: sound then counts as on, and
    // "true" is written to the file.
    const Case cases[] = {{nullptr, 1, "true"}, {"false", 0, "false"}, {"true", 1, "true"}};
    for (const Case& c : cases) {
        services.sound.clearCalls();
        Utils::deleteFile("sound");
        if (c.stored)
            SaveData::saveBoolean(c.stored == std::string("true"), "sound");
        // The game reads the setting while it starts, so the write must have finished before that.
        services.files.waitForWrites();
        {
            auto game = start();
            // The music is started at volume 1 even when sound is off; only the global volume of 0
            // makes it silent. That is why switching sound on later needs no new start of the
            // music.
            const SoundCall music{SoundCall::Kind::Play, "menu_background", "", 1, 999, 0};
            const SoundCall volume{SoundCall::Kind::GlobalVolume, "", "", c.volume, 0, 0};
            EXPECT_EQ(services.sound.calls(), (std::vector<SoundCall>{music, volume}))
                << c.storedAfter;
            EXPECT_TRUE(services.sound.isPlaying("menu_background"));
            EXPECT_EQ(FarmGame::soundOn(), c.volume == 1);
            EXPECT_EQ(storedSetting(), c.storedAfter);
            for (const Sounds::Entry& sound : Sounds::catalogue) {
                EXPECT_TRUE(services.sound.hasSound(sound.name)) << sound.name;
            }
        }
        // The sound setting is held in static state, so the next case needs a reset before it can
        // begin like a new run.
        FarmGame::reset();
    }
}

TEST_F(FarmGameTest, SwitchingSoundOnMakesTheMusicAudibleAndLifecycleFollowsTheSwitch) {
    // Starting with sound off means the later volume of 1 must come from setSoundOn and not from
    // the start.
    SaveData::saveBoolean(false, "sound");
    services.files.waitForWrites();
    auto game = start();
    EXPECT_EQ(services.sound.globalVolume(), 0);
    FarmGame::setSoundOn(true);
    EXPECT_EQ(services.sound.globalVolume(), 1);
    EXPECT_TRUE(services.sound.isPlaying("menu_background"));
    FarmGame::onDeactivate();
    EXPECT_EQ(services.sound.globalVolume(), 0);
    FarmGame::onActivate();
    EXPECT_EQ(services.sound.globalVolume(), 1);
    // Coming back to the game restores what the switch says. With the switch off, onActivate must
    // leave the volume at 0.
    FarmGame::setSoundOn(false);
    FarmGame::onDeactivate();
    FarmGame::onActivate();
    EXPECT_EQ(services.sound.globalVolume(), 0);
    EXPECT_FALSE(FarmGame::soundOn());
}

TEST_F(FarmGameTest, BackKeyAsksTheExitQuestion) {
    auto game = start();
    EXPECT_FALSE(FarmGame::onKeyPress(platform::Key::Other));
    // The box is created by the first question, so until then the pointer is empty.
    EXPECT_FALSE(FarmGame::yesNoDialog());

    ASSERT_TRUE(FarmGame::onKeyPress(platform::Key::Back));
    ASSERT_TRUE(dialogShown());
    const auto& dialog = *FarmGame::yesNoDialog();
    EXPECT_EQ(dialog.message()->text(), FarmGame::EXIT_QUESTION);
    EXPECT_TRUE(dialog.yesButton()->visible() && dialog.noButton()->visible());
    // Buttons show, so a tap on the box does nothing.
    tap(onBox(scene::Point{10, 10}));
    EXPECT_TRUE(dialogShown());

    services.sound.clearCalls();
    tapNo();
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(services.app.quitting());
    // The call list was emptied just before the tap, so entry 0 is the sound of the No button.
    EXPECT_EQ(services.sound.calls().at(0).name, "back");

    FarmGame::onKeyPress(platform::Key::Back);
    FarmGame::onKeyPress(platform::Key::Back);  // the same question, not a second box
    EXPECT_EQ(game->numChildren(), 3u);         // the main menu, its news line and one box
    tapYes();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(services.app.quitting());
    EXPECT_EQ(services.app.exitCode(), 0);
}

TEST_F(FarmGameTest, MessagesCloseOnATapAndKeepTheQuestionsCallback) {
    auto game = start();
    int yes = 0;
    FarmGame::showYesNoDialog([&] { ++yes; }, u"q");
    // After the text come three settings: whether the buttons show, whether a tap on the box
    // closes it, and the font size. The three callbacks of this test add 1, 100 and 10, so the sum
    // tells which of them ran.
    FarmGame::showYesNoDialog([&] { yes += 100; }, u"m", false, true, 22);
    const auto& dialog = *FarmGame::yesNoDialog();
    EXPECT_FALSE(dialog.yesButton()->visible());
    EXPECT_EQ(dialog.message()->fontSize(), 22);
    // Closing needs both press and release on the box. A press alone, a release 5 units left of
    // its edge and a tap beside it all leave it open.
    finger(platform::PointerAction::Down, onBox());
    EXPECT_TRUE(dialogShown());
    finger(platform::PointerAction::Move, onBox(scene::Point{-5, 10}));
    finger(platform::PointerAction::Up, onBox(scene::Point{-5, 10}));  // dragged off the box
    EXPECT_TRUE(dialogShown());
    tap(onBox(scene::Point{-5, 10}));  // the dark layer around the box
    EXPECT_TRUE(dialogShown());
    tap(onBox());
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(services.app.quitting());

    // With the fourth argument false a tap changes nothing, and the box stays until
    // exitYesNoDialog is called.
    FarmGame::showYesNoDialog(nullptr, u"wait", false, false);
    tap(onBox());
    EXPECT_TRUE(dialogShown());
    FarmGame::exitYesNoDialog();

    // The message kept the question's callback; a new question shows it again.
    FarmGame::showYesNoDialog([&] { yes += 10; }, u"q2");
    FarmGame::showYesNoDialog(nullptr, u"m2", false);
    FarmGame::showYesNoDialog(nullptr, u"q3", false);
    FarmGame::showYesNoDialog(nullptr, u"q4", true);
    tapYes();
    // The question q4 shows the buttons with a null callback, so Yes runs nothing. A sum of 1, 100
    // or 10 would show that an earlier callback had run.
    EXPECT_EQ(yes, 0);
    FarmGame::showYesNoDialog([&] { yes += 10; }, u"q5");
    tapYes();
    EXPECT_EQ(yes, 10);
    // The size 22 belonged to one message; later calls without a size return to the default.
    EXPECT_EQ(dialog.message()->fontSize(), YesNoDialog::DEFAULT_FONT_SIZE);
}

TEST_F(FarmGameTest, WithoutATextTheBoxAsksWhetherToSpendRainbows) {
    auto game = start();
    int yes = 0;
    // Another question comes first, so the standard text has to replace an existing one and not
    // merely fill an empty box.
    FarmGame::showYesNoDialog(nullptr, u"other");
    FarmGame::yesNoDialog()->update([&] { ++yes; });
    const auto& dialog = *FarmGame::yesNoDialog();
    EXPECT_EQ(dialog.message()->text(), StringsData::USE_RAINBOW_MESSAGE);
    EXPECT_TRUE(dialog.yesButton()->visible() && dialog.noButton()->visible());
    EXPECT_TRUE(dialog.touchClose());
    EXPECT_EQ(dialog.message()->fontSize(), YesNoDialog::DEFAULT_FONT_SIZE);
    tapYes();
    EXPECT_EQ(yes, 1);
}

// Only a touch the button itself receives presses it.
TEST_F(FarmGameTest, AButtonCoveredByAnotherObjectIsNotPressed) {
    auto game = start();
    int yes = 0;
    FarmGame::showYesNoDialog([&] { ++yes; }, u"q");
    const scene::Point yesCentre = onStage(*FarmGame::yesNoDialog()->yesButton());
    // The cover is 40 by 40 and is moved by half of that, 20, to sit centred on the button. Being
    // added to the stage after the game, it lies on top and takes the touch.
    auto cover = scene::Quad::create(40, 40);
    cover->setPosition(yesCentre.x - 20, yesCentre.y - 20);
    stage->addChild(cover);
    tap(yesCentre);
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(dialogShown());
    cover->removeFromParent();
    // The same point now works, which shows that the first tap missed because of the cover and not
    // because of its position.
    tap(yesCentre);
    EXPECT_EQ(yes, 1);
}

TEST_F(FarmGameTest, AClockBehindTheLastSaveEndsTheGameOnATouchOfAMessage) {
    auto game = start();
    // The last save lies 60000 ms, one minute, ahead of the clock, as if the device's time had
    // been set back.
    SaveData::saveTimeStamp = services.clock.nowMs() + 60000;
    FarmGame::showYesNoDialog(nullptr, u"!S–Iw RIµÃÊ¹U nj I‰i", false, true);
    // The press alone ends the game. The box is still shown, because closing it belongs to the
    // release.
    finger(platform::PointerAction::Down, onBox());
    EXPECT_TRUE(services.app.quitting());
    EXPECT_EQ(services.app.exitCode(), 0);
    EXPECT_TRUE(dialogShown());
}

TEST_F(FarmGameTest, AClockAheadOfTheLastSaveLeavesTheGameRunning) {
    auto game = start();
    // Equal times are the limit case: the clock is not behind the save, so the game goes on.
    SaveData::saveTimeStamp = services.clock.nowMs();
    FarmGame::showYesNoDialog(nullptr, u"m", false, true);
    tap(onBox());
    EXPECT_FALSE(services.app.quitting());
}

TEST_F(FarmGameTest, DeviceIdentifier) {
    const std::pair<int, std::string> cases[] = {
        {Platform::BAZAAR, "37cffd7a889c2b19"},
        {Platform::ANDROID, "07cffd7a889c2b19"},
        {Platform::WIN_TEST, "2d41d8cd98f00b20"},
        {Platform::IOS, "1d41d8cd98f00b20"},
    };
    for (const auto& [target, id] : cases)
        EXPECT_EQ(FarmGame::generateDeviceID(target), id) << target;
    auto game = start();
    // The id stored at the start must be the one generated for the platform the game runs as.
    EXPECT_EQ(FarmGame::deviceID, FarmGame::generateDeviceID(FarmGame::platform));
    EXPECT_EQ(FarmGame::deviceID.size(), 16u);
}

}  // namespace
}  // namespace farm
