// The list, download, news and site answers, and the queries they refuse.

#include <gtest/gtest.h>

#include <fstream>

#include "ClientUpload.h"
#include "TestServer.h"

namespace server::test {
namespace {

// Both device ids have the valid form, so a refusal in the tests below comes from what a row
// changes and not from the id it starts with.
const std::string DEVICE = "0123456789abcdef";
const std::string OTHER_DEVICE = "3fedcba987654321";
const std::string SAVE = "SGVsbG8sIGZhcm0hIFRoaXMgaXMgYSBzYXZlLg==";

std::string listOf(const std::string& device) {
    return "/game/save_list.php?device_id=" + device;
}
std::string downloadOf(const std::string& device, const std::string& saveId) {
    return "/game/save_download.php?device_id=" + device + "&save_id=" + saveId;
}

class Queries : public ::testing::Test {
  protected:
    // The backups go straight into the store, past the checks of an upload, which would refuse the
    // second for its "=" in the middle. They are an hour apart on the test clock, so their ids in
    // seconds are 1718000000 and 1718003600.
    void SetUp() override {
        server.store().store({DEVICE, SAVE, std::nullopt}, server.nowMs(), 0);
        server.store().store({DEVICE, SAVE + "AAAA", std::nullopt}, server.nowMs() + 3600000, 0);
    }
    // A missing answer is recorded as a failure but cannot end the test here, because ASSERT_TRUE
    // needs a function returning void. The empty answer has status 0, so the caller's status check
    // fails too.
    RawResponse get(const std::string& target) {
        auto answer = exchange(server.port(), getRequest(target));
        EXPECT_TRUE(answer) << target;
        return answer.value_or(RawResponse{});
    }
    TestServer server;
};

TEST_F(Queries, ListGivesEveryIdOldestFirstEachWithASemicolon) {
    const auto list = get(listOf(DEVICE));
    EXPECT_EQ(list.status, 200);
    EXPECT_EQ(list.body, "1718000000;1718003600;");
    EXPECT_EQ(list.header("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(list.header("cache-control"), "no-store");
    // A device without backups gets an empty list and not the ids of another device.
    EXPECT_EQ(get(listOf(OTHER_DEVICE)).body, "");
    EXPECT_EQ(get(downloadOf(DEVICE, "1718003600")).body, SAVE + "AAAA");
}

TEST_F(Queries, HostileQueriesAreRefusedInPlainText) {
    // 400 is for a query that breaks the rules: a malformed, repeated, missing or unknown
    // parameter. 404 is for a well-formed query that finds no save and for a path that is not
    // served. The path with X in place of the dot would match if the route were a pattern with its
    // dot unescaped.
    const struct {
        std::string target;
        int status;
    } rows[] = {
        {listOf(DEVICE + "0"), 400},
        {listOf("0123456789ABCDEF"), 400},
        {listOf("1%20OR%201%3D1"), 400},
        {listOf("..%2F..%2Fetc%2Fpasswd"), 400},
        {listOf(DEVICE) + "&device_id=" + OTHER_DEVICE, 400},
        {listOf(DEVICE) + "&extra=1", 400},
        {"/game/save_list.php", 400},
        {downloadOf(DEVICE, "1 OR 1=1"), 400},
        {downloadOf(DEVICE, "1%20OR%201%3D1"), 400},
        {downloadOf(DEVICE, "0"), 400},
        {downloadOf(DEVICE, "01718000000"), 400},
        {downloadOf(DEVICE, "17180000000"), 400},
        {downloadOf(DEVICE, "-1"), 400},
        {downloadOf(DEVICE, "1718000000") + "&save_id=1718003600", 400},
        {"/game/save_download.php?device_id=" + DEVICE, 400},
        // A save id of this device asked for under another device's id.
        {downloadOf(OTHER_DEVICE, "1718000000"), 404},
        {downloadOf(DEVICE, "1718000001"), 404},
        {"/game/../game/save_list.php?device_id=" + DEVICE, 404},
        {"/game/save_list.php/../../../etc/passwd", 404},
        {"/game/save_listXphp?device_id=" + DEVICE, 404},
        {"/etc/passwd", 404},
        {"/game/", 404},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.target);
        const auto answer = get(row.target);
        EXPECT_EQ(answer.status, row.status);
        EXPECT_EQ(answer.header("content-type"), "text/plain; charset=utf-8");
        EXPECT_EQ(answer.header("cache-control"), "no-store");
        // A refusal must not carry the stored save, above all when a device asks for the save of
        // another.
        EXPECT_EQ(answer.body.find(SAVE), std::string::npos);
        // Without a "<" the answer holds no HTML tag, neither from a stock error page nor echoed
        // from the query.
        EXPECT_EQ(answer.body.find('<'), std::string::npos) << answer.body;
    }
}

// The path and query are valid for GET, so the method alone is at fault.
TEST_F(Queries, WrongMethodsGet405) {
    for (const std::string method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        SCOPED_TRACE(method);
        // The three bytes of body match the Content-Length, so the request is complete and the
        // server has no reason to wait for more.
        const auto answer = exchange(server.port(), method + " " + listOf(DEVICE) +
                                                        " HTTP/1.1\r\nHost: x\r\n"
                                                        "Content-Length: 3\r\n\r\nabc");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 405);
        EXPECT_EQ(answer->header("allow"), "GET, HEAD");
        EXPECT_EQ(answer->header("content-type"), "text/plain; charset=utf-8");
    }
}

TEST_F(Queries, TheSiteRootIsPlainText) {
    const auto root = get("/");
    EXPECT_EQ(root.status, 200);
    EXPECT_EQ(root.header("content-type"), "text/plain; charset=utf-8");
    EXPECT_NE(root.body.find("Golzar"), std::string::npos);
}

TEST(News, TheFeedServesTheOperatorsLineAsWritten) {
    TempFolder folder;
    const auto file = folder.path() / "news.txt";
    // A fixed text of the game in glyph code, as glyphenc prints it.
    const std::string line = "!kÃºIµM oÊT¹¶";
    // The file must be written before the server is made, since the news is read in the
    // constructor. Its line end is not part of what the feed serves.
    std::ofstream(file) << line << "\n";
    TestServer server(TestServer::testConfig(), file.string());
    const auto feed = exchange(server.port(), getRequest("/game/update_feed.php"));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->status, 200);
    EXPECT_EQ(feed->body, line);
    EXPECT_EQ(feed->header("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(feed->header("cache-control"), "no-store");
}

// An empty file name means there is no news, which is a normal answer with an empty body and not
// an error.
TEST(News, NoNewsFileGivesAnEmptyLine) {
    TestServer server;
    const auto feed = exchange(server.port(), getRequest("/game/update_feed.php"));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->status, 200);
    EXPECT_EQ(feed->body, "");
}

}  // namespace
}  // namespace server::test
