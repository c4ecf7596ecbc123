#pragma once
// Backups in one SQLite file: write-ahead log, every commit synced to disk, writers taking
// the lock before they read the device's newest id.

#include <filesystem>
#include <memory>
#include <mutex>

#include "BackupStore.h"
#include "ConnectionPool.h"

struct sqlite3;

namespace server {

class SqliteBackupStore : public BackupStore {
  public:
    // Creates the file and its table when missing; throws std::runtime_error naming the file
    // when it cannot be opened.
    SqliteBackupStore(std::filesystem::path file, std::size_t connections);
    ~SqliteBackupStore() override;

    StoreResult store(const Backup& backup, std::int64_t nowMs,
                      std::int64_t minIntervalMs) override;
    std::vector<std::int64_t> list(std::string_view deviceId) override;
    std::optional<std::string> load(std::string_view deviceId, std::int64_t saveId) override;

  private:
    class Connection;
    std::filesystem::path file_;
    std::unique_ptr<ConnectionPool<Connection>> pool_;
    // SQLite takes one writer at a time; waiting here instead of in its busy handler, which
    // sleeps in growing steps, keeps an upload's wait to the uploads ahead of it.
    std::mutex writer_;
};

}  // namespace server
