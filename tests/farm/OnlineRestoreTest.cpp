// The restore as the settings panel starts it: the list's answers, the restore screen, and
// a download written only when it is a whole save.

#include <gtest/gtest.h>

#include "OnlineAnswers.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/SaveRestore.h"

namespace farm {
namespace {

constexpr std::string_view SAVE_ID = "1717990000";

class OnlineRestoreTest : public test::OnlineAnswers {
  protected:
    // The save file has to exist before a test starts the game or enters the farm; its 180 gold
    // tells it apart from the 999 of the downloads.
    void SetUp() override { writeSaveFile(cipheredSave(u"180")); }

    // The restore up to its screen, listing SAVE_ID.
    std::shared_ptr<SaveRestoreScreen> openScreen() {
        OnlineHooks::restoreSave();
        // Each id in the list ends with a semicolon, so this answer holds one backup.
        services.http.answer(listUrl(), std::string(SAVE_ID) + ";");
        deliver();
        return restoreScreen();
    }

    std::string storedFile(std::string_view name) {
        // Pending writes are finished first, or the read could return the state before them.
        // "(none)" keeps a missing file apart from an empty one.
        settleWrites();
        return services.files.read("data/" + std::string(name)).value_or("(none)");
    }
};

TEST_F(OnlineRestoreTest, ListAnswersWithoutBackupsOrWithoutAnswerGiveTheirMessages) {
    startGame();
    // Each row gives a label, the body, the status and the message expected; status 0 stands for
    // no answer at all. A list whose entries are all refused counts as having no backups.
    const Answer answers[] = {
        {"0", "0", 200, OnlineMessages::NO_BACKUPS},
        {"empty", "", 200, OnlineMessages::NO_BACKUPS},
        {"only refused entries", "abc;1 OR 1=1;../../x;", 200, OnlineMessages::NO_BACKUPS},
        {"status 500", "1718000000;", 500, OnlineMessages::NO_CONNECTION},
        {"no connection", "", 0, OnlineMessages::NO_CONNECTION},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        expectWaitThenMessage(OnlineHooks::restoreSave, listUrl(), answer);
        EXPECT_EQ(restoreScreen(), nullptr);
        // The message is closed so that the next row starts without a box.
        expectTapClosesMessage();
    }
}

TEST_F(OnlineRestoreTest, AListOpensTheScreenOnTopInPlaceOfTheWaitNoticeAndBackClosesIt) {
    startGame();
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The wait notice must be gone by the time the list is up, or it would cover the screen.
    EXPECT_EQ(shownMessage(), u"(no box)");
    EXPECT_EQ(screen->saveIds(), std::vector<std::string>{std::string(SAVE_ID)});
    tapOn(*screen->backButton());
    EXPECT_EQ(screen->parent(), nullptr);
}

TEST_F(OnlineRestoreTest, OnlyAWholeSaveReplacesTheSaveFile) {
    startGame();
    const std::string before = storedFile(SaveData::SAVE_FILE);
    // The gold differs from the stored 180, so a wrongly written download would change the file.
    const std::string whole = cipheredSave(u"999");
    // The status 500 row carries a whole save, so it is the status alone that must refuse it.
    const Answer refused[] = {
        {"ten characters", "QUJDREVGR0", 200, OnlineMessages::FAILED},
        {"an error page with 200",
         "<html><head><title>Error</title></head><body>Not found</body></html>", 200,
         OnlineMessages::FAILED},
        {"cut off", whole.substr(0, whole.size() / 2), 200, OnlineMessages::FAILED},
        {"Base64 of no save", XORcipher::encode(u"2;3;1;2;#a#b#c"), 200, OnlineMessages::FAILED},
        {"status 500", whole, 500, OnlineMessages::NO_CONNECTION},
        {"no connection", "", 0, OnlineMessages::NO_CONNECTION},
    };
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // One screen serves all rows: a refused download must leave its slot ready for another tap.
    for (const Answer& answer : refused) {
        SCOPED_TRACE(answer.what);
        tapOn(*screen->slots().at(0));
        // The tap must have sent its request before an answer is scripted for it.
        ASSERT_FALSE(requestsTo(downloadUrl(SAVE_ID)).empty());
        respond(downloadUrl(SAVE_ID), answer);
        deliver();
        EXPECT_EQ(shownMessage(), answer.message);
        EXPECT_EQ(storedFile(SaveData::SAVE_FILE), before);
        // A refusal must come before the old save is set aside, so no previous save may exist yet.
        EXPECT_FALSE(Utils::isFileExist(SaveRestore::PREVIOUS_SAVE));
        tapBox();
    }

    tapOn(*screen->slots().at(0));
    services.http.answer(downloadUrl(SAVE_ID), whole);
    // A success gets a second round, which leaves room for what the first round's finished writes
    // set off.
    deliver();
    deliver();
    EXPECT_EQ(shownMessage(), OnlineMessages::DONE);
    EXPECT_EQ(storedFile(SaveData::SAVE_FILE), whole) << "written as it came";
    EXPECT_EQ(storedFile(SaveRestore::PREVIOUS_SAVE), before);
    EXPECT_EQ(screen->parent(), game) << "the screen stays open";
    EXPECT_FALSE(SaveData::savesHeld()) << "the farm was not entered: it loads the restore";
}

TEST_F(OnlineRestoreTest, AnAnswerAfterTheScreenClosedIsStillWrittenAndTold) {
    startGame();
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapOn(*screen->slots().at(0));
    // The back tap falls between the request and its answer. The local pointer keeps the screen
    // object alive for the parent check, though it is off the stage.
    tapOn(*screen->backButton());
    ASSERT_EQ(screen->parent(), nullptr);
    const std::string whole = cipheredSave(u"999");
    services.http.answer(downloadUrl(SAVE_ID), whole);
    deliver();
    deliver();
    EXPECT_EQ(storedFile(SaveData::SAVE_FILE), whole);
    EXPECT_EQ(shownMessage(), OnlineMessages::DONE);
}

TEST_F(OnlineRestoreTest, ARestoreWhileTheFarmRunsIsNotOverwrittenByItsNextSaves) {
    enterFarm();
    ASSERT_EQ(GameStateHolder::currentGoldAmount(), 180);
    // Read after the farm is entered, so this is the file the restore finds and must keep as the
    // previous save.
    const std::string own = storedFile(SaveData::SAVE_FILE);
    auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapOn(*screen->slots().at(0));
    const std::string whole = cipheredSave(u"999");
    services.http.answer(downloadUrl(SAVE_ID), whole);
    deliver();
    deliver();
    EXPECT_EQ(shownMessage(), restartMessage());
    EXPECT_TRUE(SaveData::savesHeld());

    // The running farm now has 230 gold, but with saves held neither change may reach the file,
    // which keeps the download's 999.
    GameStateHolder::adddGold(50);
    GameStateHolder::addXP(10);
    EXPECT_EQ(storedFile(SaveData::SAVE_FILE), whole);
    EXPECT_EQ(storedFile(SaveRestore::PREVIOUS_SAVE), own);
}

}  // namespace
}  // namespace farm
