// One suite for both storage engines: SQLite always, PostgreSQL in a scratch cluster that
// the suite starts itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "BackupStore.h"
#include "ScratchPostgres.h"
#include "TestServer.h"

namespace server::test {
namespace {

const std::string DEVICE = "0123456789abcdef";
const std::string OTHER_DEVICE = "3fedcba987654321";
// In milliseconds, while save ids are in seconds: a first save at this time gets the id
// 1718000000.
constexpr std::int64_t NOW = 1718000000000;

// Started once for the whole program, on first need.
struct SharedPostgres {
    // Null exactly when the start failed, in which case `failure` holds the reason.
    std::unique_ptr<ScratchPostgres> cluster;
    std::string failure;

    static SharedPostgres& get() {
        static SharedPostgres shared = [] {
            SharedPostgres s;
            // The exception is kept as text because one that leaves a static's initialiser makes
            // the next call try again. This way a failed start is remembered, not repeated for
            // each test.
            try {
                s.cluster = std::make_unique<ScratchPostgres>();
            } catch (const std::exception& e) {
                s.failure = e.what();
            }
            return s;
        }();
        return shared;
    }
};

bool underCi() {
    const char* ci = std::getenv("CI");
    // Only the exact value "true" counts; CI=1 is treated as a local run.
    return ci && std::string(ci) == "true";
}

// FAIL and GTEST_SKIP return from the function they stand in, which must return void. They leave
// only this helper, so callers still have to check and return themselves.
void reportNoPostgres(const std::string& failure) {
    if (underCi())
        FAIL() << "PostgreSQL did not start:\n" << failure;
    GTEST_SKIP() << "PostgreSQL could not be started here, so this test is skipped (under "
                    "CI=true it fails):\n"
                 << failure;
}

// The shared cluster, or null after skipping (failing, under CI=true) the test.
ScratchPostgres* requirePostgres() {
    auto& shared = SharedPostgres::get();
    if (!shared.cluster)
        reportNoPostgres(shared.failure);
    return shared.cluster.get();
}

// Each test runs once per engine on an empty database of its own: a file in a temporary folder or
// a fresh database in the shared cluster.
class Stores : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        if (GetParam() == Engine::Postgres) {
            ScratchPostgres* cluster = requirePostgres();
            // Leaves `store_` null. GoogleTest doesn't run the test body after a skip or a fatal
            // failure in SetUp, so no test sees it.
            if (!cluster)
                return;
            database_ = cluster->freshDatabase();
        } else {
            database_ = (folder_.path() / "backups.sqlite").string();
        }
        store_ = openStore();
    }

    // Each call gives an independent store on the same database, which tests use to look at it
    // from a second side.
    std::unique_ptr<BackupStore> openStore() { return openBackupStore(GetParam(), database_, 4); }

    // An interval of 0 turns the waiting rule off, so tests can store many saves within one
    // second.
    StoreResult add(const std::string& device, const std::string& save, std::int64_t nowMs,
                    std::int64_t intervalMs = 0) {
        return store_->store({device, save, std::nullopt}, nowMs, intervalMs);
    }

    std::vector<std::int64_t> ids(const std::string& device) { return store_->list(device); }

    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder goes.
    TempFolder folder_;
    std::string database_;
    std::unique_ptr<BackupStore> store_;
};

TEST_P(Stores, IdsAreTheSecondOrOneMoreThanTheNewest) {
    // The id is the larger of nowMs / 1000 and the newest id plus one. At NOW + 400 the second is
    // still 1718000000, so the newest plus one wins with 1718000001.
    EXPECT_EQ(add(DEVICE, "first", NOW).saveId, 1718000000);
    // Same second: one more than the newest.
    EXPECT_EQ(add(DEVICE, "second", NOW + 400).saveId, 1718000001);
    // A clock set back still gives a newer id.
    EXPECT_EQ(add(DEVICE, "third", NOW - 3600000).saveId, 1718000002);
    // Here the second, 1718000060, is beyond the newest plus one, 1718000003, so the clock sets
    // the id again.
    EXPECT_EQ(add(DEVICE, "fourth", NOW + 60000).saveId, 1718000060);
    // Ids are per device.
    EXPECT_EQ(add(OTHER_DEVICE, "other", NOW).saveId, 1718000000);
    // Listed from oldest to newest; later tests depend on this order too.
    EXPECT_EQ(ids(DEVICE),
              (std::vector<std::int64_t>{1718000000, 1718000001, 1718000002, 1718000060}));
}

TEST_P(Stores, SavesComeBackOnlyUnderTheirOwnDevice) {
    const std::string save(1024 * 1024, 'Q');
    const auto id = add(DEVICE, save, NOW).saveId;
    EXPECT_EQ(store_->load(DEVICE, id), save);
    EXPECT_EQ(store_->load(OTHER_DEVICE, id), std::nullopt);
    EXPECT_EQ(store_->load(DEVICE, id + 1), std::nullopt);
    // A fresh connection to the same database sees it: it was committed.
    EXPECT_EQ(openStore()->load(DEVICE, id), save);
}

