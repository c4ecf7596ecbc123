// farm-server-load: many game clients against a real farm-server on loopback, once per
// storage engine. Reports latencies, checks that no answered backup is lost or corrupted,
// then kills the server with SIGKILL during uploads and checks the answered ones again.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "GameUpload.h"
#include "ScratchPostgres.h"
#include "ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* USAGE = R"(usage: farm-server-load --server PATH [options]
  --clients N          concurrent clients (default 50)
  --requests N         requests per client (default 10000)
  --engine E           sqlite, postgres or both (default both)
  --server-threads N   the server's request threads (default 64: one per kept-alive client)
  --crash-seconds S    uploads before the SIGKILL (default 3)
)";

struct Options {
    std::string server;
    std::size_t clients = 50;
    std::size_t requests = 10000;
    std::vector<std::string> engines = {"sqlite", "postgres"};
    std::size_t serverThreads = 64;
    double crashSeconds = 3;
};

// KINDS is the number of kinds and sizes the arrays, so it must stay last, and KIND_NAMES must
// keep the same order.
enum Kind { UPLOAD, LIST, DOWNLOAD, FEED, KINDS };
constexpr const char* KIND_NAMES[KINDS] = {"upload", "list", "download", "feed"};

// What one client sent and saw; merged after the run.
struct Ledger {
    // Holds each upload tried, answered or not; verify relies on the order to find the newest.
    std::map<std::string, std::vector<std::string>> sent;  // per device, in order
    std::map<std::string, std::set<std::string>> acked;    // answered "1"
    std::vector<double> latencyMs[KINDS];
    std::size_t throttled = 0;
    std::size_t unexpected = 0;
    std::size_t transportFailures = 0;
    std::size_t corrupted = 0;

    // A device's entry is replaced, not joined, so no device may appear in two ledgers. That holds
    // because deviceId puts the client's index into the name.
    void merge(Ledger&& other) {
        for (auto& [device, saves] : other.sent)
            sent[device] = std::move(saves);
        for (auto& [device, saves] : other.acked)
            acked[device] = std::move(saves);
        for (int k = 0; k < KINDS; ++k)
            latencyMs[k].insert(latencyMs[k].end(), other.latencyMs[k].begin(),
                                other.latencyMs[k].end());
        throttled += other.throttled;
        unexpected += other.unexpected;
        transportFailures += other.transportFailures;
        corrupted += other.corrupted;
    }
    std::size_t ackedCount() const {
        std::size_t n = 0;
        for (const auto& [device, saves] : acked)
            n += saves.size();
        return n;
    }
};

// The phase, then the client in 7 hex digits and the index in 8: ('1', 3, 10) gives
// "100000030000000a". The phase keeps the devices of the two runs apart, as both use the same
// database.
std::string deviceId(char phase, std::size_t client, std::size_t index) {
    char id[32];
    std::snprintf(id, sizeof id, "%c%07zx%08zx", phase, client, index);
    return id;
}

// A save text in the Base64 alphabet that names its device and number, 4 to 24 KiB long.
std::string saveText(const std::string& device, std::size_t number, std::mt19937& random) {
    std::string text = "QkFDS1VQ" + device + "N" + std::to_string(number) + "E";
    // The remainder is at most 20479, so sizes run from 4096 to 24575 before the cut below.
    const std::size_t size = 4096 + random() % (20 * 1024);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    while (text.size() < size)
        text.push_back(alphabet[random() % 64]);
    // Cuts the length to a multiple of 4, as Base64 without padding needs: 4099 becomes 4096.
    text.resize(text.size() / 4 * 4);
    return text;
}

// One simulated game on one connection, with its own generator and ledger. It has no locking, so
// each thread makes its own and hands over the ledger when done.
class GameClient {
  public:
    GameClient(int port, std::size_t index)
        : http_("127.0.0.1", port),
          boundary_(server::clientBoundary(static_cast<std::uint32_t>(index))),
          random_(static_cast<std::uint32_t>(index) * 7919u + 1u) {
        // Reusing the connection keeps connection setup out of most latencies, and no-delay stops
        // small writes from waiting for earlier ones to be acknowledged.
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
        http_.set_read_timeout(30, 0);
        http_.set_connection_timeout(5, 0);
    }

