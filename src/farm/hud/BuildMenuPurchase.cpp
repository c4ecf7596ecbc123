/*
 * Carries out the purchase of one build-menu item, choosing the way by its id and key text. buy()
 * stores the id in GameStateHolder and picks a branch: workers and the gift are paid in gold at
 * once, while upgrades, seeds and coin packs are paid in rainbows inside the callback that runs on
 * yes. The rest goes to startPlacing(), which charges nothing and only switches the game state and
 * closes the menu; the id stays behind in selectedBuildingID.
 */
#include "farm/hud/BuildMenuPurchase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <string>

#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/Sounds.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/HUD.h"
#include "platform/Services.h"
#include "text/UnicodeText.h"

namespace farm {

namespace {

bool contains(std::string_view key, std::string_view fragment) {
    return key.find(fragment) != std::string_view::npos;
}

std::string upperCase(std::string_view key) {
    std::string name(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// Asks before rainbows are spent; nothing is paid on no, and the menu stays open.
void askThen(std::function<void()> onYes) {
    FarmGame::showYesNoDialog(std::move(onYes), std::u16string(StringsData::USE_RAINBOW_MESSAGE));
}

std::u16string giftText() {
    const text::Resources& resources = *platform::services().resources;
    const std::string name(BuildMenuPurchase::GIFT_TEXT);
    if (!resources.contains(name))
        throw GameError("no text embedded as " + name);
    std::string bytes = resources.text(name);
    // Drops trailing CR and LF characters, so that a line end closing the text adds no blank line
    // to the dialog.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    return text::utf8ToUtf16(bytes, text::MalformedUtf8::Replace);
}

}  // namespace

void BuildMenuPurchase::buy(std::int32_t id) {
    Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
    // The tutorial moves on at the tap itself, before any question is asked, so answering no
    // doesn't take it back.
    if (FarmGame::tutorialStage == 2)
        FarmGame::tutorialStage = 3;
    else if (FarmGame::tutorialStage == 7)
        FarmGame::tutorialStage = 8;
    GameStateHolder::selectedBuildingID = id;

    // The order of the tests matters: flags and coin packs are paid by rainbowPrice() too, so the
    // plain price test has to come last. seed_storage is excepted because its key contains seed_,
    // although it is placed like a building.
    const std::string key = BuildingsData::getId(id);
    if (id == static_cast<std::int32_t>(BuildingsData::WORKER))
        hireWorker();
    else if (contains(key, "upgrade_") || (contains(key, "seed_") && key != "seed_storage"))
        buyFlag(id, key);
    else if (contains(key, "coin_"))
        buyCoins(id, key);
    else if (key == "gift")
        buyGift(id);
    else if (rainbowPrice(id) > 0)
        askThen([] { startPlacing(); });
    else
        startPlacing();
}

std::int32_t BuildMenuPurchase::rainbowPrice(std::int32_t id) {
    return static_cast<std::int32_t>(BuildingsData::getBuildingRainbow(id));
}

void BuildMenuPurchase::hireWorker() {
    const auto worker = static_cast<std::int32_t>(BuildingsData::WORKER);
    // Paid before the worker is added, whose XP saves the game: a save never holds both the
    // worker and the gold.
    GameStateHolder::spendGold(static_cast<std::int32_t>(BuildingsData::getBuildingCost(worker)));
    GameStateHolder::addWorker(1);
    WorldCallbacks::call(WorldCallbacks::buildingBuilt, worker);
    HUD::exitBuildMenu();
}

void BuildMenuPurchase::buyFlag(std::int32_t id, std::string_view key) {
    // flag is an owned copy: key points into a string local to buy(), which may be gone when the
    // question is answered.
    askThen([id, flag = upperCase(key)] {
        GameStateHolder::spendRainbow(rainbowPrice(id));
        GameStateHolder::setFlag(flag, true);
        // Adds nothing to the XP; since adding XP saves the game, it comes once the price and the
        // flag are both settled.
        GameStateHolder::addXP(0);
        HUD::exitBuildMenu();
    });
}

void BuildMenuPurchase::buyCoins(std::int32_t id, std::string_view key) {
    // buy() has already found coin_ in the key; 5 is its length. A key coin_500 gives 500, and one
    // with no digits there leaves coins at 0.
    const std::string_view digits = key.substr(key.find("coin_") + 5);
    std::int32_t coins = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), coins);
    askThen([id, coins] {
        GameStateHolder::spendRainbow(rainbowPrice(id));
        GameStateHolder::adddGold(coins);
        GameStateHolder::addXP(0);
        HUD::exitBuildMenu();
    });
}

void BuildMenuPurchase::buyGift(std::int32_t id) {
    std::u16string congratulation = giftText();  // before paying: a missing text costs nothing
    GameStateHolder::spendGold(static_cast<std::int32_t>(BuildingsData::getBuildingCost(id)));
    GameStateHolder::setPrizePurchased(true);
    HUD::exitBuildMenu();
    FarmGame::showYesNoDialog({}, std::move(congratulation), false, true, GIFT_FONT_SIZE);
    GameStateHolder::addXP(0);
}

void BuildMenuPurchase::startPlacing() {
    GameStateHolder::currentGameState = GameState::PlacingBuilding;
    HUD::exitBuildMenu();
}

}  // namespace farm
