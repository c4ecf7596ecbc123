// Flags, environment and defaults of farm-server.

#include <gtest/gtest.h>

#include <map>

#include "ServerConfig.h"

namespace server {
namespace {

// Reads the environment from a map, so variables set on the machine running the tests cannot
// change a result. A name not in the map gives nothing, which is different from a variable set to
// an empty text.
ServerConfig parse(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {}) {
    return ServerConfig::parse(args, [&](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    });
}

TEST(ServerConfig, DefaultsServeLoopbackOnThePortTheGameUses) {
    const auto c = parse({});
    EXPECT_EQ(c.address, "127.0.0.1");
    EXPECT_EQ(c.port, 8417);
    EXPECT_EQ(c.engine, Engine::Sqlite);
    EXPECT_EQ(c.maxSaveBytes, 4u * 1024 * 1024);
    EXPECT_EQ(c.maxLogBytes, 256u * 1024);
    EXPECT_EQ(c.uploadIntervalMs, 5000);
    // The payload limit has to lie above 4 MiB plus 256 KiB, 4456448 bytes, because the
    // delimiters, part headers and small fields of the form come on top of a full save and a full
    // log.
    EXPECT_GT(c.maxPayloadBytes, c.maxSaveBytes + c.maxLogBytes);
    EXPECT_GE(c.threadCount(), 8u);
    EXPECT_EQ(c.connectionCount(), c.threadCount());
}

// The port is given both ways and the flag's 9000 beats 8000; the other variables have no flag
// against them and must come through. The flags also cover both spellings, "--port 9000" and
// "--engine=postgres".
TEST(ServerConfig, FlagsWinOverTheEnvironment) {
    const auto c = parse({"--port", "9000", "--engine=postgres", "--news-file", "news.txt"},
                         {{"FARM_SERVER_PORT", "8000"},
                          {"FARM_SERVER_ADDRESS", "0.0.0.0"},
                          {"FARM_SERVER_DATABASE", "host=/run/db dbname=farm"},
                          {"FARM_SERVER_UPLOAD_INTERVAL", "0"},
                          {"FARM_SERVER_THREADS", "3"}});
    EXPECT_EQ(c.port, 9000);
    EXPECT_EQ(c.address, "0.0.0.0");
    EXPECT_EQ(c.engine, Engine::Postgres);
    EXPECT_EQ(c.database, "host=/run/db dbname=farm");
    EXPECT_EQ(c.newsFile, "news.txt");
    // Zero is an accepted interval and must not be taken for a missing value, which would give
    // 5000.
    EXPECT_EQ(c.uploadIntervalMs, 0);
    EXPECT_EQ(c.threadCount(), 3u);
}

TEST(ServerConfig, PostgresWithoutADatabaseUsesLibpqDefaults) {
    // The text stays empty here, and libpq fills in what a connection string leaves out.
    EXPECT_EQ(parse({"--engine", "postgres"}).database, "");
    EXPECT_EQ(parse({"--database", "x.sqlite"}).database, "x.sqlite");
}

TEST(ServerConfig, BadValuesAreNamed) {
    const struct {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        // Text the error must contain. It names the flag or the variable the bad value came from,
        // so an operator knows which of the two to correct.
        const char* named;
    } rows[] = {
        {{"--port", "70000"}, {}, "--port"},
        {{"--port", "80a"}, {}, "--port"},
        {{"--port"}, {}, "--port needs a value"},
        {{}, {{"FARM_SERVER_PORT", "-1"}}, "FARM_SERVER_PORT"},
        {{"--engine", "mysql"}, {}, "sqlite or postgres"},
        {{"--threads", "0"}, {}, "--threads"},
        {{"--max-save", ""}, {}, "--max-save"},
        {{"--listen", "x"}, {}, "unknown option \"--listen\""},
        {{"--address="}, {}, "--address"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.named);
        try {
            parse(row.args, row.env);
            // Reached only when the bad value was accepted. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(row.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace server
