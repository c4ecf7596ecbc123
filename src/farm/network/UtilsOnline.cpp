// Utils' calls to the game's web server: the news line, the backup with its answers, and
// the list and download of backups.

#include <string>

#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/SaveList.h"
#include "farm/network/UploadPostHelper.h"
#include "farm/network/WebServer.h"

namespace farm {

namespace {

constexpr std::string_view UPLOAD_PATH = "game/save_upload.php";
constexpr std::string_view LIST_PATH = "game/save_list.php?device_id=";
constexpr std::string_view DOWNLOAD_PATH = "game/save_download.php?device_id=";
constexpr std::string_view UPLOADED = "1";

}  // namespace

// With no failure callback, a failed request leaves `done` uncalled.
void Utils::getfeed(std::function<void(const std::u16string& news)> done) {
    WebServer::get(
        OnlineHooks::FEED_PATH,
        [done = std::move(done)](const std::string& answer) {
            if (done)
                done(TextCodec::fromUtf8(answer));
        },
        nullptr);
}

void Utils::uploadSave() {
    OnlineMessages::showWait();
    // A first run or a reset leaves nothing to back up.
    if (!isFileExist(SaveData::SAVE_FILE)) {
        OnlineMessages::show(OnlineMessages::FAILED);
        // Nothing has been sent at this point, so neither onLoad nor onError will follow.
        return;
    }
    UploadPostHelper::Fields fields = {{"device_id", FarmGame::deviceID}};
    // The log goes along only when a prize was purchased and the log file exists; otherwise the
    // field is left out altogether.
    if (GameStateHolder::prizePurchased() && isFileExist(SaveData::LOG_FILE))
        fields.emplace_back("log_data", TextCodec::toUtf8(readFile(SaveData::LOG_FILE)));
    // The body is finished before the headers are built; getBoundary() below then returns the text
    // already used inside it.
    std::string body = UploadPostHelper::getPostData(
        SaveData::SAVE_FILE, TextCodec::toUtf8(readFile(SaveData::SAVE_FILE)), fields);
    WebServer::post(
        UPLOAD_PATH,
        {{"Content-Type", "multipart/form-data; boundary=" + UploadPostHelper::getBoundary()},
         {"Cache-Control", "no-cache"}},
        std::move(body), &Utils::onLoad, &Utils::onError);
}

void Utils::onLoad(const std::string& answer) {
    // The whole answer must be exactly "1". Any other text, even "1" with a line break after it,
    // shows the failure message although the request itself succeeded.
    OnlineMessages::show(answer == UPLOADED ? OnlineMessages::DONE : OnlineMessages::FAILED);
}

// Reached when the request failed, which includes an error status from a server that did answer.
void Utils::onError() {
    OnlineMessages::show(OnlineMessages::NO_CONNECTION);
}

void Utils::getSaveList(std::function<void(const std::string& answer)> done,
                        std::function<void()> failed) {
    // The joined address is a temporary, which is enough because WebServer::get copies it into the
    // request before it returns.
    WebServer::get(std::string(LIST_PATH) + FarmGame::deviceID, std::move(done), std::move(failed));
}

void Utils::getSave(std::string_view saveId, std::function<void(const std::string& answer)> done,
                    std::function<void()> failed) {
    // A bad id throws before any request is made, so neither callback runs and the caller has to
    // deal with the exception.
    if (!SaveList::isSaveId(saveId))
        throw GameError("not a save id: " + std::string(saveId));
    WebServer::get(
        std::string(DOWNLOAD_PATH) + FarmGame::deviceID + "&save_id=" + std::string(saveId),
        std::move(done), std::move(failed));
}

}  // namespace farm
