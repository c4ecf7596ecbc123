/*
 * Keeps each device's backups as rows of one SQLite table, reached through a pool of connections
 * that hold their own prepared statements. A public call borrows a connection and runs on it;
 * store first takes a mutex, so uploads queue there. An upload is one transaction: read the
 * device's newest row, refuse if it is too recent, choose an id, insert, then prune old rows.
 * SQLite errors turn into std::runtime_error, and a Use resets its statement even when one is
 * thrown.
 */
#include "SqliteBackupStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace server {

namespace {

// A writer waits this long for another connection's transaction before giving up.
constexpr int BUSY_TIMEOUT_MS = 10000;

// Every new connection runs this, hence IF NOT EXISTS. The primary key doubles as the index by
// which the queries below find a device's rows in id order.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS backups (
    device_id TEXT NOT NULL,
    save_id INTEGER NOT NULL,
    created_ms INTEGER NOT NULL,
    save_text TEXT NOT NULL,
    log_text TEXT,
    PRIMARY KEY (device_id, save_id)
);
)sql";

// sqlite3_errmsg describes the latest call on the connection, so call this right after the
// failure, before anything else touches db.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("sqlite: " + what + ": " + sqlite3_errmsg(db));
}

class Statement {
  public:
    // A failed prepare leaves the pointer null, so nothing leaks although the destructor does not
    // run when a constructor throws.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must stay alive
    // and unchanged until reset clears the binding. Parameters count from 1, columns from 0.
    Statement& bind(int index, std::string_view text) {
        check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_STATIC));
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Statement& bindNull(int index) {
        check(sqlite3_bind_null(statement_, index));
        return *this;
    }

    // True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        // This includes SQLITE_BUSY once the busy timeout has run out.
        if (rc != SQLITE_DONE)
            fail(db_, "step");
        return false;
    }
    void run() {
        while (step()) {
        }
    }
    // sqlite3_reset only repeats the error of the last step, which has already been thrown, so its
    // result is dropped. It keeps the bindings; clearing them lets go of pointers into the
    // caller's text.
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // A zero-length value comes back as a null pointer, hence the "". The bytes are copied because
    // SQLite's pointer does not outlast the next step or reset.
    std::string text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return {bytes ? bytes : "",
                static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

  private:
    void check(int rc) const {
        if (rc != SQLITE_OK)
            fail(db_, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Resets the statement for its next use however the call ends.
class Use {
  public:
    explicit Use(Statement& statement) : statement_(statement) {}
    ~Use() { statement_.reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    Statement* operator->() const { return &statement_; }

  private:
    Statement& statement_;
};

}  // namespace

class SqliteBackupStore::Connection {
  public:
    explicit Connection(const std::filesystem::path& file) {
        // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time
        // may use it.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
        // Take ownership before looking at rc: a failed open usually still yields a handle, which
        // holds the error text and must be closed.
        handle_.reset(opened);
        if (rc != SQLITE_OK) {
            throw std::runtime_error("sqlite: cannot open " + file.string() + ": " +
                                     (opened ? sqlite3_errmsg(opened) : "out of memory"));
        }
        db_ = opened;
        // Set before the statements below, since they may already meet another connection's lock.
        sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode a lower setting would skip the sync at commit, and a power cut could undo
        // uploads already answered.
        exec("PRAGMA synchronous=FULL");
        exec(SCHEMA);
        newest_ = std::make_unique<Statement>(
            db_,
            "SELECT save_id, created_ms FROM backups WHERE device_id = ?1 "
            "ORDER BY save_id DESC LIMIT 1");
        insert_ = std::make_unique<Statement>(
            db_,
            "INSERT INTO backups (device_id, save_id, created_ms, save_text, log_text) "
            "VALUES (?1, ?2, ?3, ?4, ?5)");
        // Keeps the ?2 highest ids: with ids 5, 6, 7 and ?2 = 2 it deletes 5. A device with no
        // more than ?2 rows loses none.
        prune_ = std::make_unique<Statement>(
            db_,
            "DELETE FROM backups WHERE device_id = ?1 AND save_id NOT IN "
            "(SELECT save_id FROM backups WHERE device_id = ?1 ORDER BY save_id DESC LIMIT ?2)");
        list_ = std::make_unique<Statement>(
            db_, "SELECT save_id FROM backups WHERE device_id = ?1 ORDER BY save_id");
        load_ = std::make_unique<Statement>(
            db_, "SELECT save_text FROM backups WHERE device_id = ?1 AND save_id = ?2");
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(db_, sql);
    }

    StoreResult store(const Backup& backup, std::int64_t nowMs, std::int64_t minIntervalMs) {
        // IMMEDIATE takes the write lock first, so two uploads of one device cannot both read
        // the same newest id.
        exec("BEGIN IMMEDIATE");
        try {
            const auto result = storeInTransaction(backup, nowMs, minIntervalMs);
            // A refused upload has written nothing; its ROLLBACK just releases the write lock.
            exec(result.outcome == StoreResult::Outcome::Stored ? "COMMIT" : "ROLLBACK");
            return result;
        } catch (...) {
            // Called directly because exec could throw and hide the first error. It also ends a
            // transaction whose COMMIT failed, so the connection does not go back to the pool
            // inside one.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::vector<std::int64_t> list(std::string_view deviceId) {
        Use use(*list_);
        use->bind(1, deviceId);
        std::vector<std::int64_t> ids;
        while (use->step())
            ids.push_back(use->integer(0));
        return ids;
    }

    std::optional<std::string> load(std::string_view deviceId, std::int64_t saveId) {
        Use use(*load_);
        use->bind(1, deviceId).bind(2, saveId);
        if (!use->step())
            return std::nullopt;
        return use->text(0);
    }

  private:
    StoreResult storeInTransaction(const Backup& backup, std::int64_t nowMs,
                                   std::int64_t minIntervalMs) {
        std::int64_t saveId = nowMs / 1000;
        {
            Use use(*newest_);
            use->bind(1, backup.deviceId);
            if (use->step()) {
                // With an interval of 5000 and a newest row made at 10000, an upload at 14999 is
                // refused and one at 15000 is taken, as is one at 9000.
                const std::int64_t createdMs = use->integer(1);
                // A clock set back must not lock a device out until it catches up.
                if (nowMs >= createdMs && nowMs - createdMs < minIntervalMs)
                    return {StoreResult::Outcome::TooSoon, 0};
                // Ids must rise even when the clock falls back or two uploads share a second,
                // since the highest id counts as the newest. With newest id 107 and a clock giving
                // 103, the new id is 108.
                saveId = std::max(saveId, use->integer(0) + 1);
            }
        }
        {
            Use use(*insert_);
            use->bind(1, backup.deviceId).bind(2, saveId).bind(3, nowMs).bind(4, backup.saveText);
            if (backup.logText)
                use->bind(5, *backup.logText);
            else
                use->bindNull(5);
            use->run();
        }
        {
            // Pruning after the insert, in the same transaction, counts the new row among those
            // kept.
            Use use(*prune_);
            use->bind(1, backup.deviceId).bind(2, static_cast<std::int64_t>(KEPT_PER_DEVICE));
            use->run();
        }
        return {StoreResult::Outcome::Stored, saveId};
    }

    // sqlite3_close refuses while prepared statements remain.
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    // Declared before the statements, so they are finalized before the connection closes.
    std::unique_ptr<sqlite3, Close> handle_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> newest_, insert_, prune_, list_, load_;
};

SqliteBackupStore::SqliteBackupStore(std::filesystem::path file, std::size_t connections)
    : file_(std::move(file)),
      pool_(std::make_unique<ConnectionPool<Connection>>(
          connections, [this] { return std::make_unique<Connection>(file_); })) {
    // Open one now so that a bad path stops the server at start, not at its first request.
    auto first = pool_->acquire();
}

// Defined here because destroying the pool needs the complete Connection type.
SqliteBackupStore::~SqliteBackupStore() = default;

StoreResult SqliteBackupStore::store(const Backup& backup, std::int64_t nowMs,
                                     std::int64_t minIntervalMs) {
    // Locked before a connection is borrowed, so that waiting uploads do not hold connections that
    // list and load could use.
    std::lock_guard lock(writer_);
    auto connection = pool_->acquire();
    return connection->store(backup, nowMs, minIntervalMs);
}

std::vector<std::int64_t> SqliteBackupStore::list(std::string_view deviceId) {
    auto connection = pool_->acquire();
    return connection->list(deviceId);
}

std::optional<std::string> SqliteBackupStore::load(std::string_view deviceId, std::int64_t saveId) {
    auto connection = pool_->acquire();
    return connection->load(deviceId, saveId);
}

}  // namespace server
