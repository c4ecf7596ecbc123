// The farm-server program itself: flags, the news file, SIGHUP and SIGTERM.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ClientUpload.h"
#include "ServerProcess.h"
#include "TestServer.h"

namespace server::test {
namespace {

TEST(Program, ServesReadsItsNewsAgainOnHangUpAndStopsCleanly) {
    TempFolder folder;
    const auto news = folder.path() / "news.txt";
    std::ofstream(news) << "!kÃºIµM oÊT¹¶\n";
    ServerProcess program(FARM_SERVER_BINARY,
                          {"--database", (folder.path() / "b.sqlite").string(), "--news-file",
                           news.string(), "--threads", "2"},
                          (folder.path() / "server.log").string());
    EXPECT_EQ(exchange(program.port(), getRequest("/game/update_feed.php"))->body, "!kÃºIµM oÊT¹¶");

    // The new text differs from the first, so the poll below can tell the reloaded line from the
    // old one.
    std::ofstream(news) << "S–Iw 23\n";
    program.hangUp();
    std::string line;
    // A signal is handled at some later moment, so the feed is asked up to 100 times, 20 ms apart.
    // That allows about two seconds before the check after the loop fails, and a quick reload ends
    // the wait early.
    for (int i = 0; i < 100 && line != "S–Iw 23"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        line = exchange(program.port(), getRequest("/game/update_feed.php"))->body;
    }
    EXPECT_EQ(line, "S–Iw 23");
    EXPECT_EQ(program.terminate(), 0);
}

TEST(Program, RefusesToStartWithABadNewsFileOrFlag) {
    TempFolder folder;
    const auto news = folder.path() / "news.txt";
    std::ofstream(news) << "\xD8\xA8\xD8\xA7\n";  // Unicode Persian, not glyph code
    const auto log = (folder.path() / "server.log").string();
    // One start for each kind of fault. The folder "missing" is not created, and SQLite makes a
    // database file but not the folder around it.
    const std::vector<std::vector<std::string>> starts = {
        {"--news-file", news.string()},
        {"--engine", "mysql"},
        {"--database", (folder.path() / "missing" / "b.sqlite").string()},
    };
    for (const auto& args : starts) {
        SCOPED_TRACE(args[0]);
        // A refused start has to come out of the constructor as an exception. The three starts
        // share one log, and the checks below look for a message from each, so they hold only if a
        // start adds to the log and does not replace it.
        EXPECT_THROW(ServerProcess(FARM_SERVER_BINARY, args, log), std::runtime_error);
    }
    std::ifstream in(log);
    // The braces matter: with round brackets this would declare a function and read nothing.
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(said.find("U+0628 at character 1"), std::string::npos) << said;
    EXPECT_NE(said.find("expected sqlite or postgres"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot open"), std::string::npos) << said;
}

}  // namespace
}  // namespace server::test
