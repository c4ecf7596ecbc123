/*
 * Runs the restore of a backup: wait notice, list request, choice screen, download, check, then
 * the write over the local save. Each network step continues in a callback, and failures end in a
 * message that replaces the notice. The stored save is left alone until an answer has proved
 * whole.
 */
#include "farm/network/SaveRestore.h"

#include "farm/FarmGame.h"
#include "farm/SaveData.h"
#include "farm/SaveText.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "farm/hud/SaveRestoreScreen.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/SaveList.h"

namespace farm {

bool SaveRestore::previousKept_ = false;

void SaveRestore::install() {
    OnlineHooks::uploadSave = &Utils::uploadSave;
    OnlineHooks::restoreSave = &SaveRestore::start;
}

void SaveRestore::start() {
    OnlineMessages::showWait();
    Utils::getSaveList(&SaveRestore::onList,
                       [] { OnlineMessages::show(OnlineMessages::NO_CONNECTION); });
}

void SaveRestore::onList(const std::string& answer) {
    if (!FarmGame::exists())
        return;
    // Parsing here tests for at least one usable id, so a long answer of rejected pieces also
    // counts as no backups.
    if (answer.size() <= SaveList::MAX_EMPTY_ANSWER || SaveList::parse(answer).empty()) {
        OnlineMessages::show(OnlineMessages::NO_BACKUPS);
        return;
    }
    auto screen = SaveRestoreScreen::create();
    screen->update(answer);
    FarmGame::instance().addChild(screen);
    FarmGame::exitYesNoDialog();
}

void SaveRestore::download(const std::string& saveId) {
    Utils::getSave(saveId, &SaveRestore::onSave,
                   [] { OnlineMessages::show(OnlineMessages::NO_CONNECTION); });
}

// The answer must both decode and parse as a save. The decoded text is then dropped, as onSave
// stores the answer in its encoded form.
bool SaveRestore::isWholeSave(std::string_view answer) {
    const auto plain = XORcipher::decodeStrict(answer);
    std::string problem;
    return plain && SaveText::parse(*plain, problem).has_value();
}

void SaveRestore::onSave(const std::string& answer) {
    // An error page or a cut-off answer would destroy the farm.
    if (!isWholeSave(answer)) {
        OnlineMessages::show(OnlineMessages::FAILED);
        return;
    }
    // Must come before the write below, which replaces the very file being copied.
    keepPreviousSave();
    const bool farmRuns = FarmGame::ground() != nullptr;
    // A running farm that saved again would overwrite the restored file.
    if (farmRuns)
        FarmGame::stopSavingForThisRun();
    // Base64 is ASCII: the text goes to storage byte for byte as it came.
    Utils::writeFile(SaveData::SAVE_FILE, TextCodec::ascii(answer), [farmRuns](bool ok) {
        if (!ok)
            OnlineMessages::show(OnlineMessages::FAILED);
        else if (farmRuns)
            OnlineMessages::showEmbedded(OnlineMessages::RESTART_TO_SEE);
        else
            OnlineMessages::show(OnlineMessages::DONE);
    });
}

void SaveRestore::keepPreviousSave() {
    // Later restores of the run would only replace a backup just downloaded.
    if (previousKept_)
        return;
    // Set even when there is no save to copy, so the first restore of the run alone decides what
    // is kept.
    previousKept_ = true;
    if (Utils::isFileExist(SaveData::SAVE_FILE))
        Utils::writeFile(PREVIOUS_SAVE, Utils::readFile(SaveData::SAVE_FILE));
}

void SaveRestore::reset() {
    previousKept_ = false;
}

}  // namespace farm
