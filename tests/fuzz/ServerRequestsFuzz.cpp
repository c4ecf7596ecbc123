// The web server fed any request: the input goes as raw bytes over loopback to a server
// running in this process (its multipart reader, its handlers and a SQLite store in a
// temporary folder), which must answer with an HTTP status line or drop the connection.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "FarmServer.h"
#include "GameGlyphTable.h"
#include "SqliteBackupStore.h"

namespace {

// One server for the process's life, stopped and its folder removed at exit.
struct RunningServer {
    RunningServer() {
        std::signal(SIGPIPE, SIG_IGN);
        char pattern[] = "/tmp/farm-server-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            __builtin_trap();
        folder = pattern;
        config.port = 0;
        config.threads = 2;
        config.readTimeoutS = 1;
        config.uploadDeadlineS = 2;
        config.logSalt = "fuzz";
        store = std::make_unique<server::SqliteBackupStore>(folder / "backups.sqlite", 2);
        news = std::make_unique<server::NewsLine>("", server::gameGlyphTable());
        farmServer = std::make_unique<server::FarmServer>(
            config, *store, *news, log, [] { return std::int64_t{1700000000000}; });
        port = farmServer->bind();
        listener = std::thread([this] { farmServer->listen(); });
    }
    ~RunningServer() {
        farmServer->stop();
        listener.join();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    std::filesystem::path folder;
    server::ServerConfig config;
    std::unique_ptr<server::SqliteBackupStore> store;
    std::unique_ptr<server::NewsLine> news;
    std::ostringstream logged;
    server::RequestLog log{logged, "fuzz"};
    std::unique_ptr<server::FarmServer> farmServer;
    int port = 0;
    std::thread listener;
};

std::string exchange(int port, const std::uint8_t* data, std::size_t size) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        __builtin_trap();
    // Each request from its own loopback address: closed connections wait a minute in
    // TIME_WAIT, and a million of them from one address would use up its ports.
    // The port is chosen at connect, against whole address pairs; parallel fuzzing processes
    // start at addresses apart.
    static std::uint32_t requests = static_cast<std::uint32_t>(getpid()) * 7919u;
    const int late = 1;
    setsockopt(s, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F010000u | (++requests % 0xFFFEu + 1));
    if (bind(s, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0)
        __builtin_trap();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        // The fuzzer's timeout alarm may cut a connect short: try again on a fresh socket.
        if (errno == EINTR) {
            close(s);
            return exchange(port, data, size);
        }
        std::perror("connect to the fuzzed server");
        __builtin_trap();
    }
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = send(s, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the server may refuse before reading everything
        sent += static_cast<std::size_t>(n);
    }
    shutdown(s, SHUT_WR);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) != 0;) {
        if (n > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(s);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RunningServer running;
    const std::string answer = exchange(running.port, data, size);
    if (!answer.empty() && answer.rfind("HTTP/1.1 ", 0) != 0)
        __builtin_trap();
    return 0;
}
