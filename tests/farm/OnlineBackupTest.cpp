// The backup as the settings panel starts it: the wait notice, the upload request, and the
// message each kind of answer gives.

#include <gtest/gtest.h>

#include "OnlineAnswers.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/UploadPostHelper.h"

namespace farm {
namespace {

class OnlineBackupTest : public test::OnlineAnswers {
  protected:
    const std::string uploadUrl = std::string(BASE) + "game/save_upload.php";

    // Each test starts with a running game and a save file already in place; a test that needs no
    // save removes it.
    void SetUp() override {
        startGame();
        writeSaveFile(cipheredSave());
    }
};

TEST_F(OnlineBackupTest, TheWaitNoticeStaysUntilTheAnswerAndEachAnswerGivesItsMessage) {
    // Only a body of exactly "1" counts as done, so even one trailing blank means failure. The
    // status is judged before the body: "1" with status 500 is reported as no connection, not as
    // success.
    const Answer answers[] = {
        {"exactly 1", "1", 200, OnlineMessages::DONE},
        {"1 and a blank", "1 ", 200, OnlineMessages::FAILED},
        {"empty", "", 200, OnlineMessages::FAILED},
        {"an error page with 200", "<html><body>1</body></html>", 200, OnlineMessages::FAILED},
        {"status 500", "1", 500, OnlineMessages::NO_CONNECTION},
        {"no connection", "", 0, OnlineMessages::NO_CONNECTION},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        expectWaitThenMessage(OnlineHooks::uploadSave, uploadUrl, answer);
        // The message must be gone before the next round, which starts its own upload and expects
        // the wait notice.
        expectTapClosesMessage();
    }
}

TEST_F(OnlineBackupTest, TheRequestCarriesTheStoredSaveAndTheLogOnlyWithThePrize) {
    Utils::log(u"180;250;20;1;");
    // The expected log is read back from the file rather than written out here, so it matches
    // whatever log() stored around the text.
    const std::string log = TextCodec::toUtf8(Utils::readFile(SaveData::LOG_FILE));
    for (const bool prize : {false, true}) {
        SCOPED_TRACE(prize ? "prize bought" : "no prize");
        GameStateHolder::setPrizePurchased(prize);
        // Requests add up over both rounds, so each round checks for one more than before and
        // looks at the last.
        const std::size_t before = requestsTo(uploadUrl).size();
        OnlineHooks::uploadSave();
        ASSERT_EQ(requestsTo(uploadUrl).size(), before + 1);
        const platform::HttpRequest sent = requestsTo(uploadUrl).back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.url, uploadUrl);
        // Asked for after the request was sent, the boundary must still equal the one in its
        // header, so it cannot change between calls.
        const std::string boundary = UploadPostHelper::getBoundary();
        EXPECT_EQ(sent.headers, (std::vector<std::pair<std::string, std::string>>{
                                    {"Content-Type", "multipart/form-data; boundary=" + boundary},
                                    {"Cache-Control", "no-cache"}}));
        // The whole body is compared as one string, so the order of fields matters: the device
        // first, then the log.
        UploadPostHelper::Fields fields = {{"device_id", FarmGame::deviceID}};
        if (prize)
            fields.emplace_back("log_data", log);
        EXPECT_EQ(sent.body,
                  UploadPostHelper::getPostData("tolvemarsave.dat", cipheredSave(), fields));
        services.http.answer(uploadUrl, "1");
        deliver();
    }
}

TEST_F(OnlineBackupTest, WithThePrizeButNoLogTheBackupGoesWithoutIt) {
    GameStateHolder::setPrizePurchased(true);
    OnlineHooks::uploadSave();
    ASSERT_EQ(requestsTo(uploadUrl).size(), 1u);
    // No log was written in this test, so the field is left out entirely instead of being sent
    // empty.
    EXPECT_EQ(requestsTo(uploadUrl).back().body.find("log_data"), std::string::npos);
}

TEST_F(OnlineBackupTest, WithNoSaveFileTheFailureShowsAndATapClosesIt) {
    // Takes away the save that SetUp() wrote. The upload must then stop before any request, and
    // the failure shows without an answer being delivered.
    SaveData::resetGame();
    OnlineHooks::uploadSave();
    frames();
    EXPECT_TRUE(requestsTo(uploadUrl).empty());
    EXPECT_EQ(shownMessage(), OnlineMessages::FAILED);
    EXPECT_TRUE(FarmGame::yesNoDialog()->touchClose());
    tapBox();
    EXPECT_EQ(shownMessage(), u"(no box)");
}

}  // namespace
}  // namespace farm
