/*
 * The root display object of the game, which leads from the logo and menu to the running farm.
 * Creation builds the menu screens; starting play puts up a loading screen and, a moment later,
 * replaces everything with the ground and the HUD and loads the save. One game may exist at a
 * time, and the static methods reach it through a lookup that throws when there is none. The
 * screen height, sound switch and question box are static, so they outlast the object until they
 * are reset.
 */
#include "farm/FarmGame.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "Assets.h"
#include "farm/GameError.h"
#include "farm/Ground.h"
#include "farm/SaveData.h"
#include "farm/Sounds.h"
#include "farm/WorldCallbacks.h"
#include "farm/display/Loading.h"
#include "farm/display/Splash.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "farm/hud/GuideScreen.h"
#include "farm/hud/HUD.h"
#include "farm/hud/HudCallbacks.h"
#include "farm/hud/RainbowTutorialDialog.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "farm/hud/mainmenu/NewsLine.h"
#include "platform/Services.h"

namespace farm {

double FarmGame::maxY = 640;
std::string FarmGame::deviceID;
std::int32_t FarmGame::tutorialStage = 1;
FarmGame* FarmGame::instance_ = nullptr;
scene::Juggler* FarmGame::juggler_ = nullptr;
bool FarmGame::soundOn_ = true;
std::shared_ptr<YesNoDialog> FarmGame::dialog_;

namespace {

constexpr std::string_view SOUND_SETTING = "sound";
constexpr float MUSIC_VOLUME = 1;
constexpr int MUSIC_REPETITIONS = 999;
constexpr float LOADING_SECONDS = 0.1f;
constexpr double MUSIC_FADE_SECONDS = 2;

// Writes two lowercase hex digits per byte, so the 16 bytes of an MD5 give 32 characters.
std::string md5Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw GameError("MD5 digest failed");
    }
    std::string hex;
    // Two digits and the closing zero that snprintf writes.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace

// The screens are built in a second step, when the object already has its shared owner and
// instance() can find it.
std::shared_ptr<FarmGame> FarmGame::create(scene::Juggler& juggler, double aspectRatio) {
    auto game = std::make_shared<FarmGame>(juggler, aspectRatio);
    game->buildScreens();
    return game;
}

FarmGame::FarmGame(scene::Juggler& juggler, double aspectRatio) {
    if (instance_ != nullptr)
        throw GameError("only one FarmGame may exist");
    juggler_ = &juggler;
    deviceID = generateDeviceID(platform);

    setAlpha(0.99f);
    instance_ = this;

    // Units stay square on any screen: the width is 960 and the height follows the screen.
    const double scale = aspectRatio / 1.5;
    // maxY times the scale is always 640. A ratio of 2 gives a scale of 1.333 and a maxY of 480,
    // and 960 by 480 has that same 2:1 shape.
    setScaleY(static_cast<float>(scale));
    maxY = 640 / scale;

    LogoSplash::show();
    juggler.delayedCall([] { Splash::remove(); }, LogoSplash::SECONDS);

    // The switch still holds its default here, so the menu music always starts; a stored
    // "off" then silences it without stopping it.
    Sounds::init();
    if (Sounds::manager().hasSound(Sounds::MENU_BACKGROUND_MUSIC)) {
        Sounds::manager().play(Sounds::MENU_BACKGROUND_MUSIC, MUSIC_VOLUME, MUSIC_REPETITIONS);
    }
    setSoundOn(SaveData::loadBoolean(SOUND_SETTING));
}

void FarmGame::buildScreens() {
    // Beneath the logo splash the menu and its news line are already built.
    rainbowTut = RainbowTutorialDialog::create();
    guideScreen_ = GuideScreen::create();
    mainMenu = MainMenu::create();
    addChild(mainMenu);
    newsLine_ = NewsLine::create();
    addChild(newsLine_);
    newsLine_->request();
    // These callbacks look the game up when they run instead of capturing this, so a call made
    // after the game has gone throws and does not touch a dead object.
    WorldCallbacks::showRainbowTutorial = [] {
        FarmGame& root = instance();
        root.addChild(root.rainbowTut);
    };
    HudCallbacks::showMainMenu = [] {
        FarmGame& root = instance();
        // A new menu is needed because play() and buildFarm() dispose of the old one and let it
        // go.
        root.mainMenu = MainMenu::create();
        root.addChild(root.mainMenu);
    };
}

void FarmGame::showGuideScreen() {
    FarmGame& root = instance();
    // The menu is only detached and mainMenu still holds it, so ExitGuideScreen can put the same
    // one back.
    if (root.mainMenu)
        root.mainMenu->removeFromParent();
    root.addChild(root.guideScreen_);
}

void FarmGame::ExitGuideScreen() {
    FarmGame& root = instance();
    if (root.mainMenu)
        root.addChild(root.mainMenu);
    root.guideScreen_->removeFromParent();
}

void FarmGame::stopSavingForThisRun() {
    FarmGame& root = instance();
    // A second call keeps the hold already taken. The destructor also uses this member to tell
    // that saves were stopped.
    if (!root.savesStopped_)
        root.savesStopped_.emplace(SaveData::holdSaves());
}

void FarmGame::play() {
    // The farm is built once per game. Coming back from the menu only shows the ground again and
    // drops the menu, with no loading screen.
    if (ground_) {
        ground_->setVisible(true);
        if (mainMenu) {
            mainMenu->removeFromParent();
            mainMenu->dispose();
            mainMenu.reset();
        }
        return;
    }
    // A second call while the farm is being built (a double tap) would build it twice.
    if (loading_)
        return;
    loading_ = Loading::create(maxY);
    addChild(loading_);
    // The world's sheets are most of the first farm frame's work; they decode while it loads.
    Assets::decodeWorldSheetsAhead();
    // Building runs in one go on the loop's thread, so the delay, about six frames at 60 a second,
    // lets the loading screen be painted first. The handle is kept because the callback captures
    // this and the destructor must be able to cancel it.
    buildFarm_ = juggler().delayedCall([this] { buildFarm(); }, LOADING_SECONDS);
}

void FarmGame::buildFarm() {
    if (soundOn_ && Sounds::manager().hasSound(Sounds::GAME_BACKGROUND_MUSIC)) {
        Sounds::manager().crossFade(Sounds::MENU_BACKGROUND_MUSIC, Sounds::GAME_BACKGROUND_MUSIC,
                                    MUSIC_FADE_SECONDS, MUSIC_VOLUME, MUSIC_REPETITIONS);
    }
    if (mainMenu) {
        mainMenu->removeFromParent();
        mainMenu->dispose();
        mainMenu.reset();
    }
    // Takes everything off the screen at once, including the news line and the loading screen; the
    // resets after it release the game's own references to them.
    removeChildren();
    newsLine_.reset();
    loading_.reset();
    // Set before the save is loaded, so ground() already returns the new ground during loadGame().
    ground_ = Ground::create();
    addChild(ground_);
    // Added after the ground so that it is drawn above it.
    addChild(HUD::instance());
    QuestManger::initialize();
    // A damaged save is moved aside while loading: the player then gets the first farm.
    SaveData::loadGame();
    // A clock behind the last save cannot be trusted with timers: a tap on this box quits.
    if (SaveData::saveTimeStamp > ::platform::services().clock->nowMs())
        showYesNoDialog(nullptr, std::u16string(CLOCK_MESSAGE), false, true);
    ground_->startCast();
    if (SaveData::isFirstRun()) {
        ground_->LoadInitialState();
        ground_->addWorker();
    }
}

// Unlike instance(), this gives null when there is no game or its farm is not built yet. The game
// keeps ownership.
Ground* FarmGame::ground() {
    return instance_ != nullptr ? instance_->ground_.get() : nullptr;
}

FarmGame::~FarmGame() {
    // The pending callback would otherwise run on a destroyed object.
    if (buildFarm_)
        buildFarm_->cancel();
    // The run is over: a save held back since a reset must not land now.
    if (savesStopped_)
        tutorialStage = 1;
    if (instance_ != this)
        return;
    instance_ = nullptr;
    juggler_ = nullptr;
}

FarmGame& FarmGame::instance() {
    if (instance_ == nullptr)
        throw GameError("FarmGame has not been built");
    return *instance_;
}

scene::Juggler& FarmGame::juggler() {
    if (juggler_ == nullptr)
        throw GameError("FarmGame has not been built");
    return *juggler_;
}

// Off means volume zero, not a stopped track, so the music runs on unheard and returns when the
// switch goes on. Each call also stores the setting.
void FarmGame::setSoundOn(bool on) {
    soundOn_ = on;
    Sounds::manager().setGlobalVolume(on ? 1.0f : 0.0f);
    SaveData::saveBoolean(on, SOUND_SETTING);
}

void FarmGame::showYesNoDialog(YesNoDialog::Callback callback, std::u16string text,
                               bool showButtons, bool touchClose, float fontSize) {
    FarmGame& root = instance();
    // One box serves all questions: a new call replaces the text and callback of one still
    // showing. It is made for the maxY of its first use, which the constructor has set by then.
    if (!dialog_)
        dialog_ = YesNoDialog::create(static_cast<float>(maxY));
    root.addChild(dialog_);  // a box already shown moves to the top
    dialog_->update(std::move(callback), std::move(text), showButtons, touchClose, fontSize);
}

void FarmGame::exitYesNoDialog() {
    if (!dialog_)
        return;
    dialog_->removeFromParent();
    // The box is kept for the next question, so it must take touches again.
    dialog_->setTouchable(true);
}

// Back only asks whether to leave. Returning true makes Main prevent the key's default, which
// would end the program before the player could answer.
bool FarmGame::onKeyPress(::platform::Key key) {
    if (key != ::platform::Key::Back)
        return false;
    showYesNoDialog([] { ::platform::services().app->quit(0); }, std::u16string(EXIT_QUESTION));
    return true;
}

// Changes the volume but neither soundOn_ nor the stored setting, so onActivate() can bring back
// the player's own choice.
void FarmGame::onDeactivate() {
    Sounds::manager().setGlobalVolume(0);
}

void FarmGame::onActivate() {
    Sounds::manager().setGlobalVolume(soundOn_ ? 1.0f : 0.0f);
}

// The id is the target number followed by the first 15 of the 32 hex digits, 16 characters for a
// one-digit target.
std::string FarmGame::generateDeviceID(int target) {
    std::string identifier;
    if (target == Platform::ANDROID || target == Platform::BAZAAR) {
        identifier = ::platform::services().deviceIdentity->identifier("");
    }
    return std::to_string(target) + md5Hex(identifier).substr(0, 15);
}

// Puts the static values back to their starting state. instance_ and juggler_ are left alone
// because the destructor clears them.
void FarmGame::reset() {
    maxY = 640;
    deviceID.clear();
    tutorialStage = 1;
    soundOn_ = true;
    // The box may still hang in a display tree that shares ownership of it, so it is detached
    // before the static reference is dropped.
    if (dialog_)
        dialog_->removeFromParent();
    dialog_.reset();
}

}  // namespace farm
