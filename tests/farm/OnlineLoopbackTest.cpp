// The real client against the real server on loopback: a backup, a change to the farm, the
// list, the restore, and a new run that opens the backed-up farm.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "OnlineFixture.h"
#include "ServerProcess.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/SaveRestore.h"
#include "farm/network/WebServer.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/CurlHttpClient.h"

namespace farm {
namespace {

class OnlineLoopbackTest : public test::OnlineFixture {
  protected:
    OnlineLoopbackTest()
        : server_(FARM_SERVER_BINARY,
                  {"--database", (serverFolder_.path() / "backups.sqlite").string()},
                  (serverFolder_.path() / "server.log").string()) {
        platform::Services withCurl = platform::services();
        withCurl.http = &curl_;
        platform::installServices(withCurl);
        pointAtServer();
    }
    ~OnlineLoopbackTest() override {
        // The scripted client goes back in before the real one goes.
        platform::Services scripted = platform::services();
        scripted.http = &services.http;
        platform::installServices(scripted);
    }

    void pointAtServer() {
        WebServer::setAddress("http://127.0.0.1:" + std::to_string(server_.port()));
    }

    // Frames with the network's answers and the writes delivered, until `done` or 10 s.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            curl_.poll();
            settleWrites();
            frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    std::string saveFile() {
        settleWrites();
        return services.files.read("data/" + std::string(SaveData::SAVE_FILE)).value_or("");
    }

    // A new run in the same storage: everything static back to its start, the farm entered.
    void restart() {
        game->removeFromParent();
        game.reset();
        stage.reset();
        test::resetGameState();
        SaveRestore::install();
        pointAtServer();
        enterFarm();
    }

  private:
    platform::headless::TempFolder serverFolder_;
    server::ServerProcess server_;
    platform::sdl::CurlHttpClient curl_;
};

TEST_F(OnlineLoopbackTest, ABackupRestoredOverAChangedFarmOpensAtTheNextStart) {
    writeSave(plainSave(u"180"));
    enterFarm();
    ASSERT_EQ(GameStateHolder::currentGoldAmount(), 180);
    const std::string backedUp = saveFile();

    OnlineHooks::uploadSave();
    ASSERT_TRUE(runUntil([&] { return shownMessage() != OnlineMessages::WAIT; }));
    ASSERT_EQ(shownMessage(), OnlineMessages::DONE);
    tapBox();

    GameStateHolder::adddGold(500);
    ASSERT_NE(saveFile(), backedUp) << "the farm changed after its backup";

    OnlineHooks::restoreSave();
    ASSERT_TRUE(runUntil([&] { return restoreScreen() != nullptr; }))
        << TextCodec::toUtf8(shownMessage());
    auto screen = restoreScreen();
    ASSERT_EQ(screen->slots().size(), 1u);
    tapOn(*screen->slots()[0]);
    ASSERT_TRUE(runUntil([&] { return shownMessage() == restartMessage(); }));
    EXPECT_EQ(saveFile(), backedUp);

    GameStateHolder::adddGold(1);
    EXPECT_EQ(saveFile(), backedUp) << "the running farm saves over the restore";

    restart();
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), 180);
    GameStateHolder::adddGold(20);
    EXPECT_NE(saveFile(), backedUp) << "the new run saves again";
}

}  // namespace
}  // namespace farm
