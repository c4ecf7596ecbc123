// Uploads as the game sends them, and every way a hostile or broken client can get one wrong.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ClientUpload.h"
#include "TestServer.h"

namespace server::test {
namespace {

const std::string DEVICE = "0123456789abcdef";
const std::string OTHER_DEVICE = "3fedcba987654321";
const std::string SAVE = "SGVsbG8sIGZhcm0hIFRoaXMgaXMgYSBzYXZlLg==";
// The seed is fixed, so header and body agree on the boundary; the row that needs a foreign one
// takes seed 8.
const std::string BOUNDARY = clientBoundary(7);
const std::string GAME_LOG = "[1718000000] 180;250;20;1;\n";

// With its defaults this is an upload the server accepts. A test changes one argument and keeps
// the rest valid, so a refusal can be laid to that argument.
std::string gameUpload(const std::string& device = DEVICE, const std::string& save = SAVE,
                       const std::optional<std::string>& log = std::nullopt) {
    return uploadRequest(BOUNDARY,
                         clientBody(BOUNDARY, backupFields(device, log), "tolvemarsave.dat", save));
}

TEST(ClientBody, IsLaidOutByteForByte) {
    // Two fields, the file and the closing field, with the client's seeded boundary.
    const std::string b = clientBoundary(7);
    ASSERT_EQ(b.size(), 32u);
    // The allowed letters end at y: a z in the boundary fails the check.
    EXPECT_EQ(b.find_first_not_of("abcdefghijklmnopqrstuvwxy"), std::string::npos);
    // The save is followed by two line ends. Multipart counts one as part of the next delimiter,
    // so the other belongs to the file's bytes and has to be taken off before the save is checked
    // and stored. The body ends in "--" with no line end after it.
    const std::string expected =
        "--" + b +
        "\r\nContent-Disposition: form-data; name=\"Filename\"\r\n\r\ntolvemarsave.dat\r\n" + "--" +
        b + "\r\nContent-Disposition: form-data; name=\"device_id\"\r\n\r\n" + DEVICE + "\r\n" +
        "--" + b +
        "\r\nContent-Disposition: form-data; name=\"uploaded_file\"; "
        "filename=\"tolvemarsave.dat\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
        SAVE + "\r\n\r\n" + "--" + b +
        "\r\nContent-Disposition: form-data; name=\"Upload\"\r\n\r\nSubmit Query\r\n" + "--" + b +
        "--";
    EXPECT_EQ(clientBody(b, backupFields(DEVICE), "tolvemarsave.dat", SAVE), expected);
}

TEST(Upload, TheGameBodyIsStoredAndComesBackWhole) {
    TestServer server;
    const auto answer = exchange(server.port(), gameUpload(DEVICE, SAVE, GAME_LOG));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "1");
    EXPECT_EQ(answer->header("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(answer->header("cache-control"), "no-store");

    const auto list =
        exchange(server.port(), getRequest("/game/save_list.php?device_id=" + DEVICE));
    ASSERT_TRUE(list);
    // The save id is the test clock in whole seconds: 1718000000000 ms gives 1718000000.
    EXPECT_EQ(list->body, "1718000000;");
    const auto save =
        exchange(server.port(),
                 getRequest("/game/save_download.php?device_id=" + DEVICE + "&save_id=1718000000"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->status, 200);
    EXPECT_EQ(save->body, SAVE);
    EXPECT_EQ(save->header("cache-control"), "no-store");
}

TEST(Upload, SavesAndLogsUpToTheirLimitsAreKeptExactly) {
    TestServer server;
    // Exactly 4 MiB, without "=" fill, with a log of exactly 256 KiB: arrives in many reads.
    std::string big;
    // Each step adds 35 letters and digits and a counting digit, 36 in all. Neighbouring blocks
    // therefore differ, and a block lost or swapped between two reads would show in the
    // comparison.
    for (int i = 0; big.size() < 4 * 1024 * 1024; ++i)
        big += "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo" + std::to_string(i % 10);
    // Two characters short of the limit, then "Zm" fills it to 4194304, a multiple of four, so the
    // text is valid Base64 without fill.
    big.resize(4 * 1024 * 1024 - 2);
    big += "Zm";
    const std::string log(256 * 1024, 'l');
    const auto answer = exchange(server.port(), gameUpload(DEVICE, big, log));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1");
    // Read from the store directly, so the comparison covers the upload alone and not the
    // download.
    const auto back = server.store().load(DEVICE, 1718000000);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), big.size());
    EXPECT_EQ(*back, big);
}

TEST(Upload, ABodyAfterExpectContinueIsTakenAsAnyOther) {
    // libcurl asks before sending a large body.
    TestServer server;
    const std::string request = gameUpload();
    const std::size_t headEnd = request.find("\r\n\r\n");
    RawConnection connection(server.port());
    // headEnd is where the blank line begins, so the new header goes in after the last one and the
    // head is closed again. The body is held back until the interim answer has come.
    connection.send(request.substr(0, headEnd) + "\r\nExpect: 100-continue\r\n\r\n");
    const auto goOn = connection.receive();
    ASSERT_TRUE(goOn);
    EXPECT_EQ(goOn->status, 100);
    // Skips the four bytes of the blank line, which have been sent already.
    connection.send(request.substr(headEnd + 4));
    const auto answer = connection.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1");
}

TEST(Upload, OneUploadPerDeviceEveryFiveSeconds) {
    TestServer server;
    EXPECT_EQ(exchange(server.port(), gameUpload())->body, "1");
    // One millisecond short of the five seconds. The refusal here must not start the wait afresh,
    // or the upload after one more millisecond would be refused too.
    server.advance(4999);
    const auto soon = exchange(server.port(), gameUpload());
    EXPECT_EQ(soon->status, 429);
    EXPECT_NE(soon->body, "1");
    EXPECT_EQ(soon->header("retry-after"), "5");
    // Another device is not held back by this one.
    EXPECT_EQ(exchange(server.port(), gameUpload(OTHER_DEVICE))->body, "1");
    server.advance(1);
    EXPECT_EQ(exchange(server.port(), gameUpload())->body, "1");
    // Two of the three tries were stored, under the ids 1718000000 and 1718000005.
    EXPECT_EQ(server.store().list(DEVICE).size(), 2u);
}

// A request built from the game's upload with one thing wrong.
struct Hostile {
    const char* what;
    // A function and not a finished text, so a body of several megabytes exists only while its row
    // is being sent.
    std::function<std::string()> request;
};

std::string withBody(const std::string& body) {
    return uploadRequest(BOUNDARY, body);
}

// For rows that spoil the file name or the fields. The fields default to good ones, so a row gives
// only the part it gets wrong.
std::string fileUpload(const std::string& fileName, const std::string& bytes,
                       const Fields& fields = backupFields(DEVICE)) {
    return withBody(clientBody(BOUNDARY, fields, fileName, bytes));
}

// Changes the first match only. The text must be there: if it is not, find gives npos and replace
// throws std::out_of_range, so a row that no longer fits the request fails instead of sending a
// good upload.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The table is made on the first call and kept, so the reference stays valid for the whole run.
const std::vector<Hostile>& hostileUploads() {
    // Values are chosen to break the named rule and as little else as possible. The save just over
    // 4 MiB has 4 characters too many, so its length is still a multiple of four and only its size
    // is wrong. The log with a zero byte passes its length, 3, because the text would otherwise
    // end at the zero.
    static const std::vector<Hostile> rows = {
        {"device id with 17 characters", [] { return gameUpload(DEVICE + "0"); }},
        {"device id with 15 characters", [] { return gameUpload(DEVICE.substr(1)); }},
        {"device id in upper case", [] { return gameUpload("0123456789ABCDEF"); }},
        {"device id starting with 4", [] { return gameUpload("4123456789abcdef"); }},
        {"device id as SQL", [] { return gameUpload("1 OR 1=1"); }},
        {"device id as a path", [] { return gameUpload("../../etc/passwd"); }},
        {"device id given twice",
         [] {
             // The second id is valid as well, so the repetition itself is the fault. Taking
             // either the first or the last silently would store a save for one of the two
             // devices.
             Fields f = backupFields(DEVICE);
             f.emplace_back("device_id", OTHER_DEVICE);
             return fileUpload("tolvemarsave.dat", SAVE, f);
         }},
        {"no device id",
         [] {
             return fileUpload("tolvemarsave.dat", SAVE, {{"Filename", "tolvemarsave.dat"}});
         }},
        {"file name as a path", [] { return fileUpload("../../tolvemarsave.dat", SAVE); }},
        {"Filename field as a path",
         [] {
             return fileUpload("tolvemarsave.dat", SAVE,
                               {{"Filename", "/etc/passwd"}, {"device_id", DEVICE}});
         }},
        {"save of 5 MiB", [] { return gameUpload(DEVICE, std::string(5 * 1024 * 1024, 'A')); }},
        {"save just over 4 MiB",
         [] { return gameUpload(DEVICE, std::string(4 * 1024 * 1024 + 4, 'A')); }},
        {"save not Base64", [] { return gameUpload(DEVICE, "this is <b>not</b> base64!"); }},
        {"save with a line break", [] { return gameUpload(DEVICE, "QUJDREVG\r\nR0hJSktM"); }},
        {"save with fill inside", [] { return gameUpload(DEVICE, "QUJD=REVGR0hJSktM"); }},
        {"empty save", [] { return gameUpload(DEVICE, ""); }},
        {"save too short to restore", [] { return gameUpload(DEVICE, "QUJDREVG"); }},
        {"log of 256 KiB and one byte",
         [] { return gameUpload(DEVICE, SAVE, std::string(256 * 1024 + 1, 'x')); }},
        {"log with a zero byte", [] { return gameUpload(DEVICE, SAVE, std::string("a\0b", 3)); }},
        {"log not UTF-8", [] { return gameUpload(DEVICE, SAVE, "\xff\xfe log"); }},
        {"second uploaded_file",
         [] {
             // The extra file goes in just before the closing field, and its save is valid too.
             // The form stays well-formed from end to end, and having two files is what must be
             // refused.
             const std::string one =
                 clientBody(BOUNDARY, backupFields(DEVICE), "tolvemarsave.dat", SAVE);
             const std::string part =
                 "--" + BOUNDARY +
                 "\r\nContent-Disposition: form-data; name=\"uploaded_file\"; "
                 "filename=\"tolvemarsave.dat\"\r\n\r\nQUJDREVGR0hJSktM\r\n\r\n";
             const auto at =
                 one.find("--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"Upload\"");
             return withBody(one.substr(0, at) + part + one.substr(at));
         }},
        {"unknown part",
         [] {
             Fields f = backupFields(DEVICE);
             f.emplace_back("path", "/tmp/x");
             return fileUpload("tolvemarsave.dat", SAVE, f);
         }},
        {"device id sent as a file",
         [] {
             // Only the added file name is wrong: the part keeps its name and its valid id, but
             // arrives as a file and not as a plain field.
             return withBody(
                 replaced(clientBody(BOUNDARY, backupFields(DEVICE), "tolvemarsave.dat", SAVE),
                          "name=\"device_id\"", "name=\"device_id\"; filename=\"x\""));
         }},
        {"closing field missing",
         [] {
             // Cuts the closing field out and puts a proper final delimiter in its place.
             // Multipart rules alone find nothing wrong here; the refusal rests on the field the
             // client puts last.
             const std::string body =
                 clientBody(BOUNDARY, backupFields(DEVICE), "tolvemarsave.dat", SAVE);
             return withBody(
                 body.substr(0, body.find("--" + BOUNDARY +
                                          "\r\nContent-Disposition: form-data; name=\"Upload\"")) +
                 "--" + BOUNDARY + "--");
         }},
        {"closing field with another text",
         [] {
             return withBody(
                 replaced(clientBody(BOUNDARY, backupFields(DEVICE), "tolvemarsave.dat", SAVE),
                          "Submit Query", "Submit Queries"));
         }},
        {"another boundary in the header",
         [] {
             // The header announces the boundary of seed 8 while the body is divided by that of
             // seed 7, so no delimiter in the body matches.
             return uploadRequest(clientBoundary(8), clientBody(BOUNDARY, backupFields(DEVICE),
                                                                "tolvemarsave.dat", SAVE));
         }},
        {"not multipart",
         [] {
             // The body is still the game's form; the header alone says otherwise.
             return replaced(gameUpload(), "multipart/form-data; boundary=" + BOUNDARY,
                             "application/x-www-form-urlencoded");
         }},
        {"multipart without a boundary",
         [] { return replaced(gameUpload(), "; boundary=" + BOUNDARY, ""); }},
        {"upload by GET", [] { return replaced(gameUpload(), "POST ", "GET "); }},
        {"upload by PUT", [] { return replaced(gameUpload(), "POST ", "PUT "); }},
        {"upload to a path trick",
         [] {
             return replaced(gameUpload(), "/game/save_upload.php",
                             "/game/../game/save_upload.php");
         }},
        {"upload to a look-alike path",
         [] { return replaced(gameUpload(), "/game/save_upload.php", "/game/save_uploadXphp"); }},
    };
    return rows;
}

TEST(Upload, HostileUploadsStoreNothingAndNeverAnswerOne) {
    // One server takes all the rows, so anything a row left behind would show in the checks after
    // the loop.
    TestServer server;
    for (const auto& row : hostileUploads()) {
        SCOPED_TRACE(row.what);
        const auto answer = exchange(server.port(), row.request());
        ASSERT_TRUE(answer);
        EXPECT_GE(answer->status, 400);
        // The body "1" is how the game's upload is told it succeeded, so a refusal must not look
        // like it.
        EXPECT_NE(answer->body, "1");
        EXPECT_EQ(answer->header("content-type"), "text/plain; charset=utf-8");
        EXPECT_EQ(answer->body.find('<'), std::string::npos) << answer->body;
    }
    EXPECT_TRUE(server.store().list(DEVICE).empty());
    // The other device is checked too, because the row with two device ids names it second.
    EXPECT_TRUE(server.store().list(OTHER_DEVICE).empty());
    // Nothing was held against the device either: its first real upload goes through.
    EXPECT_EQ(exchange(server.port(), gameUpload())->body, "1");
}

TEST(Upload, StatusesTellWhatWentWrong) {
    TestServer server;
    EXPECT_EQ(exchange(server.port(), gameUpload("1 OR 1=1"))->status, 400);
    // A save over the limit gets 413, apart from the 400 for a malformed field.
    EXPECT_EQ(
        exchange(server.port(), gameUpload(DEVICE, std::string(5 * 1024 * 1024, 'A')))->status,
        413);
    const auto get = exchange(server.port(), getRequest("/game/save_upload.php"));
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(get->header("allow"), "POST");
    // The headers are those of a real upload, but the body holds no delimiter at all.
    const auto post = exchange(server.port(), withBody("x"));
    EXPECT_EQ(post->status, 400);
}

TEST(Upload, AnOversizedBodyIsRefusedByThePayloadLimit) {
    auto config = TestServer::testConfig();
    // A save of 100 KiB is far below the limit for saves, so here only the lowered payload limit
    // can refuse it.
    config.maxPayloadBytes = 64 * 1024;
    TestServer server(config);
    const auto answer = exchange(server.port(), gameUpload(DEVICE, std::string(100 * 1024, 'A')));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    EXPECT_TRUE(server.store().list(DEVICE).empty());
}

TEST(Upload, ACutOffBodyStoresNothing) {
    TestServer server;
    const std::string request = gameUpload();
    const std::size_t bodyStart = request.find("\r\n\r\n") + 4;
    // Every cut from the last delimiter back into the file's end, and a few early ones. The
    // body's final "--" (two bytes) only closes a form whose parts are all complete.
    std::vector<std::size_t> cuts;
    // Starts at 3 because the last two bytes are the final "--": a cut of 3 is the first to take a
    // letter of the boundary, leaving the last delimiter incomplete.
    for (std::size_t c = 3; c <= 120; ++c)
        cuts.push_back(request.size() - c);
    // The first of these sends the whole head and none of the body.
    for (const std::size_t at : {bodyStart, bodyStart + 10, bodyStart + 200})
        cuts.push_back(at);
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(request.size()));
        RawConnection connection(server.port());
        connection.send(request.substr(0, cut));
        // Without this the server could not tell a cut body from a slow one and would wait for its
        // read timeout at each cut.
        connection.finishSending();
        const auto answer = connection.receive();
        // The server may answer with a refusal or just close the connection; both are accepted,
        // but not a "1".
        if (answer) {
            EXPECT_NE(answer->body, "1");
        }
        EXPECT_TRUE(server.store().list(DEVICE).empty());
    }
}

