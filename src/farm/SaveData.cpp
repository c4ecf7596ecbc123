/*
 * Turns the running farm into one text and back, and decides when that text goes to disk.
 * getSaveString joins four sections with "#": header with game state, ground, quests, characters.
 * loadGame checks that structure before it applies any section. saveGame is the gate for writing:
 * stage, ground and holds must all allow it, and the outcome comes back through onSaveLanded and
 * onWriteFailed, which share the retry counters. loadGame also installs the save and failure
 * listeners, so it has to run before either can reach this class.
 */
#include "farm/SaveData.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>

#include "farm/Consts.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/SaveText.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "farm/characters/Abbas.h"
#include "farm/characters/Bahador.h"
#include "farm/characters/Jafar.h"
#include "farm/characters/Ladan.h"
#include "farm/characters/Laleh.h"
#include "farm/characters/Sohrab.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "platform/Services.h"
#include "text/Resources.h"

namespace farm {

double SaveData::saveTimeStamp = 0;
double SaveData::lastLogTime = 0;
SaveData::Hooks SaveData::hooks;
// Number of active holds, so that holds may overlap: saving resumes only when it is back at 0.
int SaveData::holds_ = 0;
bool SaveData::saveAsked_ = false;
// Retries begun since a save last landed, from 0 to WRITE_RETRIES; it also sets the next delay.
int SaveData::failedInARow_ = 0;
bool SaveData::retryPending_ = false;
bool SaveData::toldOfFailures_ = false;

namespace {

// The named characters in the order of the save's last section; none before the ground exists.
std::array<Character*, 6> cast() {
    return {Abbas::instance, Bahador::instance, Jafar::instance,
            Ladan::instance, Laleh::instance,   Sohrab::instance};
}

double now() {
    return platform::services().clock->nowMs();
}

// The shortest text that reads back to the same double; whole values have no fraction.
void appendNumber(std::u16string& out, double value) {
    if (!std::isfinite(value) || value == 0)
        value = 0;  // also turns -0 into 0
    // Fixed notation of a double needs at most about 330 characters, reached by the tiniest
    // values, so the conversion cannot run out of room and its error code is not read.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out.append(buffer, result.ptr);
    out += u';';
}

// Drops the fraction toward zero: 1500.7 becomes "1500;" and -0.5 becomes "0;".
void appendWhole(std::u16string& out, double value) {
    appendNumber(out, std::trunc(value));
}

void appendInteger(std::u16string& out, std::int64_t value) {
    for (char c : std::to_string(value))
        out += static_cast<char16_t>(c);
    out += u';';
}

// A separator or control character in a free text would shift every later field.
std::u16string withoutSeparators(std::u16string_view text) {
    std::u16string clean;
    clean.reserve(text.size());
    for (char16_t c : text) {
        if (c != u';' && c != u'#' && c >= 0x20 && c != 0x7F)
            clean += c;
    }
    return clean;
}

// Writes the four camera numbers, then ten fields for each anchor cell. A flipped building of type
// 7 at column 3, row 5, with start time 1000, state 1 and no tag gives "3;5;7;1;1000;1;0;0;0;;".
void appendGround(std::u16string& out, const Ground& ground) {
    appendNumber(out, ground.x());
    appendNumber(out, ground.y());
    appendNumber(out, ground.pivotX());
    appendNumber(out, ground.pivotY());
    for (std::int32_t c = 0; c < Ground::GRID; ++c) {
        const auto& column = ground.buildingsData[static_cast<std::size_t>(c)];
        for (std::int32_t r = 0; r < Ground::GRID; ++r) {
            const GroundTileData& cell = column[static_cast<std::size_t>(r)];
            // Only the anchor cell stands for a building, so a large footprint is saved once.
            // Forbidden cells have their own file.
            if (!cell.origin || cell.typeId < 0 ||
                cell.typeId == static_cast<std::int32_t>(BuildingsData::FORBIDEN_AREA))
                continue;
            appendInteger(out, c);
            appendInteger(out, r);
            appendInteger(out, cell.typeId);
            out += cell.flip ? u"1;" : u"0;";
            appendWhole(out, cell.startTime);
            appendInteger(out, cell.state);
            // instId indexes cartsData, and index 0 is not taken as a cart. A garden without a
            // valid index falls to the zeros below, which keep the record at ten fields.
            const bool garden = cell.typeId == static_cast<std::int32_t>(BuildingsData::GARDEN) &&
                                cell.instId > 0 &&
                                static_cast<std::size_t>(cell.instId) < ground.cartsData.size();
            if (garden) {
                const CartInfo& cart = ground.cartsData[static_cast<std::size_t>(cell.instId)];
                appendInteger(out, cart.state);
                appendInteger(out, cart.cropId);
                appendWhole(out, cart.plantTime);
            } else {
                out += u"0;0;0;";
            }
            out += withoutSeparators(cell.tag);
            out += u';';
        }
    }
}

std::u16string forbiddenAreaText(const Ground& ground) {
    std::u16string out;
    for (std::int32_t c = 0; c < Ground::GRID; ++c) {
        for (std::int32_t r = 0; r < Ground::GRID; ++r) {
            const GroundTileData& cell =
                ground.buildingsData[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            if (cell.origin &&
                cell.typeId == static_cast<std::int32_t>(BuildingsData::FORBIDEN_AREA)) {
                appendInteger(out, c);
                appendInteger(out, r);
            }
        }
    }
    return out;
}

}  // namespace

// The order of the fields and sections is the file format: SaveText and loadGame find them by
// position, so a change here needs the same change there.
std::u16string SaveData::getSaveString(bool forbiddenOnly) {
    Ground* ground = Ground::exists() ? &Ground::instance() : nullptr;
    if (forbiddenOnly)
        return ground != nullptr ? forbiddenAreaText(*ground) : std::u16string();

    std::u16string text;
    appendInteger(text, FORMAT_VERSION);
    appendInteger(text, FarmGame::platform);
    appendWhole(text, now());
    appendWhole(text, lastLogTime);
    const std::u16string& name = GameStateHolder::userName();
    text += withoutSeparators(name);
    // The game state's text must begin with the raw name. That many characters are cut off,
    // because the cleaned name already written may be shorter.
    text += GameStateHolder::getSaveString().substr(name.size());
    text += u'#';
    if (ground != nullptr)
        appendGround(text, *ground);
    else
        text += u"0;0;0;0;";
    text += u'#';
    if (hooks.questsSaveString) {
        // A "#" from the quests would add a section, and SaveText::parse would then refuse the
        // whole save.
        for (char16_t c : hooks.questsSaveString())
            if (c != u'#')
                text += c;
    }
    text += u'#';
    for (const Character* character : cast())
        text += character != nullptr && character->visible() ? u"true;" : u"false;";
    return text;
}

void SaveData::saveGame() {
    // Without the ground the save would hold an empty farm.
    if (FarmGame::tutorialStage < SAVING_STAGE || !Ground::exists())
        return;
    // Tested after the stage and the ground, so a request made too early is not even remembered
    // for the end of the hold.
    if (holds_ > 0) {
        saveAsked_ = true;
        return;
    }
    Utils::writeFile(SAVE_FILE, TextCodec::ascii(XORcipher::encode(getSaveString())),
                     &SaveData::onSaveLanded);
    if (Consts::SHOW_FORBIDEN_AREA)
        Utils::writeFile(FORBIDDEN_AREA_FILE, getSaveString(true));
    // The save just written still carries the previous time: the next one has the new.
    if (lastLogTime + LOG_INTERVAL_MS < now())
        logDailyLine();
}

void SaveData::logDailyLine() {
    std::u16string line;
    appendInteger(line, GameStateHolder::currentGoldAmount());
    appendInteger(line, GameStateHolder::currentXP());
    appendInteger(line, GameStateHolder::currentRainbow());
    appendInteger(line, GameStateHolder::currentWorkers());
    Utils::log(line);
    lastLogTime = now();
}

bool SaveData::isFirstRun() {
    return !Utils::isFileExist(SAVE_FILE);
}

// Restores the farm in a fixed order: game state, quests, ground, workers, characters. The
// listeners are set before the first-run check, since a new farm needs them too.
void SaveData::loadGame() {
    GameStateHolder::listeners.save = &SaveData::saveGame;
    Utils::writeFailed = &SaveData::onWriteFailed;
    if (isFirstRun()) {
        startFirstRun();
        return;
    }
    // Rules that pay XP while the farm is rebuilt must not write a half-loaded farm.
    Hold loading = holdSaves();
    FarmGame::tutorialStage = SAVING_STAGE;
    if (Consts::SHOW_FORBIDEN_AREA && !Utils::isFileExist(FORBIDDEN_AREA_FILE))
        Utils::writeFile(FORBIDDEN_AREA_FILE, getSaveString(true));

    std::string problem = "it is not Base64 of UTF-8 text";
    std::optional<SaveText> save;
    if (const auto plain = XORcipher::decodeStrict(TextCodec::toUtf8(Utils::readFile(SAVE_FILE))))
        save = SaveText::parse(*plain, problem);
    // On this path the hold ends in its destructor. The stage is back at 1 by then, so a save
    // asked for meanwhile is not written.
    if (!save) {
        moveDamagedSave(problem);
        return;
    }
    saveTimeStamp = save->saveTime;
    lastLogTime = save->lastLogTime;
    // The header fields are applied only when their version matches FORMAT_VERSION.
    if (save->version == FORMAT_VERSION) {
        if (save->workersDamaged())
            std::cerr << "save: the worker count is damaged, read as 0\n";
        GameStateHolder::loadFromString(save->gameStateFields(), 0);
    }
    Ground* ground = Ground::exists() ? &Ground::instance() : nullptr;
    if (Consts::SHOW_FORBIDEN_AREA && ground != nullptr)
        ground->loadForbidenAreaFromString(Utils::readFile(FORBIDDEN_AREA_FILE));
    if (hooks.loadQuests)
        hooks.loadQuests(save->sections[2]);
    if (ground != nullptr)
        ground->loadFromString(save->sections[1]);
    if (ground != nullptr) {
        // Workers are added one by one, after the game state has supplied their number and the
        // ground has been rebuilt.
        for (std::uint32_t i = 0; i < GameStateHolder::currentWorkers(); ++i)
            ground->addWorker();
    }
    const auto shown = SaveText::fields(save->sections[3]);
    const auto characters = cast();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Flags are matched by position with cast(). A missing flag, or one other than "true",
        // hides the character.
        if (characters[i] != nullptr)
            characters[i]->setVisible(i < shown.size() && shown[i] == u"true");
    }
    // Ended by hand, so that an error in the save asked for meanwhile reaches the caller; the
    // destructor would only log it.
    loading.end();
}

void SaveData::startFirstRun() {
    // Stage 1 lies below SAVING_STAGE, which keeps saveGame from writing until the tutorial gets
    // there.
    FarmGame::tutorialStage = 1;
    if (hooks.firstRunQuests)
        hooks.firstRunQuests();
}

void SaveData::moveDamagedSave(const std::string& problem) {
    std::string aside(DAMAGED_PREFIX);
    aside += std::to_string(static_cast<std::int64_t>(std::floor(now())));
    std::cerr << "save: " << SAVE_FILE << " is damaged (" << problem << "), moved aside as "
              << aside << "\n";
    // Should the move fail, a copy keeps the player's farm for whoever can mend it; the save
    // file itself must go, or the farm would never open again.
    if (!Utils::renameFile(SAVE_FILE, aside)) {
        Utils::writeFile(aside, Utils::readFile(SAVE_FILE));
        Utils::deleteFile(SAVE_FILE);
    }
    startFirstRun();
    tellPlayer(DAMAGED_MESSAGE);
}

// Says nothing when there is no game to show the dialog or the message text is missing; callers
// get no sign of it.
void SaveData::tellPlayer(std::string_view message) {
    const text::Resources* resources = platform::services().resources;
    if (!FarmGame::exists() || resources == nullptr || !resources->contains(message))
        return;
    FarmGame::showYesNoDialog(nullptr, TextCodec::fromUtf8(resources->text(message)), false, true);
}

void SaveData::onSaveLanded(bool ok) {
    if (!ok)
        return;
    failedInARow_ = 0;
    toldOfFailures_ = false;
}

// Retries a failed write after 1, 2 and 4 seconds. The next failure tells the player once, and no
// further retry is started until a save lands and onSaveLanded clears the counters.
void SaveData::onWriteFailed() {
    if (retryPending_)
        return;  // one retry answers every failure before it
    if (failedInARow_ >= WRITE_RETRIES) {
        if (!toldOfFailures_) {
            toldOfFailures_ = true;
            tellPlayer(WRITES_FAILING_MESSAGE);
        }
        return;
    }
    const float delay = FIRST_RETRY_SECONDS * static_cast<float>(1 << failedInARow_);
    // Counted before the direct saveGame call below, so a failure reported from inside that call
    // still runs into the limit.
    ++failedInARow_;
    if (!FarmGame::exists()) {
        saveGame();
        return;
    }
    retryPending_ = true;
    FarmGame::juggler().delayedCall(
        [] {
            // Cleared before saving, or a failure of this very save would be taken for one that
            // already has a retry waiting.
            retryPending_ = false;
            saveGame();
        },
        delay);
}

// Moved-aside copies, settings and the forbidden area file stay.
void SaveData::resetGame() {
    for (std::string_view name : {SAVE_FILE, LOG_FILE}) {
        if (Utils::isFileExist(name))
            Utils::deleteFile(name);
    }
}

void SaveData::saveBoolean(bool value, std::string_view name) {
    Utils::writeFile(name, value ? u"true" : u"false");
}

bool SaveData::loadBoolean(std::string_view name) {
    if (!Utils::isFileExist(name))
        return true;
    // A file with any other content reads as false; only a missing one reads as true.
    return Utils::readFile(name) == u"true";
}

// Not to be run twice on one file: the second run would cipher the ciphered text.
void SaveData::cipherFile(std::string_view name) {
    Utils::writeFile(name, TextCodec::ascii(XORcipher::encode(Utils::readFile(name))));
}

void SaveData::decipherFile(std::string_view name) {
    Utils::writeFile(name, XORcipher::decode(TextCodec::toUtf8(Utils::readFile(name))));
}

SaveData::Hold SaveData::holdSaves() {
    ++holds_;
    return Hold(true);
}

SaveData::Hold& SaveData::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // The hold being replaced is given up first, or its count would never be taken back. The
        // self-check above keeps a hold from releasing itself.
        release();
        active_ = std::exchange(other.active_, false);
    }
    return *this;
}

void SaveData::Hold::end() {
    if (!active_)
        return;
    // Cleared first, so a second end() or the destructor cannot lower the count again, even if
    // saveGame throws.
    active_ = false;
    if (--holds_ == 0 && saveAsked_) {
        saveAsked_ = false;
        saveGame();
    }
}

SaveData::Hold::~Hold() {
    release();
}

void SaveData::Hold::release() noexcept {
    if (!active_)
        return;
    // A hold left by an error keeps the half-done farm off the disk.
    if (std::uncaught_exceptions() > 0) {
        active_ = false;
        // Only the last hold drops the request; while others live, it stays noted for them.
        if (--holds_ == 0)
            saveAsked_ = false;
        return;
    }
    // Nothing can pass an error on from here: the asked-for save is then lost, never the farm.
    try {
        end();
    } catch (const std::exception& e) {
        std::cerr << "save after a hold failed: " << e.what() << "\n";
    }
}

// No hold may be alive here: ending later, it would take the count below 0.
void SaveData::reset() {
    saveTimeStamp = 0;
    lastLogTime = 0;
    hooks = {};
    holds_ = 0;
    saveAsked_ = false;
    failedInARow_ = 0;
    retryPending_ = false;
    toldOfFailures_ = false;
}

}  // namespace farm
