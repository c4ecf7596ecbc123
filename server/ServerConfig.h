#pragma once
// What the operator sets: from flags first, then FARM_SERVER_* environment variables, then
// the defaults below.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BackupStore.h"

namespace server {

struct ServerConfig {
    std::string address = "127.0.0.1";
    int port = 8417;
    Engine engine = Engine::Sqlite;
    // A file for SQLite; a libpq connection string for PostgreSQL, where the empty text
    // means libpq's own defaults (the PG* environment variables).
    std::string database = "farm-backups.sqlite";
    std::string newsFile;                 // none: the news line is empty
    std::size_t threads = 0;              // 0: max(8, cores - 1)
    std::size_t databaseConnections = 0;  // 0: one per thread
    std::size_t keepAliveMax = 100;
    int keepAliveTimeoutS = 5;
    int readTimeoutS = 10;      // a body that stalls this long is dropped
    int uploadDeadlineS = 120;  // and one still arriving after this long
    std::size_t maxPayloadBytes = 4 * 1024 * 1024 + 256 * 1024 + 16 * 1024;
    std::size_t maxSaveBytes = 4 * 1024 * 1024;
    std::size_t maxLogBytes = 256 * 1024;
    std::int64_t uploadIntervalMs = 5000;  // per device
    std::string logSalt;                   // none: a random one per start
    bool help = false;

    // Throws std::invalid_argument naming the flag or variable and what is wrong with it.
    static ServerConfig parse(const std::vector<std::string>& args,
                              const std::function<std::optional<std::string>(const char*)>& env);

    std::size_t threadCount() const;
    std::size_t connectionCount() const;
};

extern const char* const SERVER_USAGE;

}  // namespace server
