// farm-server: the game's backup and news server.

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "FarmServer.h"
#include "GameGlyphTable.h"

namespace {

std::int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int run(int argc, char** argv) {
    const auto config = server::ServerConfig::parse(
        {argv + 1, argv + argc}, [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
        });
    if (config.help) {
        std::cout << server::SERVER_USAGE;
        return 0;
    }

    // Signals are taken by one thread that waits for them; every other thread, the
    // library's included, is started with them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    server::NewsLine news(config.newsFile, server::gameGlyphTable());
    const auto store =
        server::openBackupStore(config.engine, config.database, config.connectionCount());
    server::RequestLog log(std::cout, config.logSalt);
    server::FarmServer farmServer(config, *store, news, log, wallClockMs);
    const int port = farmServer.bind();
    std::cerr << "farm-server: listening on " << config.address << ":" << port << " ("
              << (config.engine == server::Engine::Sqlite ? "sqlite" : "postgres") << ", "
              << config.threadCount() << " threads)" << std::endl;

    std::thread waiter([&] {
        for (;;) {
            int received = 0;
            sigwait(&signals, &received);
            if (received != SIGHUP)
                break;
            const auto fault = news.reload();
            std::cerr << "farm-server: " << (fault.empty() ? "news line read again" : fault)
                      << std::endl;
        }
        farmServer.stop();
    });
    farmServer.listen();
    // The listener also ends when its socket fails; wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "farm-server: " << e.what() << std::endl;
        return 1;
    }
}
