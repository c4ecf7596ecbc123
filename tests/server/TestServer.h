#pragma once
// The real server on 127.0.0.1 with a free port, its own SQLite file in a temporary folder,
// a test clock and a captured request log.

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "FarmServer.h"
#include "ServerConfig.h"

namespace server::test {

// A folder removed with everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class TestServer {
  public:
    static constexpr std::int64_t START_MS = 1718000000000;

    // Port 0, four threads, one-second read timeout, two-second upload deadline; the rest as
    // an operator gets it.
    static ServerConfig testConfig();

    // Without a store of its own it keeps backups in SQLite.
    explicit TestServer(ServerConfig config = testConfig(), std::string newsFile = {},
                        std::unique_ptr<BackupStore> store = nullptr);
    ~TestServer();

    int port() const { return port_; }
    BackupStore& store() { return *store_; }
    void advance(std::int64_t ms) { nowMs_ += ms; }
    std::int64_t nowMs() const { return nowMs_; }
    // Stops the server so that every request's line is written, and returns the log.
    std::string stopAndReadLog();

  private:
    void stop();

    TempFolder folder_;
    ServerConfig config_;
    std::atomic<std::int64_t> nowMs_ = START_MS;
    std::unique_ptr<BackupStore> store_;
    std::unique_ptr<NewsLine> news_;
    std::ostringstream logText_;
    std::unique_ptr<RequestLog> log_;
    std::unique_ptr<FarmServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace server::test