    // True when the server answered "1".
    bool upload(const std::string& device) {
        const std::string save = saveText(device, ledger.sent[device].size(), random_);
        // Recorded before the request goes out: the server may store a save whose answer gets
        // lost, and a later download of it must not count as corrupted.
        ledger.sent[device].push_back(save);
        const std::string body =
            server::clientBody(boundary_, server::backupFields(device), "tolvemarsave.dat", save);
        const httplib::Headers headers = {{"Cache-Control", "no-cache"}};
        const auto result = timed(UPLOAD, [&] {
            return http_.Post("/game/save_upload.php", headers, body,
                              "multipart/form-data; boundary=" + boundary_);
        });
        if (!result)
            return false;
        // Only this exact answer is a promise that the backup is stored, and verify holds the
        // server to it.
        if (result->status == 200 && result->body == "1") {
            ledger.acked[device].insert(save);
            return true;
        }
        // Throttling is reported but does not fail the run, unlike any other unexpected answer.
        if (result->status == 429)
            ++ledger.throttled;
        else
            ++ledger.unexpected;
        return false;
    }

    std::vector<std::string> list(const std::string& device) {
        // Each id ends with a semicolon, so "17;18;" is two ids and an empty body is a valid empty
        // list.
        static const std::regex FORM("([1-9][0-9]{0,9};)*");
        const auto result = timed(
            LIST, [&] { return http_.Get(("/game/save_list.php?device_id=" + device).c_str()); });
        std::vector<std::string> ids;
        if (!result)
            return ids;
        if (result->status != 200 || !std::regex_match(result->body, FORM)) {
            ++ledger.unexpected;
            return ids;
        }
        std::size_t start = 0;
        for (std::size_t end; (end = result->body.find(';', start)) != std::string::npos;
             start = end + 1)
            ids.push_back(result->body.substr(start, end - start));
        return ids;
    }

    // The save, or nothing when it is gone or the request failed.
    std::optional<std::string> download(const std::string& device, const std::string& id,
                                        const std::set<std::string>& sentByDevice) {
        const auto result = timed(DOWNLOAD, [&] {
            return http_.Get(
                ("/game/save_download.php?device_id=" + device + "&save_id=" + id).c_str());
        });
        // A 404 is no error here, because the server may have pruned the backup since it was
        // listed.
        if (!result || result->status == 404)
            return std::nullopt;
        if (result->status != 200) {
            ++ledger.unexpected;
            return std::nullopt;
        }
        // The text may match any save sent for the device, as the client does not know which id
        // the server gave to which upload.
        if (!sentByDevice.count(result->body))
            ++ledger.corrupted;
        return result->body;
    }

    void feed() {
        const auto result = timed(FEED, [&] { return http_.Get("/game/update_feed.php"); });
        if (result && result->status != 200)
            ++ledger.unexpected;
    }

    std::mt19937& random() { return random_; }
    Ledger ledger;

  private:
    // Runs one request and files its time under its kind. Any HTTP answer counts, whatever its
    // status; a request with no answer adds to transportFailures and leaves no latency, so the
    // percentiles cover answered requests only.
    template <typename Request>
    httplib::Result timed(Kind kind, Request request) {
        const auto start = Clock::now();
        auto result = request();
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        if (result)
            ledger.latencyMs[kind].push_back(took.count());
        else
            ++ledger.transportFailures;
        return result;
    }

    httplib::Client http_;
    std::string boundary_;
    std::mt19937 random_;
};

// Mixed traffic: a tenth uploads (each device at most once per 5.2 s, the server allows one
// per 5 s), the rest lists, downloads of listed backups and news.
Ledger mixedClient(int port, std::size_t index, std::size_t requests) {
    GameClient client(port, index);
    constexpr std::size_t DEVICES = 100;
    // The clock's epoch stands for "not uploaded yet".
    std::vector<Clock::time_point> lastUpload(DEVICES, Clock::time_point{});
    std::map<std::string, std::vector<std::string>> listed;
    std::size_t nextDevice = 0;
    auto& random = client.random();
    for (std::size_t r = 0; r < requests; ++r) {
        // One roll picks the action: 0 to 9 upload, 10 to 49 list, 50 to 79 download, 80 to 99
        // news. An upload that is not yet due falls through to a list, and so does a download for
        // a device with nothing listed, which also keeps ids.size() above zero in the remainder
        // below.
        const unsigned roll = random() % 100;
        // Uploads take the devices in turn, which puts the longest gap between two uploads of the
        // same one; other requests pick at random.
        const std::size_t d = roll < 10 ? nextDevice++ % DEVICES : random() % DEVICES;
        const std::string device = deviceId('1', index, d);
        if (roll < 10 && Clock::now() - lastUpload[d] > std::chrono::milliseconds(5200)) {
            client.upload(device);
            // Taken after the answer, so the wait runs from the end of the last upload, even one
            // that failed.
            lastUpload[d] = Clock::now();
        } else if (roll < 50 || (roll < 80 && listed[device].empty())) {
            listed[device] = client.list(device);
        } else if (roll < 80) {
            const auto& ids = listed[device];
            const auto& sent = client.ledger.sent[device];
            client.download(device, ids[random() % ids.size()], {sent.begin(), sent.end()});
        } else {
            client.feed();
        }
    }
    return std::move(client.ledger);
}

