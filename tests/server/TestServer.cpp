/*
 * Runs a whole server inside the test process and takes it down again. The constructor makes the
 * store, news line and log before the server that is handed them, binds to learn the port, and
 * only then listens on a thread of its own. Stopping joins that thread before the log is read, and
 * a second stop does nothing.
 */
#include "TestServer.h"

#include <stdexcept>

#include "GameGlyphTable.h"

namespace server::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "farm-server-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so the pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ServerConfig TestServer::testConfig() {
    ServerConfig config;
    config.port = 0;
    config.threads = 4;
    config.readTimeoutS = 1;
    config.uploadDeadlineS = 2;
    return config;
}

TestServer::TestServer(ServerConfig config, std::string newsFile,
                       std::unique_ptr<BackupStore> store)
    : config_(std::move(config)), store_(std::move(store)) {
    if (!store_)
        store_ = openBackupStore(Engine::Sqlite, (folder_.path() / "backups.sqlite").string(), 4);
    news_ = std::make_unique<NewsLine>(newsFile, gameGlyphTable());
    log_ = std::make_unique<RequestLog>(logText_, "test salt");
    server_ = std::make_unique<FarmServer>(config_, *store_, *news_, *log_,
                                           [this] { return nowMs_.load(); });
    // With port 0 the system picks a free one, and tests can connect as soon as the constructor
    // returns.
    port_ = server_->bind();
    thread_ = std::thread([this] { server_->listen(); });
}

TestServer::~TestServer() {
    stop();
}

void TestServer::stop() {
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string TestServer::stopAndReadLog() {
    stop();
    return logText_.str();
}

}  // namespace server::test
