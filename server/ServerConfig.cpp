/*
 * Turns environment variables and command-line arguments into a ServerConfig. One table, options,
 * pairs each flag with its variable and a setter that stores the value, checking it where its form
 * matters. parse walks that table for the environment, then looks flags up in it through findFlag,
 * so both sources obey the same rules. A refused value throws std::invalid_argument naming the
 * flag or variable it came from. threadCount and connectionCount work out sizes left at 0 when
 * asked, not during parsing.
 */
#include "ServerConfig.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <thread>

namespace server {

// The defaults are plain text here, so changing one elsewhere needs a change here too. The default
// body limit is the save and log limits plus 16384 bytes: 4194304 + 262144 + 16384 = 4472832.
const char* const SERVER_USAGE = R"(usage: farm-server [options]
  --address ADDR           listen address (FARM_SERVER_ADDRESS, default 127.0.0.1)
  --port N                 listen port (FARM_SERVER_PORT, default 8417)
  --engine sqlite|postgres storage engine (FARM_SERVER_ENGINE, default sqlite)
  --database TEXT          SQLite file, or libpq connection string (FARM_SERVER_DATABASE)
  --news-file FILE         the news line in glyph code, one line (FARM_SERVER_NEWS_FILE);
                           read again on SIGHUP
  --threads N              request threads (FARM_SERVER_THREADS, default max(8, cores - 1))
  --db-connections N       database connections (FARM_SERVER_DB_CONNECTIONS, default threads)
  --keep-alive-max N       requests per connection (FARM_SERVER_KEEP_ALIVE_MAX, default 100)
  --keep-alive-timeout S   idle connection lifetime (FARM_SERVER_KEEP_ALIVE_TIMEOUT, default 5)
  --read-timeout S         stalled request limit (FARM_SERVER_READ_TIMEOUT, default 10)
  --upload-deadline S      whole-upload limit (FARM_SERVER_UPLOAD_DEADLINE, default 120)
  --max-payload BYTES      request body limit (FARM_SERVER_MAX_PAYLOAD, default 4472832)
  --max-save BYTES         save file limit (FARM_SERVER_MAX_SAVE, default 4194304)
  --max-log BYTES          game log limit (FARM_SERVER_MAX_LOG, default 262144)
  --upload-interval S      seconds between uploads of one device (FARM_SERVER_UPLOAD_INTERVAL,
                           default 5; 0 allows any)
  --log-salt TEXT          key of the device tags in the request log (FARM_SERVER_LOG_SALT,
                           default random per start)
  --help
)";