TEST(Upload, ABodyMissingOnlyItsFinalDashesKeepsTheWholeSave) {
    for (const std::size_t cut : {1, 2}) {
        // A new server for each cut. On a shared one, a save stored in the first round would hold
        // back the second by the five-second rule.
        TestServer server;
        const std::string request = gameUpload();
        RawConnection connection(server.port());
        connection.send(request.substr(0, request.size() - cut));
        connection.finishSending();
        // The answer itself does not matter, but waiting for it or for the close lets the server
        // finish before the store is read.
        connection.receive();
        // The server may keep the save or drop it. An empty list passes, and a stored save must be
        // the whole one.
        for (const auto id : server.store().list(DEVICE))
            EXPECT_EQ(server.store().load(DEVICE, id), SAVE);
    }
}

TEST(Upload, SlowBodiesAreDropped) {
    TestServer server;  // one-second read timeout, two-second upload deadline
    const std::string request = gameUpload();
    const std::size_t half = request.size() / 2;
    {
        SCOPED_TRACE("stalled past the read timeout");
        RawConnection stalled(server.port());
        stalled.send(request.substr(0, half));
        // A pause of 1500 ms is longer than the one-second read timeout. The rest of the body then
        // comes too late, and may meet a connection that is already closed.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stalled.send(request.substr(half));
        const auto answer = stalled.receive();
        if (answer) {
            EXPECT_NE(answer->body, "1");
        }
    }
    {
        SCOPED_TRACE("dripping under the read timeout, past the deadline");
        RawConnection dripping(server.port());
        // A twelfth of the request every 250 ms takes about three seconds. No pause comes near the
        // one-second read timeout, so only the two-second deadline for the whole upload can end
        // it.
        const std::size_t step = request.size() / 12;
        for (std::size_t at = 0; at < request.size(); at += step) {
            // The last piece may be shorter than a step; substr stops at the end of the text.
            dripping.send(request.substr(at, step));
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        const auto answer = dripping.receive();
        ASSERT_TRUE(answer);
        // Unlike the stalled upload, this one must get an answer, and it must be 408.
        EXPECT_EQ(answer->status, 408);
    }
    EXPECT_TRUE(server.store().list(DEVICE).empty());
}

// Stands for a database that is down.
class FailingStore : public BackupStore {
  public:
    StoreResult store(const Backup&, std::int64_t, std::int64_t) override { fail(); }
    std::vector<std::int64_t> list(std::string_view) override { fail(); }
    std::optional<std::string> load(std::string_view, std::int64_t) override { fail(); }

  private:
    // Marked as not returning, so the three methods above can end in it without a return value
    // although their types ask for one.
    [[noreturn]] static void fail() { throw std::runtime_error("database is down"); }
};

TEST(Upload, AFailingDatabaseAnswers500InPlainText) {
    // The store passed in replaces the SQLite one. The server starts normally and meets the
    // failure only when a request uses the store.
    TestServer server(TestServer::testConfig(), {}, std::make_unique<FailingStore>());
    for (const auto& request :
         {gameUpload(), getRequest("/game/save_list.php?device_id=" + DEVICE),
          getRequest("/game/save_download.php?device_id=" + DEVICE + "&save_id=1718000000")}) {
        const auto answer = exchange(server.port(), request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 500);
        // The client gets a fixed text without the cause; the exception's own message goes to the
        // log, checked after the loop.
        EXPECT_EQ(answer->body, "internal error\n");
        EXPECT_EQ(answer->header("content-type"), "text/plain; charset=utf-8");
    }
    EXPECT_NE(server.stopAndReadLog().find("refused=\"database is down\""), std::string::npos);
}

TEST(Upload, ACompressedBodyIsRefusedUnread) {
    TestServer server;
    RawConnection connection(server.port());
    const std::string request = gameUpload();
    const std::size_t headEnd = request.find("\r\n\r\n");
    // The header goes in before the blank line, and the rest of the request follows unchanged. The
    // body is in fact not compressed, so the header alone brings the refusal.
    connection.send(request.substr(0, headEnd) + "\r\nContent-Encoding: gzip" +
                    request.substr(headEnd));
    const auto answer = connection.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 415);
    // The body was left unread, so on a connection kept open its bytes would be taken for the
    // start of the next request.
    EXPECT_EQ(answer->header("connection"), "close");
    EXPECT_TRUE(server.store().list(DEVICE).empty());
}

