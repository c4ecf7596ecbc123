/*
 * Keeps backups as rows of one table and reaches them over pooled libpq connections. Each public
 * call borrows a connection through withConnection, which runs a callback on it and marks it
 * broken if the callback threw and the link is down. Connection::run turns a failed statement into
 * an exception, which inTransaction relies on to roll back. Storing takes the device's lock, then
 * reads the newest row, inserts and prunes, all in one transaction; list and load are single
 * statements without a lock.
 */
#include "PostgresBackupStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "InputRules.h"

namespace server {

namespace {

// Device keys are 0 to 2^62 - 1, so a negative key never meets one.
constexpr const char* SCHEMA_LOCK = "-1";

// The primary key makes a save id unique per device only; two devices may hold the same id.
// log_text alone may be NULL, for a backup without a log.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS backups (
    device_id TEXT NOT NULL,
    save_id BIGINT NOT NULL,
    created_ms BIGINT NOT NULL,
    save_text TEXT NOT NULL,
    log_text TEXT,
    PRIMARY KEY (device_id, save_id)
)
)sql";

struct ClearResult {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

struct Finish {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};

}  // namespace

class PostgresBackupStore::Connection {
  public:
    explicit Connection(const std::string& conninfo) : connection_(PQconnectdb(conninfo.c_str())) {
        if (!connection_)
            throw std::runtime_error("postgres: out of memory");
        // A throw from here still closes the connection, because connection_ is already built and
        // its deleter runs.
        if (PQstatus(connection_.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("postgres: cannot connect: ") +
                                     PQerrorMessage(connection_.get()));
        // "already exists, skipping" and the like are no news to anyone.
        run("SET client_min_messages TO warning");
    }

    bool broken() const { return PQstatus(connection_.get()) != CONNECTION_OK; }

    // Runs one statement; the texts are sent as parameters, never spliced into the SQL.
    Result run(const char* sql, std::initializer_list<const std::string*> params = {}) {
        // The largest statement here uses five of the eight slots; at() throws on a ninth instead
        // of writing past the end. A null pointer becomes SQL NULL. Parameters go in text format,
        // where libpq reads up to the terminating zero and ignores the lengths.
        std::array<const char*, 8> values{};
        std::array<int, 8> lengths{};
        std::size_t n = 0;
        for (const std::string* p : params) {
            values.at(n) = p ? p->data() : nullptr;
            lengths.at(n) = p ? static_cast<int>(p->size()) : 0;
            ++n;
        }
        Result result(PQexecParams(connection_.get(), sql, static_cast<int>(n), nullptr,
                                   values.data(), lengths.data(), nullptr, 0));
        const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error("postgres: " + failure(result.get()));
        return result;
    }

    // The primary message only: the detail lines may quote a row's values, device id
    // included, and this text goes into the request log.
    std::string failure(const PGresult* result) const {
        const char* primary =
            result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        if (primary)
            return primary;
        const std::string message = PQerrorMessage(connection_.get());
        return message.substr(0, message.find('\n'));
    }

    void createSchema() {
        const std::string lock = SCHEMA_LOCK;
        inTransaction([&] {
            // Processes starting together would otherwise race to create the same table.
            run("SELECT pg_advisory_xact_lock($1::bigint)", {&lock});
            run(SCHEMA);
            return true;
        });
    }

    StoreResult store(const Backup& backup, std::int64_t nowMs, std::int64_t minIntervalMs) {
        StoreResult result;
        // A TooSoon result makes the body return false, so the transaction rolls back. A failed
        // COMMIT throws, so Stored is returned only once the row is committed.
        inTransaction([&] {
            result = storeInTransaction(backup, nowMs, minIntervalMs);
            return result.outcome == StoreResult::Outcome::Stored;
        });
        return result;
    }

  private:
    // Commits when `body` returns true, rolls back when it returns false or throws.
    template <typename Body>
    void inTransaction(Body body) {
        run("BEGIN");
        try {
            const bool commit = body();
            run(commit ? "COMMIT" : "ROLLBACK");
        } catch (...) {
            // Sent without run, whose throw on a second failure would replace the error being
            // handled.
            PQclear(PQexec(connection_.get(), "ROLLBACK"));
            throw;
        }
    }

    StoreResult storeInTransaction(const Backup& backup, std::int64_t nowMs,
                                   std::int64_t minIntervalMs) {
        const std::string key = std::to_string(deviceKey(backup.deviceId));
        // Held until the transaction ends. Without it two uploads for one device could read the
        // same newest row and pick the same id, which the primary key would then refuse.
        run("SELECT pg_advisory_xact_lock($1::bigint)", {&key});
        std::int64_t saveId = nowMs / 1000;
        const auto newest =
            run("SELECT save_id, created_ms FROM backups WHERE device_id = $1 "
                "ORDER BY save_id DESC LIMIT 1",
                {&backup.deviceId});
        if (PQntuples(newest.get()) == 1) {
            const std::int64_t createdMs = std::stoll(PQgetvalue(newest.get(), 0, 1));
            // A clock set back must not lock a device out until it catches up.
            if (nowMs >= createdMs && nowMs - createdMs < minIntervalMs)
                return {StoreResult::Outcome::TooSoon, 0};
            // Ids must keep rising even within one second or after the clock steps back, since
            // their order stands for age. Example: at nowMs 1700000000900 the clock gives
            // 1700000000; if that is the newest id already, the new one is 1700000001.
            saveId = std::max<std::int64_t>(saveId, std::stoll(PQgetvalue(newest.get(), 0, 0)) + 1);
        }
        const std::string id = std::to_string(saveId);
        const std::string created = std::to_string(nowMs);
        run("INSERT INTO backups (device_id, save_id, created_ms, save_text, log_text) "
            "VALUES ($1, $2::bigint, $3::bigint, $4, $5)",
            {&backup.deviceId, &id, &created, &backup.saveText,
             backup.logText ? &*backup.logText : nullptr});
        // Pruning follows the insert, so the new row counts towards the limit; having the highest
        // id, it is the last to go.
        const std::string kept = std::to_string(KEPT_PER_DEVICE);
        run("DELETE FROM backups WHERE device_id = $1 AND save_id NOT IN "
            "(SELECT save_id FROM backups WHERE device_id = $1 ORDER BY save_id DESC "
            "LIMIT $2::bigint)",
            {&backup.deviceId, &kept});
        return {StoreResult::Outcome::Stored, saveId};
    }

    std::unique_ptr<PGconn, Finish> connection_;
};

// Only a dead link gets the connection marked broken; after a plain SQL error it stays in use. The
// exception goes on to the caller either way.
template <typename Call>
auto PostgresBackupStore::withConnection(Call call) {
    auto lease = pool_->acquire();
    try {
        return call(*lease);
    } catch (...) {
        // A restarted database leaves dead connections behind; make a new one next time.
        if (lease->broken())
            lease.markBroken();
        throw;
    }
}

// conninfo_ is declared before pool_ and so is built first; the pool's factory reads it through
// this. Creating the schema here makes a bad connection string fail at construction, not at the
// first upload.
PostgresBackupStore::PostgresBackupStore(std::string conninfo, std::size_t connections)
    : conninfo_(std::move(conninfo)),
      pool_(std::make_unique<ConnectionPool<Connection>>(
          connections, [this] { return std::make_unique<Connection>(conninfo_); })) {
    withConnection([](Connection& c) {
        c.createSchema();
        return 0;
    });
}

// Defined here, where Connection is complete, as destroying the pool needs its full type.
PostgresBackupStore::~PostgresBackupStore() = default;

StoreResult PostgresBackupStore::store(const Backup& backup, std::int64_t nowMs,
                                       std::int64_t minIntervalMs) {
    return withConnection([&](Connection& c) { return c.store(backup, nowMs, minIntervalMs); });
}

std::vector<std::int64_t> PostgresBackupStore::list(std::string_view deviceId) {
    const std::string device(deviceId);
    return withConnection([&](Connection& c) {
        const auto rows =
            c.run("SELECT save_id FROM backups WHERE device_id = $1 ORDER BY save_id", {&device});
        std::vector<std::int64_t> ids;
        for (int row = 0; row < PQntuples(rows.get()); ++row)
            ids.push_back(std::stoll(PQgetvalue(rows.get(), row, 0)));
        return ids;
    });
}

std::optional<std::string> PostgresBackupStore::load(std::string_view deviceId,
                                                     std::int64_t saveId) {
    const std::string device(deviceId);
    const std::string id = std::to_string(saveId);
    return withConnection([&](Connection& c) -> std::optional<std::string> {
        const auto rows =
            c.run("SELECT save_text FROM backups WHERE device_id = $1 AND save_id = $2::bigint",
                  {&device, &id});
        if (PQntuples(rows.get()) != 1)
            return std::nullopt;
        // Copied out, as the bytes belong to rows and are freed with it.
        return std::string(PQgetvalue(rows.get(), 0, 0),
                           static_cast<std::size_t>(PQgetlength(rows.get(), 0, 0)));
    });
}

}  // namespace server
