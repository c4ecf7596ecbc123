#pragma once
// Where backups live: one interface over the embedded engine and the shared database, so that
// the server and its tests never know which one they talk to. Every call is safe from many
// threads at once, and from many server processes sharing one PostgreSQL database.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct Backup {
    std::string deviceId;  // checked by isDeviceId before it gets here
    std::string saveText;
    std::optional<std::string> logText;
};

struct StoreResult {
    enum class Outcome { Stored, TooSoon };
    Outcome outcome = Outcome::Stored;
    std::int64_t saveId = 0;  // the new backup's id when stored
};

class BackupStore {
  public:
    // A device keeps its newest backups only; older ones go in the transaction that adds one.
    static constexpr std::size_t KEPT_PER_DEVICE = 12;

    virtual ~BackupStore() = default;

    // Adds a backup with id max(now in seconds, the device's newest id + 1), unless the
    // device's newest backup was made less than `minIntervalMs` before `nowMs`. The id, the
    // interval check and the pruning happen in one transaction. Throws std::runtime_error
    // when the database fails; nothing is then stored.
    virtual StoreResult store(const Backup& backup, std::int64_t nowMs,
                              std::int64_t minIntervalMs) = 0;

    // The device's save ids, oldest first.
    virtual std::vector<std::int64_t> list(std::string_view deviceId) = 0;

    // The stored save text of one of the device's backups; nothing for another device's id.
    virtual std::optional<std::string> load(std::string_view deviceId, std::int64_t saveId) = 0;
};

enum class Engine { Sqlite, Postgres };

// `database` is a file path for SQLite and a libpq connection string for PostgreSQL.
// `connections` bounds how many requests use the database at once.
std::unique_ptr<BackupStore> openBackupStore(Engine engine, const std::string& database,
                                             std::size_t connections);

}  // namespace server
