/*
 * Prepares a game whose web requests end at a scripted client, and hands the tests what a player
 * sees and taps. A test starts the game, lets it send a request, scripts the answer on
 * services.http and then calls deliver to bring that answer into the game. The box is read through
 * FarmGame's static dialog, the restore screen through the root's children, so both show the state
 * after the last frame.
 */
#include "OnlineFixture.h"

#include "farm/TextCodec.h"
#include "farm/XORcipher.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/SaveRestore.h"

namespace farm::test {

OnlineFixture::OnlineFixture() {
    // Asset folders made before the restart message existed.
    const std::string restart(OnlineMessages::RESTART_TO_SEE);
    // restartMessage reads this text from the resources, so an entry has to exist; a text that is
    // already there is kept.
    if (!services.resources.contains(restart))
        services.resources.add(restart, {'x'});
    SaveRestore::install();
}

std::u16string OnlineFixture::restartMessage() {
    return TextCodec::fromUtf8(
        services.resources.text(std::string(OnlineMessages::RESTART_TO_SEE)));
}

void OnlineFixture::startGame() {
    stage = scene::Stage::create(960, 640);
    game = FarmGame::create(stage->juggler(), 1.5);
    stage->addChild(game);
    frames();
}

std::u16string OnlineFixture::plainSave(std::u16string_view gold) {
    return header(u"2", NOW - HOUR, NOW - HOUR, u"Sara", gold) + u"#0;0;0;0;#Q1;#" +
           charactersText({});
}

std::string OnlineFixture::cipheredSave(std::u16string_view gold) {
    return XORcipher::encode(plainSave(gold));
}

void OnlineFixture::deliver() {
    // An answer can start a file write, so polling comes before settling, and the frame last to
    // show both.
    services.http.poll();
    settleWrites();
    frames();
}

std::u16string OnlineFixture::shownMessage() {
    const auto& box = FarmGame::yesNoDialog();
    // A box that was made but has no parent is not on screen.
    if (!box || box->parent() == nullptr)
        return u"(no box)";
    return box->message()->text();
}

void OnlineFixture::tapBox() {
    const auto& box = *FarmGame::yesNoDialog()->box();
    tap(stagePointIn(box, {box.width() / 2, box.height() - 20}));
}

std::shared_ptr<SaveRestoreScreen> OnlineFixture::restoreScreen() {
    if (game->numChildren() == 0)
        return nullptr;
    // With no children the index would be below zero, hence the check above; the cast gives
    // nullptr when another object is on top.
    return std::dynamic_pointer_cast<SaveRestoreScreen>(game->getChildAt(game->numChildren() - 1));
}

void OnlineFixture::tapOn(const scene::DisplayObject& object) {
    // The size is divided by the scale to reach the object's own coordinates: 100 wide at scale 2
    // gives x = 25.
    tap(stagePointIn(
        object, {object.width() / 2 / object.scaleX(), object.height() / 2 / object.scaleY()}));
}

std::vector<platform::HttpRequest> OnlineFixture::requestsTo(std::string_view url) const {
    std::vector<platform::HttpRequest> sent;
    for (const platform::HttpRequest& request : services.http.requests()) {
        if (request.url == url)
            sent.push_back(request);
    }
    return sent;
}

std::string OnlineFixture::listUrl() const {
    return std::string(BASE) + "game/save_list.php?device_id=" + FarmGame::deviceID;
}

std::string OnlineFixture::downloadUrl(std::string_view saveId) const {
    return std::string(BASE) + "game/save_download.php?device_id=" + FarmGame::deviceID +
           "&save_id=" + std::string(saveId);
}

}  // namespace farm::test
