#pragma once
// Backups in a PostgreSQL database shared by any number of stateless server processes. An
// advisory lock per device serialises the id assignment and the pruning across all of them.

#include <memory>
#include <string>

#include "BackupStore.h"
#include "ConnectionPool.h"

namespace server {

class PostgresBackupStore : public BackupStore {
  public:
    // `conninfo` is a libpq connection string. Creates the table when missing; throws
    // std::runtime_error with the database's message when it cannot connect.
    PostgresBackupStore(std::string conninfo, std::size_t connections);
    ~PostgresBackupStore() override;

    StoreResult store(const Backup& backup, std::int64_t nowMs,
                      std::int64_t minIntervalMs) override;
    std::vector<std::int64_t> list(std::string_view deviceId) override;
    std::optional<std::string> load(std::string_view deviceId, std::int64_t saveId) override;

  private:
    class Connection;
    template <typename Call>
    auto withConnection(Call call);

    std::string conninfo_;
    std::unique_ptr<ConnectionPool<Connection>> pool_;
};

}  // namespace server
