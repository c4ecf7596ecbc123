/*
 * Picks the backup store by engine: Postgres gets its own store and any other value the SQLite
 * one, with the same arguments.
 */
#include "BackupStore.h"

#include "PostgresBackupStore.h"
#include "SqliteBackupStore.h"

namespace server {

std::unique_ptr<BackupStore> openBackupStore(Engine engine, const std::string& database,
                                             std::size_t connections) {
    if (engine == Engine::Postgres)
        return std::make_unique<PostgresBackupStore>(database, connections);
    return std::make_unique<SqliteBackupStore>(database, connections);
}

}  // namespace server