TEST(Upload, AConnectionCarriesOnAfterARefusedUpload) {
    TestServer server;
    RawConnection connection(server.port());
    // The refused upload is sent complete. The server must read its body to the end before
    // answering the next request, or the leftover would be parsed as that request.
    connection.send(gameUpload("0123456789ABCDEF"));
    EXPECT_EQ(connection.receive()->status, 400);
    // A second refusal of another kind, by method and not by field, again with a full body behind
    // it.
    connection.send(
        replaced(gameUpload(), "POST /game/save_upload.php", "POST /game/save_list.php"));
    EXPECT_EQ(connection.receive()->status, 405);
    connection.send(gameUpload());
    const auto stored = connection.receive();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "1");
}

TEST(Upload, TheLogNeverHoldsTheDeviceIdOrTheSave) {
    TestServer server;
    exchange(server.port(), gameUpload(DEVICE, SAVE, GAME_LOG));
    exchange(server.port(), getRequest("/game/save_list.php?device_id=" + DEVICE));
    exchange(server.port(),
             getRequest("/game/save_download.php?device_id=" + DEVICE + "&save_id=1718000000"));
    // This id is malformed and has no place in the count of tags below: four requests give four
    // lines, and three of them name DEVICE.
    exchange(server.port(), gameUpload("1 OR 1=1"));
    const std::string log = server.stopAndReadLog();
    EXPECT_EQ(log.find(DEVICE), std::string::npos) << log;
    EXPECT_EQ(log.find(SAVE), std::string::npos) << log;
    // A piece from the middle of the game's log, which would be found even if the log were quoted
    // in part.
    EXPECT_EQ(log.find("180;250"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
    // One tag for the device in every line that named it.
    const RequestLog tags(std::cout, "test salt");
    EXPECT_EQ(tags.deviceTag(DEVICE).size(), 12u);
    std::size_t tagged = 0;
    // Counts the places where the tag occurs. Searching on from one past the last match moves
    // forward each time, so the loop ends.
    for (std::size_t at = log.find(tags.deviceTag(DEVICE)); at != std::string::npos;
         at = log.find(tags.deviceTag(DEVICE), at + 1))
        ++tagged;
    EXPECT_EQ(tagged, 3u);
    EXPECT_NE(log.find("refused=\"device_id is malformed\""), std::string::npos) << log;
    // Another salt gives the same device another tag, so logs kept under different salts cannot be
    // matched by tag.
    EXPECT_NE(RequestLog(std::cout, "another salt").deviceTag(DEVICE), tags.deviceTag(DEVICE));
}

}  // namespace
}  // namespace server::test