// Uploads only, as fast as the server takes them, until told to stop.
Ledger uploadingClient(int port, std::size_t index, const std::atomic<bool>& stop) {
    GameClient client(port, index);
    constexpr std::size_t DEVICES = 40;
    // The flag is read between uploads, so a client finishes the request it is in before it
    // leaves.
    for (std::size_t n = 0; !stop; ++n)
        client.upload(deviceId('2', index, n % DEVICES));
    return std::move(client.ledger);
}

struct Check {
    std::size_t lost = 0;
    std::size_t corrupted = 0;
};

// Every answered upload among a device's newest twelve sent must download whole.
Check verify(int port, const Ledger& ledger) {
    GameClient client(port, 1000000);
    Check check;
    for (const auto& [device, sent] : ledger.sent) {
        // A device without an answered upload was promised nothing, so there is nothing to look
        // for.
        const auto acked = ledger.acked.find(device);
        if (acked == ledger.acked.end())
            continue;
        // Includes unanswered saves, which the server may have stored all the same.
        const std::set<std::string> sentSet(sent.begin(), sent.end());
        std::set<std::string> stored;
        for (const auto& id : client.list(device)) {
            if (auto save = client.download(device, id, sentSet))
                stored.insert(*save);
        }
        // Older backups may have been pruned, so only the last twelve sent are checked: with 40
        // sent, indexes 28 to 39; with 5, all of them. The window counts sent saves, not answered
        // ones, because unanswered saves may be stored too and push older ones out. It relies on
        // the server keeping at least twelve per device.
        const std::size_t from = sent.size() > 12 ? sent.size() - 12 : 0;
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (acked->second.count(sent[i]) && !stored.count(sent[i]))
                ++check.lost;
        }
    }
    check.corrupted = client.ledger.corrupted;
    return check;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

std::vector<std::string> serverArgs(const std::string& engine, const std::string& database,
                                    const Options& o, const char* uploadInterval) {
    return {"--engine",          engine,
            "--database",        database,
            "--threads",         std::to_string(o.serverThreads),
            "--upload-interval", uploadInterval};
}

// Runs body once per client, each on its own thread, and merges the ledgers after all have ended.
// The vector has its full size beforehand and each thread writes only its own slot, so no lock is
// needed. body itself is shared and must bear being called from many threads at once.
template <typename Body>
Ledger inClients(std::size_t clients, Body body) {
    std::vector<std::thread> threads;
    std::vector<Ledger> ledgers(clients);
    for (std::size_t c = 0; c < clients; ++c)
        threads.emplace_back([&, c] { ledgers[c] = body(c); });
    for (auto& t : threads)
        t.join();
    Ledger all;
    for (auto& l : ledgers)
        all.merge(std::move(l));
    return all;
}

