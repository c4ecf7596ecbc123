// The backup as the settings panel starts it: the wait notice, the upload request, and the
// message each kind of answer gives.

#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/OnlineMessages.h"
#include "farm/network/UploadPostHelper.h"

namespace farm {
namespace {

class OnlineBackupTest : public test::OnlineFixture {
  protected:
    const std::string uploadUrl = std::string(BASE) + "game/save_upload.php";

    void SetUp() override {
        startGame();
        writeSaveFile(cipheredSave());
    }
};

TEST_F(OnlineBackupTest, TheWaitNoticeStaysUntilTheAnswerAndEachAnswerGivesItsMessage) {
    struct Case {
        const char* what;
        std::string body;
        int status;  // 0: no connection at all
        std::u16string_view message;
    };
    const Case cases[] = {
        {"exactly 1", "1", 200, OnlineMessages::DONE},
        {"1 and a blank", "1 ", 200, OnlineMessages::FAILED},
        {"empty", "", 200, OnlineMessages::FAILED},
        {"an error page with 200", "<html><body>1</body></html>", 200, OnlineMessages::FAILED},
        {"status 500", "1", 500, OnlineMessages::NO_CONNECTION},
        {"no connection", "", 0, OnlineMessages::NO_CONNECTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineHooks::uploadSave();
        frames();
        ASSERT_EQ(shownMessage(), OnlineMessages::WAIT);
        EXPECT_EQ(FarmGame::yesNoDialog()->message()->fontSize(), OnlineMessages::WAIT_FONT_SIZE);
        EXPECT_FALSE(FarmGame::yesNoDialog()->yesButton()->visible());
        tapBox();
        deliver();
        EXPECT_EQ(shownMessage(), OnlineMessages::WAIT) << "a tap cannot close the wait notice";

        if (c.status == 0)
            services.http.fail(uploadUrl, "could not connect");
        else
            services.http.answer(uploadUrl, c.body, c.status);
        deliver();
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(FarmGame::yesNoDialog()->message()->fontSize(),
                  OnlineMessages::MESSAGE_FONT_SIZE);
        EXPECT_FALSE(FarmGame::yesNoDialog()->noButton()->visible());
        tapBox();
        EXPECT_EQ(shownMessage(), u"(no box)") << "a tap closes the message";
    }
}

TEST_F(OnlineBackupTest, TheRequestCarriesTheStoredSaveAndTheLogOnlyWithThePrize) {
    Utils::log(u"180;250;20;1;");
    const std::string log = TextCodec::toUtf8(Utils::readFile(SaveData::LOG_FILE));
    for (const bool prize : {false, true}) {
        SCOPED_TRACE(prize ? "prize bought" : "no prize");
        GameStateHolder::setPrizePurchased(prize);
        const std::size_t before = requestsTo(uploadUrl).size();
        OnlineHooks::uploadSave();
        ASSERT_EQ(requestsTo(uploadUrl).size(), before + 1);
        const platform::HttpRequest sent = requestsTo(uploadUrl).back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.url, uploadUrl);
        const std::string boundary = UploadPostHelper::getBoundary();
        EXPECT_EQ(sent.headers, (std::vector<std::pair<std::string, std::string>>{
                                    {"Content-Type", "multipart/form-data; boundary=" + boundary},
                                    {"Cache-Control", "no-cache"}}));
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
    EXPECT_EQ(requestsTo(uploadUrl).back().body.find("log_data"), std::string::npos);
}

TEST_F(OnlineBackupTest, WithNoSaveFileTheFailureShowsAndATapClosesIt) {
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
