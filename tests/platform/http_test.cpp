/*
 * Checks the curl-based HTTP client against a real server on the loopback interface, and a
 * scripted fake that is driven through the same calls. A test queues a request with send() and
 * then calls poll() until the callback has stored or counted an answer, so the callbacks run on
 * the polling thread. The server handles requests on its own threads and keeps a copy of what it
 * saw under a mutex, which the test reads once the answer is in. Failed exchanges must come back
 * marked as failed, with an error text and no body.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sdl/CurlHttpClient.h"
#include "support/FakeHttpClient.h"

namespace {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

// A loopback server with one route per behaviour the client must handle.
class LoopbackServer {
  public:
    // Every route is registered before the listening thread starts, so no request can meet a
    // half-built table. The handlers run on the server's threads, which is why those that touch
    // members take mutex_.
    LoopbackServer() {
        server_.Get("/news", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.set_content("news of the day", "text/plain");
        });
        server_.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.set_content("1", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        // Answers of a given size, announced or streamed without a length.
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The capture group holds the digits of the path: /bytes/5 answers "bbbbb". The whole
            // body is set at once, so its length is announced in the headers.
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'),
                            "application/octet-stream");
        });
        server_.Get(R"(/stream/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            // A chunked answer carries no Content-Length, so the client can notice an oversized
            // one only by counting the bytes as they arrive.
            res.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t sent, httplib::DataSink& sink) {
                    // `sent` is the number of bytes already written, so the last chunk is whatever
                    // remains: a total of 70000 goes out as 65536 and then 4464 bytes.
                    const std::string chunk(std::min<std::size_t>(65536, total - sent), 's');
                    sink.write(chunk.data(), chunk.size());
                    // Without done() the library would keep asking for more data after the last
                    // byte, and the answer would never end.
                    if (sent + chunk.size() >= total)
                        sink.done();
                    return true;
                });
        });
        // /hops/N redirects N times before the news.
        server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // /hops/3 leads to /hops/2, /hops/1 and then /news, which makes three redirects. 0 and
            // 1 both redirect once.
            const int left = std::stoi(req.matches[1]);
            res.set_redirect(left <= 1 ? "/news" : "/hops/" + std::to_string(left - 1));
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response&) {
            // Holds the request open without an answer until the destructor sets release_. The
            // predicate guards against spurious wakeups and against a release that came before the
            // wait.
            std::unique_lock lock(mutex_);
            released_.wait(lock, [&] { return release_; });
        });
        // Binding happens here rather than on the new thread, so port_ is set before url() can be
        // called and nothing has to wait for it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The order matters: a handler still waiting in /silent has to be let go first, because the
    // listening thread finishes only after its handlers have, and join() would hang. The flag is
    // set under the mutex so that a handler about to sleep cannot miss the notification.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy, since a handler may overwrite last_ as soon as the lock is gone. Only /news
    // and /upload record their requests.
    httplib::Request last() {
        std::lock_guard lock(mutex_);
        return last_;
    }

  private:
    void remember(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        last_ = req;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    httplib::Request last_;
};

// A loopback port that nothing listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the kernel to pick a free one. The socket never listens and
    // is closed again, so a connection to that port is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The kernel's choice is not written back by bind(), so it has to be read from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Polls as the game loop would, once a frame, until the answer is in.
HttpResponse exchange(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> answer;
    const auto caller = std::this_thread::get_id();
    client.send(std::move(request), [&](const HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), caller) << "answers arrive on the game thread";
        answer = r;
    });
    // A client that loses a request fails the test after 20 seconds instead of hanging the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answer && std::chrono::steady_clock::now() < giveUp) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // ASSERT_TRUE would need a void function, so a missing answer is recorded here and a default
    // response is returned for the caller's own checks.
    EXPECT_TRUE(answer) << "no answer";
    EXPECT_EQ(client.pending(), 0);
    return answer.value_or(HttpResponse{});
}

// Each test gets a fresh server and client. The client is declared last and so destroyed first,
// while the server is still running.
class HttpTest : public ::testing::Test {
  protected:
    LoopbackServer server;
    platform::sdl::CurlHttpClient client;
};

TEST_F(HttpTest, GetDeliversTheAnswerTextAndSendsTheHeaders) {
    HttpRequest request;
    request.url = server.url("/news");
    request.headers = {{"X-Device", "3abc"}};
    const HttpResponse r = exchange(client, request);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "news of the day");
    // The handler records the request before it fills in the response, so once the answer has
    // arrived last() is sure to hold this request.
    EXPECT_EQ(server.last().get_header_value("X-Device"), "3abc");
}

TEST_F(HttpTest, PostSendsTheBodyBytesAndHeadersUnchanged) {
    // The explicit length keeps the bytes after the embedded NUL; built from the literal alone,
    // the string would end after "line\r\n", at 6 bytes instead of 13.
    const std::string body("line\r\n\0\xff--end", 13);
    HttpRequest request;
    request.method = "POST";
    request.url = server.url("/upload");
    request.body = body;
    request.headers = {{"Content-Type", "application/octet-stream"}, {"Cache-Control", "no-cache"}};
    const HttpResponse r = exchange(client, request);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "1");
    const auto seen = server.last();
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/octet-stream");
}

TEST_F(HttpTest, FailuresAreNeverEmptySuccesses) {
    struct Case {
        std::string what;
        std::string url;
        // Zero where no HTTP status was ever received.
        int status;
    };
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/news", 0},
        {"server error", server.url("/broken"), 500},
        {"server that never answers", server.url("/silent"), 0},
        {"address outside the web", "file:///etc/hostname", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.url = c.url;
        request.connectTimeoutMs = 2000;
        // This limit ends the silent case, long before exchange() would give up.
        request.totalTimeoutMs = 300;
        const HttpResponse r = exchange(client, request);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        // The 500 answer does carry the text "server trouble", which must not reach the caller as
        // a body.
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find(c.url), std::string::npos) << r.error;
    }
}

// Both callbacks throw. poll() must keep the exception inside, report it on stderr and still
// deliver the other answer.
TEST_F(HttpTest, AThrowingCallbackEndsOnlyItself) {
    int delivered = 0;
    for (int i = 0; i < 2; ++i) {
        HttpRequest request;
        request.url = server.url("/news");
        client.send(request, [&](const HttpResponse&) {
            // Counted before the throw, so the loop below can tell that the callback ran.
            ++delivered;
            throw std::runtime_error("handler failed");
        });
    }
    testing::internal::CaptureStderr();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (delivered < 2 && std::chrono::steady_clock::now() < giveUp) {
        EXPECT_NO_THROW(client.poll());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(delivered, 2);
    EXPECT_NE(reported.find("error: handler failed"), std::string::npos) << reported;
}

TEST_F(HttpTest, AnswersAndRedirectsHaveALimit) {
    using platform::sdl::CurlHttpClient;
    const std::size_t limit = CurlHttpClient::MAX_ANSWER_BYTES;
    const std::string over = std::to_string(limit + 1);
    struct Case {
        std::string path;
        bool ok;
        std::size_t bodySize;
        std::string error;
    };
    // The size limit is inclusive: exactly the limit passes and one byte more fails, whether the
    // length is announced or streamed. Redirects work the same way, with the maximum allowed and
    // one more refused. The 15 is the length of "news of the day", where a permitted chain ends.
    const Case cases[] = {
        {"/bytes/" + std::to_string(5 << 20), true, 5u << 20, ""},  // a restore fits
        {"/bytes/" + std::to_string(limit), true, limit, ""},
        {"/bytes/" + over, false, 0, "larger than 8 MiB"},
        {"/stream/" + over, false, 0, "larger than 8 MiB"},
        {"/hops/" + std::to_string(CurlHttpClient::MAX_REDIRECTS), true, 15, ""},
        {"/hops/" + std::to_string(CurlHttpClient::MAX_REDIRECTS + 1), false, 0, "redirect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request;
        request.url = server.url(c.path);
        const HttpResponse r = exchange(client, request);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.body.size(), c.bodySize);
        // exchange() received a copy, so request.url is still intact. After redirects the error
        // must name this first address, not just the hop that failed.
        if (!c.ok) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(request.url), std::string::npos) << r.error;
        }
    }
}

// Scripted answers for one URL are used up in the order they were added. A request without one
// stays pending across poll() until answer() or fail() supplies it.
TEST(FakeHttpTest, AnswersFollowTheScriptPerUrlAndRequestsWaitForOne) {
    test_support::FakeHttpClient http;
    std::vector<std::string> seen;
    const auto record = [&](const HttpResponse& r) {
        seen.push_back(r.ok ? r.body : "failed " + std::to_string(r.status) + ": " + r.error);
    };
    http.answer("u/list", "1718000000;");
    http.answer("u/list", "", 500);
    http.send({.url = "u/list"}, record);
    http.send({.url = "u/list"}, record);
    http.send({.method = "POST", .url = "u/upload", .body = "data"}, record);
    http.poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"1718000000;",
                                              "failed 500: u/list answered with status 500"}));
    EXPECT_EQ(http.pending(), 1);

    http.fail("u/upload", "network down");
    http.poll();
    EXPECT_EQ(seen.back(), "failed 0: network down");
    EXPECT_EQ(http.pending(), 0);
    // The log keeps requests in sending order even after they are answered. The size is asserted
    // because index 2 is read next.
    ASSERT_EQ(http.requests().size(), 3u);
    EXPECT_EQ(http.requests()[2].method, "POST");
    EXPECT_EQ(http.requests()[2].body, "data");
}

}  // namespace