bool runEngine(const std::string& engine, const Options& o, const std::filesystem::path& work) {
    // Declared outside the blocks below so that the cluster outlives both servers that use it.
    std::unique_ptr<server::ScratchPostgres> cluster;
    std::string database = (work / (engine + ".sqlite")).string();
    if (engine == "postgres") {
        cluster = std::make_unique<server::ScratchPostgres>();
        database = cluster->freshDatabase();
    }
    const std::string log = (work / (engine + "-server.log")).string();
    std::cout << "== " << engine << " (server log: " << log << ")\n";

    bool ok = true;
    {
        // The block ends this server before the next one starts on the same database.
        server::ServerProcess process(o.server, serverArgs(engine, database, o, "5"), log);
        const auto start = Clock::now();
        Ledger ledger = inClients(
            o.clients, [&](std::size_t c) { return mixedClient(process.port(), c, o.requests); });
        const std::chrono::duration<double> took = Clock::now() - start;
        // Runs after the time is taken, so checking does not lower the reported rate.
        const auto check = verify(process.port(), ledger);
        std::vector<double> all;
        for (const auto& l : ledger.latencyMs)
            all.insert(all.end(), l.begin(), l.end());
        std::printf("%zu clients x %zu requests in %.1f s (%.0f/s): p50 %.2f ms, p99 %.2f ms\n",
                    o.clients, o.requests, took.count(), all.size() / took.count(),
                    percentile(all, 0.5), percentile(all, 0.99));
        for (int k = 0; k < KINDS; ++k)
            std::printf("  %-8s %7zu  p50 %6.2f ms  p99 %6.2f ms\n", KIND_NAMES[k],
                        ledger.latencyMs[k].size(), percentile(ledger.latencyMs[k], 0.5),
                        percentile(ledger.latencyMs[k], 0.99));
        std::printf(
            "  backups answered \"1\": %zu, throttled: %zu; lost %zu, corrupted %zu, "
            "unexpected answers %zu, failed requests %zu\n",
            ledger.ackedCount(), ledger.throttled, check.lost, ledger.corrupted + check.corrupted,
            ledger.unexpected, ledger.transportFailures);
        ok &= check.lost == 0 && ledger.corrupted + check.corrupted == 0 &&
              ledger.unexpected == 0 && ledger.transportFailures == 0;
    }
    {
        // The interval is lifted so that many uploads are in flight when the server dies.
        auto process = std::make_unique<server::ServerProcess>(
            o.server, serverArgs(engine, database, o, "0"), log);
        std::atomic<bool> stop = false;
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(o.crashSeconds));
            // The kill comes before the flag, so clients are still uploading when the server dies.
            // Raised first, the flag could let them finish in peace.
            process->killHard();
            stop = true;
        });
        Ledger ledger = inClients(
            o.clients, [&](std::size_t c) { return uploadingClient(process->port(), c, stop); });
        // The thread uses process, so it must end before process is replaced.
        killer.join();
        // Starts on the same database, so what verify finds is what survived the kill.
        process = std::make_unique<server::ServerProcess>(
            o.server, serverArgs(engine, database, o, "0"), log);
        const auto check = verify(process->port(), ledger);
        std::size_t sent = 0;
        for (const auto& [device, saves] : ledger.sent)
            sent += saves.size();
        std::printf(
            "  kill -9 during uploads: %zu sent, %zu answered \"1\" before the kill; after "
            "restart lost %zu, corrupted %zu\n",
            sent, ledger.ackedCount(), check.lost, ledger.corrupted + check.corrupted);
        // Failed requests are left out of this verdict, since the kill itself causes them.
        ok &= check.lost == 0 && ledger.corrupted + check.corrupted == 0 && ledger.unexpected == 0;
    }
    return ok;
}

// Options come in pairs, so a last argument without a value gets the usage text, as does a missing
// --server. A number that std::stoul or std::stod cannot read throws as well, and main reports it.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            throw std::invalid_argument(USAGE);
        const std::string value = argv[++i];
        if (arg == "--server")
            o.server = value;
        else if (arg == "--clients")
            o.clients = std::stoul(value);
        else if (arg == "--requests")
            o.requests = std::stoul(value);
        else if (arg == "--server-threads")
            o.serverThreads = std::stoul(value);
        else if (arg == "--crash-seconds")
            o.crashSeconds = std::stod(value);
        else if (arg == "--engine")
            o.engines = value == "both" ? o.engines : std::vector<std::string>{value};
        else
            throw std::invalid_argument(USAGE);
    }
    if (o.server.empty())
        throw std::invalid_argument(USAGE);
    return o;
}

}  // namespace

// Exits with 0 when every engine passed, 1 when a check failed and 2 when the run could not be
// carried out.
int main(int argc, char** argv) {
    try {
        const Options o = parse(argc, argv);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "farm-load-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so from here on pattern is the real folder.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        bool ok = true;
        // &= does not short-circuit, so the second engine still runs after the first has failed.
        for (const auto& engine : o.engines)
            ok &= runEngine(engine, o, pattern);
        std::cout << (ok ? "no backup lost or corrupted\n"
                         : "FAILED (the server logs stay in " + pattern + ")\n");
        if (ok)
            std::filesystem::remove_all(pattern);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "farm-server-load: " << e.what() << "\n";
        return 2;
    }
}
