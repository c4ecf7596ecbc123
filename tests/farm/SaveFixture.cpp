/*
 * Builds save texts piece by piece, stores them ciphered in the game's storage and reads back what
 * the game wrote. A test normally composes a text with header and charactersText, hands it to
 * writeSave, enters the farm and then looks at storedSave. The rename hook counts finished writes
 * of the save file in saveWrites, which starts again from zero after each save the test itself
 * stores. Restarting drops the game and its state but keeps the storage, so one run can leave a
 * save for the next.
 */
#include "SaveFixture.h"

#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "farm/characters/Abbas.h"
#include "farm/characters/Bahador.h"
#include "farm/characters/Jafar.h"
#include "farm/characters/Ladan.h"
#include "farm/characters/Laleh.h"
#include "farm/characters/Sohrab.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm::test {

namespace {

std::u16string number(double value) {
    // The cast removes the decimals that to_string adds to a double; 64 bits are needed because a
    // time in milliseconds is beyond 32 bits.
    return TextCodec::ascii(std::to_string(static_cast<std::int64_t>(value)));
}

// The two messages as the build encodes them, for asset folders made before they existed.
void addMessage(text::Resources& resources, const std::string& name) {
    if (!resources.contains(name))
        resources.add(name, {'x'});
}

}  // namespace

SaveFixture::SaveFixture() {
    addMessage(services.resources, std::string(SaveData::DAMAGED_MESSAGE));
    addMessage(services.resources, std::string(SaveData::WRITES_FAILING_MESSAGE));
    services.files.setBeforeRename([this](const std::string& name) {
        if (name.ends_with(SaveData::SAVE_FILE))
            ++saveWrites;
    });
}

std::u16string SaveFixture::header(std::u16string_view version, double saveTime, double lastLog,
                                   std::u16string_view name, std::u16string_view gold,
                                   std::u16string_view workers) {
    // Gives 29 fields, the last one 19: four for version and times, eight of game state starting
    // with the name, sixteen flags and the stage. Gold is field 6 and the worker count field 10,
    // counted from 0.
    std::u16string text(version);
    text += u";3;" + number(saveTime) + u";" + number(lastLog) + u";";
    text.append(name).append(u";250;").append(gold).append(u";0;0;0;").append(workers);
    text += u";0;";
    for (int i = 0; i < 16; ++i)
        text += u"false;";
    return text + u"19;";
}

std::u16string SaveFixture::charactersText(const std::array<bool, 6>& on) {
    std::u16string text;
    for (bool b : on)
        text += b ? u"true;" : u"false;";
    return text;
}

std::array<bool, 6> SaveFixture::shownCharacters() {
    return {Abbas::instance->visible(), Bahador::instance->visible(), Jafar::instance->visible(),
            Ladan::instance->visible(), Laleh::instance->visible(),   Sohrab::instance->visible()};
}

void SaveFixture::writeSaveFile(const std::string& ciphered) {
    Utils::writeFile(SaveData::SAVE_FILE, TextCodec::ascii(ciphered));
    services.files.waitForWrites();
    services.files.deliverCompleted();
    // Cleared after the writes have been delivered, so that the test's own write is not counted as
    // one by the game.
    saveWrites = 0;
}

void SaveFixture::writeSave(std::u16string_view plain) {
    writeSaveFile(XORcipher::encode(plain));
}

std::u16string SaveFixture::storedSave() {
    services.files.waitForWrites();
    const auto plain =
        XORcipher::decodeStrict(TextCodec::toUtf8(Utils::readFile(SaveData::SAVE_FILE)));
    // A file that does not decode gives this marker, so a comparison fails with readable text
    // instead of on an empty optional.
    return plain.value_or(u"(not a ciphered save)");
}

void SaveFixture::restart() {
    // Saves still queued must land first, as the next run is to find them in the storage folder.
    settleWrites();
    game->removeFromParent();
    game.reset();
    stage.reset();
    resetGameState();
    services.files.setBeforeRename([this](const std::string& name) {
        if (name.ends_with(SaveData::SAVE_FILE))
            ++saveWrites;
    });
}

std::u16string SaveFixture::firstQuestSection() {
    enterFarm();
    const std::u16string quests = section(SaveData::getSaveString(), 2);
    restart();
    return quests;
}

std::u16string SaveFixture::section(std::u16string_view text, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start = text.find(u'#', start) + 1;
    return std::u16string(text.substr(start, text.find(u'#', start) - start));
}

void SaveFixture::settleWrites() {
    services.files.waitForWrites();
    services.files.deliverCompleted();
}

}  // namespace farm::test