namespace {

template <typename Number>
Number number(const std::string& name, const std::string& text, Number least, Number most) {
    Number value{};
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no plus sign, and stopping before end means trailing
    // characters, so "80x", " 80" and an empty text are refused. A number too big for the type
    // comes back as an error, not wrapped.
    if (error != std::errc() || at != end || value < least || value > most) {
        throw std::invalid_argument(name + ": expected a whole number from " +
                                    std::to_string(least) + " to " + std::to_string(most) +
                                    ", got \"" + text + "\"");
    }
    return value;
}

// set receives the name the value came under, flag or variable, so that its error points to the
// right place.
struct Option {
    const char* flag;
    const char* env;
    std::function<void(ServerConfig&, const std::string& name, const std::string& value)> set;
};

constexpr std::size_t BIG = std::size_t{1} << 40;

// Built once on first use and never changed, so the pointers findFlag returns stay valid. A new
// option needs an entry here and a line in SERVER_USAGE; parse picks it up by itself.
const std::vector<Option>& options() {
    static const std::vector<Option> list = {
        {"--address", "FARM_SERVER_ADDRESS",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             if (v.empty())
                 throw std::invalid_argument(n + ": empty address");
             c.address = v;
         }},
        {"--port", "FARM_SERVER_PORT",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.port = number(n, v, 0, 65535);
         }},
        {"--engine", "FARM_SERVER_ENGINE",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             if (v == "sqlite")
                 c.engine = Engine::Sqlite;
             else if (v == "postgres")
                 c.engine = Engine::Postgres;
             else
                 throw std::invalid_argument(n + ": expected sqlite or postgres, got \"" + v +
                                             "\"");
         }},
        {"--database", "FARM_SERVER_DATABASE",
         [](ServerConfig& c, const std::string&, const std::string& v) { c.database = v; }},
        {"--news-file", "FARM_SERVER_NEWS_FILE",
         [](ServerConfig& c, const std::string&, const std::string& v) { c.newsFile = v; }},
        {"--threads", "FARM_SERVER_THREADS",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             // 0 is refused here, as threadCount takes a stored 0 to mean that the number is to be
             // worked out.
             c.threads = number<std::size_t>(n, v, 1, 1024);
         }},
        {"--db-connections", "FARM_SERVER_DB_CONNECTIONS",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.databaseConnections = number<std::size_t>(n, v, 1, 1024);
         }},
        {"--keep-alive-max", "FARM_SERVER_KEEP_ALIVE_MAX",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.keepAliveMax = number<std::size_t>(n, v, 1, 1000000);
         }},
        {"--keep-alive-timeout", "FARM_SERVER_KEEP_ALIVE_TIMEOUT",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.keepAliveTimeoutS = number(n, v, 0, 3600);
         }},
        {"--read-timeout", "FARM_SERVER_READ_TIMEOUT",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.readTimeoutS = number(n, v, 1, 3600);
         }},
        {"--upload-deadline", "FARM_SERVER_UPLOAD_DEADLINE",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.uploadDeadlineS = number(n, v, 1, 3600);
         }},
        {"--max-payload", "FARM_SERVER_MAX_PAYLOAD",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.maxPayloadBytes = number<std::size_t>(n, v, 1, BIG);
         }},
        {"--max-save", "FARM_SERVER_MAX_SAVE",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.maxSaveBytes = number<std::size_t>(n, v, 1, BIG);
         }},
        {"--max-log", "FARM_SERVER_MAX_LOG",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             c.maxLogBytes = number<std::size_t>(n, v, 0, BIG);
         }},
        {"--upload-interval", "FARM_SERVER_UPLOAD_INTERVAL",
         [](ServerConfig& c, const std::string& n, const std::string& v) {
             // Given in seconds, kept in milliseconds: 5 becomes 5000. The cap of one day keeps
             // the product at 86400000 or less.
             c.uploadIntervalMs = number<std::int64_t>(n, v, 0, 86400) * 1000;
         }},
        {"--log-salt", "FARM_SERVER_LOG_SALT",
         [](ServerConfig& c, const std::string&, const std::string& v) { c.logSalt = v; }},
    };
    return list;
}

const Option* findFlag(const std::string& flag) {
    for (const auto& o : options()) {
        if (flag == o.flag)
            return &o;
    }
    return nullptr;
}

}  // namespace

ServerConfig ServerConfig::parse(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const char*)>& env) {
    ServerConfig config;
    bool databaseGiven = false;
    // The environment first, so that flags given on the command line win.
    for (const auto& o : options()) {
        // An empty text from env still counts as given: for a port it throws instead of leaving
        // the default.
        if (const auto value = env(o.env)) {
            o.set(config, o.env, *value);
            databaseGiven |= std::string(o.flag) == "--database";
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Accepts "--port=80" as well as "--port 80". Only the first "=" splits, so
        // "--database=host=db" yields the value "host=db".
        if (const auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        }
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a faulty option later still throws.
            config.help = true;
            continue;
        }
        const Option* o = findFlag(flag);
        if (!o)
            throw std::invalid_argument("unknown option \"" + flag + "\" (see --help)");
        if (!value) {
            if (i + 1 >= args.size())
                throw std::invalid_argument(flag + " needs a value");
            // The next argument is taken as it is, even when it begins with "--"; the raised index
            // keeps it from being read as a flag.
            value = args[++i];
        }
        o->set(config, flag, *value);
        databaseGiven |= flag == "--database";
    }
    // Decided after both passes, since engine and database may come in either order and from
    // either source. Only an untouched default is cleared; a given text stays.
    if (config.engine == Engine::Postgres && !databaseGiven)
        config.database.clear();
    return config;
}

std::size_t ServerConfig::threadCount() const {
    if (threads > 0)
        return threads;
    // hardware_concurrency may return 0 when it cannot tell; raising it to 1 keeps cores - 1 from
    // wrapping to a huge number. With 4 cores the result is 8, with 16 it is 15.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(8, cores - 1);
}

std::size_t ServerConfig::connectionCount() const {
    return databaseConnections > 0 ? databaseConnections : threadCount();
}

}  // namespace server