TEST_P(Stores, TheNewestTwelveAreKept) {
    std::vector<std::int64_t> made;
    for (int i = 0; i < 15; ++i)
        made.push_back(add(DEVICE, "save " + std::to_string(i), NOW + i * 1000).saveId);
    add(OTHER_DEVICE, "other", NOW);
    const std::vector<std::int64_t> newest(made.end() - 12, made.end());
    EXPECT_EQ(ids(DEVICE), newest);
    // Fifteen saves less twelve drops indexes 0 to 2, so 2 is the last one gone and 3 the oldest
    // one kept.
    EXPECT_EQ(store_->load(DEVICE, made[2]), std::nullopt);
    EXPECT_EQ(store_->load(DEVICE, made[3]), "save 3");
    // Saves are counted per device, so the other device's single save is untouched.
    EXPECT_EQ(ids(OTHER_DEVICE).size(), 1u);
}

TEST_P(Stores, ADeviceWaitsTheIntervalBetweenBackups) {
    const std::int64_t t = NOW;
    EXPECT_EQ(add(DEVICE, "one", t, 5000).outcome, StoreResult::Outcome::Stored);
    const auto soon = add(DEVICE, "two", t + 4999, 5000);
    EXPECT_EQ(soon.outcome, StoreResult::Outcome::TooSoon);
    EXPECT_EQ(add(OTHER_DEVICE, "other", t + 4999, 5000).outcome, StoreResult::Outcome::Stored);
    // Exactly 5000 ms is enough, while 4999 was not. The refused try in between did not restart
    // the wait.
    EXPECT_EQ(add(DEVICE, "three", t + 5000, 5000).outcome, StoreResult::Outcome::Stored);
    // A clock set back does not lock the device out.
    EXPECT_EQ(add(DEVICE, "four", t - 60000, 5000).outcome, StoreResult::Outcome::Stored);
    // The refused save left nothing behind: "one", "three" and "four" remain.
    EXPECT_EQ(store_->list(DEVICE).size(), 3u);
}

TEST_P(Stores, ConcurrentUploadsFromTwoServersGetDistinctIds) {
    // Two store objects stand for two server processes on one database.
    auto second = openStore();
    constexpr int PER_THREAD = 10;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::vector<std::int64_t> made;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            // Even threads share one store and odd threads the other, so uploads compete both
            // within a store and between two.
            BackupStore& store = t % 2 ? *second : *store_;
            for (int i = 0; i < PER_THREAD; ++i) {
                // All sixty uploads carry the same time, so each after the first must take the
                // newest id plus one, where a race would show as a duplicate.
                const auto result = store.store(
                    {DEVICE, "t" + std::to_string(t) + "i" + std::to_string(i), "log"}, NOW, 0);
                // Guards `made` only. It is taken after the upload, so the uploads themselves can
                // overlap.
                std::lock_guard lock(mutex);
                made.push_back(result.saveId);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<std::int64_t> distinct(made.begin(), made.end());
    EXPECT_EQ(distinct.size(), made.size());
    // Ids follow each other from the first, and exactly the newest twelve are left.
    EXPECT_EQ(*distinct.rbegin() - *distinct.begin(), static_cast<std::int64_t>(made.size()) - 1);
    const auto left = store_->list(DEVICE);
    ASSERT_EQ(left.size(), BackupStore::KEPT_PER_DEVICE);
    EXPECT_EQ(left.back(), *distinct.rbegin());
    // Sixty saves give the ids 1718000000 to 1718000059, of which 1718000048 to 1718000059 are
    // left.
    EXPECT_EQ(left.front(), *distinct.rbegin() - 11);
}

// Gives readable test names by engine; without it GoogleTest would number them 0 and 1.
std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

INSTANTIATE_TEST_SUITE_P(Engines, Stores, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         engineName);

TEST(PostgresStore, ConnectionsDroppedByARestartAreReplaced) {
    ScratchPostgres* cluster = requirePostgres();
    if (!cluster)
        return;
    constexpr std::size_t CONNECTIONS = 3;
    const auto store = openBackupStore(Engine::Postgres, cluster->freshDatabase(), CONNECTIONS);
    const auto id = store->store({DEVICE, "before", std::nullopt}, NOW, 0).saveId;
    cluster->restart();
    // Each dead connection fails one call and is then left behind.
    std::size_t failures = 0;
    std::optional<std::string> loaded;
    // Allows CONNECTIONS + 1 tries: three dead connections may fail three calls, and the fourth
    // must succeed.
    while (!loaded && failures <= CONNECTIONS) {
        try {
            loaded = store->load(DEVICE, id);
        } catch (const std::runtime_error&) {
            ++failures;
        }
    }
    EXPECT_EQ(loaded, "before");
    // Writing works again too. The save is 10 s after the first, so the 5 s interval does not
    // refuse it.
    EXPECT_EQ(store->store({DEVICE, "after", std::nullopt}, NOW + 10000, 5000).outcome,
              StoreResult::Outcome::Stored);
}

TEST(PostgresStore, AnUnreachableDatabaseIsReportedAtOpen) {
    try {
        // A libpq host that begins with a slash is a socket directory, so this fails locally
        // without a network lookup.
        openBackupStore(Engine::Postgres, "host=/nonexistent/farm port=5432 dbname=farm", 1);
        FAIL() << "connected to nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot connect"), std::string::npos) << e.what();
    }
}

TEST(SqliteStore, AnUnusableFileIsReportedAtOpen) {
    TempFolder folder;
    try {
        // SQLite creates a missing file but not missing folders, so the path needs a folder that
        // isn't there to make opening fail.
        openBackupStore(Engine::Sqlite, (folder.path() / "no" / "such" / "folder.sqlite").string(),
                        1);
        FAIL() << "opened a database in a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace server::test
