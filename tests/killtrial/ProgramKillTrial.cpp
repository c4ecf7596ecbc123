// Kills the real game program with SIGKILL at random moments while it plays a saved farm and
// saves, and checks after each kill that the save file is whole and no older than any save
// that had landed, and that the next start carries that farm on instead of starting afresh.
//
//   program_kill_trial --farm PATH --tutorial FILE [--tutorial FILE ...] [--kills N] [--seed S]
//
// The saved farm is made once by the program itself, playing the tutorial scripts given one
// after the other: the save a player really holds after the tutorial.
// Exit status 0 when no save was torn or lost, no start began a fresh farm or was refused and
// no stale temporary file stayed; 1 when one did; 2 when the trial could not run.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HarvestLoop.h"
#include "KillRun.h"
#include "RunVerdict.h"
#include "SaveSnapshot.h"
#include "platform/headless/TempFolder.h"

namespace {

using namespace killtrial;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// 16:9 as the scripts are written for, and tiny: the taps are in the root's units whatever the
// window, and a frame then costs little.
constexpr const char* WINDOW = "240x135";
constexpr std::int64_t TUTORIAL_CLOCK_START = 1700000000000;
constexpr int TUTORIAL_FRAMES = 3600;
// Every run's device clock starts an hour after the last one's, so a crop planted in one run
// is ripe in the next and every save's moment tells which run wrote it.
constexpr std::int64_t RUN_CLOCK_STEP = 3600000;
// A level-up notice would come over the loop's taps: the farm goes back to the tutorial's save
// before it reaches level 3 at 700 XP.
constexpr double LAP_XP = 680;
constexpr auto RUN_TIMEOUT = std::chrono::seconds(120);
constexpr auto TUTORIAL_TIMEOUT = std::chrono::seconds(300);
// A port nothing listens on: the runs never reach a real server.
constexpr const char* NO_SERVER = "http://127.0.0.1:1";
constexpr int LOG_TAIL_LINES = 12;

struct Options {
    std::filesystem::path farm;
    std::vector<std::filesystem::path> tutorial;
    int kills = 1000;
    unsigned seed = 1;
};

std::string logTail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string tail;
    const std::size_t from = lines.size() > LOG_TAIL_LINES ? lines.size() - LOG_TAIL_LINES : 0;
    for (std::size_t i = from; i < lines.size(); ++i)
        tail += "    | " + lines[i] + "\n";
    return tail;
}

class Trial {
  public:
    Trial(Options options, const std::filesystem::path& work)
        : options_(std::move(options)),
          random_(options_.seed),
          prepared_{work / "prepared"},
          storage_{work / "storage"},
          script_(work / "harvest.script"),
          log_(work / "run.log") {}

    int run();

  private:
    std::vector<std::string> arguments(int frames, std::int64_t clockStart,
                                       const StorageFolder& storage,
                                       const std::filesystem::path& script) const;
    bool prepare();
    bool calibrate();
    void restoreFarm();
    KillPlan choosePlan();
    RunResult play(const KillPlan& plan);

    Options options_;
    std::mt19937 random_;
    StorageFolder prepared_;
    StorageFolder storage_;
    std::filesystem::path script_;
    std::filesystem::path log_;
    HarvestLoop loop_;
    SaveSnapshot tutorialSave_;
    // The save the next run starts on: every later save must be at least as far on.
    SaveSnapshot floor_;
    int runs_ = 0;
    microseconds fullRun_{0};
    int writesPerRun_ = 0;
};

std::vector<std::string> Trial::arguments(int frames, std::int64_t clockStart,
                                          const StorageFolder& storage,
                                          const std::filesystem::path& script) const {
    return {options_.farm.string(),
            "--headless",
            "--window",
            WINDOW,
            "--frames",
            std::to_string(frames),
            "--seed",
            std::to_string(options_.seed + static_cast<unsigned>(runs_)),
            "--clock-start",
            std::to_string(clockStart),
            "--data-dir",
            storage.root.string(),
            "--script",
            script.string(),
            "--server",
            NO_SERVER};
}

bool Trial::prepare() {
    std::string tutorial;
    for (const auto& file : options_.tutorial) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "cannot read " << file << "\n";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        tutorial += text.str();
    }
    const auto script = prepared_.root.parent_path() / "tutorial.script";
    std::ofstream(script) << tutorial;
    const auto started = Clock::now();
    GameProcess game(arguments(TUTORIAL_FRAMES, TUTORIAL_CLOCK_START, prepared_, script), log_);
    while (!game.ending() && Clock::now() - started < TUTORIAL_TIMEOUT)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const GameProcess::Ending ending = game.kill();
    const auto reading = readSave(prepared_.save());
    if (ending.killed || ending.exitCode != 0 || !reading.save) {
        std::cerr << "the tutorial left no saved farm (the game " << ending.describe()
                  << "; the save: " << reading.problem << ")\n"
                  << logTail(log_);
        return false;
    }
    tutorialSave_ = *reading.save;
    std::cout
        << "the tutorial saved a farm in "
        << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()
        << " ms: " << describe(tutorialSave_) << "\n";
    return true;
}

void Trial::restoreFarm() {
    std::filesystem::remove_all(storage_.root);
    std::filesystem::copy(prepared_.root, storage_.root, std::filesystem::copy_options::recursive);
    floor_ = tutorialSave_;
}

// One whole run, never killed, on the tutorial's farm: how long a run lasts and how many saves
// it writes, so that the kills spread over all of it.
bool Trial::calibrate() {
    restoreFarm();
    const auto started = Clock::now();
    const RunResult whole = play(KillPlan{Moment::NEVER});
    fullRun_ = std::chrono::duration_cast<microseconds>(Clock::now() - started);
    if (whole.timedOut || whole.ending.signal != 0 || whole.ending.exitCode != 0) {
        std::cerr << "a whole run did not end well: the game " << whole.ending.describe() << "\n"
                  << logTail(log_);
        return false;
    }
    const auto reading = readSave(storage_.save());
    if (!reading.save || reading.save->xp <= tutorialSave_.xp || whole.writes < 2) {
        std::cerr << "the harvest loop made no progress (" << whole.writes << " saves written; "
                  << (reading.save ? describe(*reading.save) : reading.problem)
                  << "): its taps no longer do what they should, and the trial would test "
                     "nothing\n"
                  << logTail(log_);
        return false;
    }
    writesPerRun_ = whole.writes;
    std::cout << "a whole run of " << loop_.lastFrame() << " frames took "
              << fullRun_.count() / 1000 << " ms and wrote " << whole.writes
              << " saves: " << describe(*reading.save) << "\n";
    floor_ = *reading.save;
    return true;
}

KillPlan Trial::choosePlan() {
    KillPlan plan;
    const double pick = std::uniform_real_distribution<double>(0, 1)(random_);
    // Half the kills anywhere in a run (starting, loading, playing, saving); the rest at the
    // moments a save is most at risk.
    if (pick < 0.5) {
        plan.moment = Moment::ANY_TIME;
        plan.delay =
            microseconds(std::uniform_int_distribution<std::int64_t>(0, fullRun_.count())(random_));
        return plan;
    }
    // A run may write one save fewer than the whole run did, as its garden may start empty.
    plan.nth = std::uniform_int_distribution<int>(1, std::max(1, writesPerRun_ - 1))(random_);
    if (pick < 0.75) {
        plan.moment = Moment::DURING_A_WRITE;
        plan.delay = microseconds(std::uniform_int_distribution<int>(0, 300)(random_));
    } else {
        plan.moment = Moment::AFTER_A_LANDING;
        plan.delay = microseconds(std::uniform_int_distribution<int>(0, 3000)(random_));
    }
    return plan;
}

RunResult Trial::play(const KillPlan& plan) {
    // Past the loop's quit, so that a run that ends there ends by its own script.
    return playAndKill(
        plan,
        arguments(loop_.lastFrame() + 60, TUTORIAL_CLOCK_START + ++runs_ * RUN_CLOCK_STEP, storage_,
                  script_),
        storage_, log_, RUN_TIMEOUT);
}

int Trial::run() {
    std::ofstream(script_) << loop_.script();
    if (!prepare() || !calibrate())
        return 2;
    restoreFarm();
    std::map<Fault, int> faults;
    std::map<Moment, int> killsAt;
    int kills = 0, beforeFirstSave = 0, midWrite = 0, endedAlone = 0, laps = 1, played = 0;
    // When the kills came, in fifths of a whole run.
    std::array<int, 5> byFifth{};
    // Runs that end before their kill do not count; the limit only stops a loop whose kills
    // never come.
    while (kills < options_.kills && played < 3 * options_.kills) {
        const KillPlan plan = choosePlan();
        const RunResult result = play(plan);
        ++played;
        if (result.ending.killed) {
            ++kills;
            ++killsAt[plan.moment];
            beforeFirstSave += result.landed == 0;
            midWrite += leftOwnTemporary(storage_, result.pid);
            const auto fifth = result.lasted * static_cast<std::int64_t>(byFifth.size()) / fullRun_;
            ++byFifth[std::min<std::size_t>(static_cast<std::size_t>(fifth), byFifth.size() - 1)];
        } else {
            ++endedAlone;
        }
        const Verdict verdict = judge(result, floor_, storage_);
        const auto& findings = verdict.findings;
        for (const auto& finding : findings) {
            ++faults[finding.fault];
            std::cerr << "run " << runs_ << " (" << result.ending.describe() << " "
                      << name(plan.moment) << ", " << result.landed
                      << " saves landed): " << name(finding.fault) << ": " << finding.what << "\n";
        }
        if (!findings.empty())
            std::cerr << logTail(log_);
        if (findings.empty())
            floor_ = *verdict.save;
        // Each fault is counted once: the next run starts on a good farm again.
        if (!findings.empty() || floor_.xp >= LAP_XP) {
            restoreFarm();
            laps += findings.empty();
        }
        if (result.ending.killed && kills % 100 == 0)
            std::cout << kills << " kills..." << std::endl;
    }
    std::cout << "program kill trial: " << kills << " kills (" << killsAt[Moment::ANY_TIME] << " "
              << name(Moment::ANY_TIME) << ", " << killsAt[Moment::DURING_A_WRITE] << " "
              << name(Moment::DURING_A_WRITE) << ", " << killsAt[Moment::AFTER_A_LANDING] << " "
              << name(Moment::AFTER_A_LANDING) << "); " << beforeFirstSave
              << " before the run's first save, " << midWrite << " left a half-written temporary; "
              << endedAlone << " runs ended before their kill; " << laps
              << " laps from the tutorial's farm\n"
              << "kills by fifth of a whole run:";
    for (const int count : byFifth)
        std::cout << " " << count;
    std::cout << "\n"
              << "torn " << faults[Fault::TORN] << ", lost " << faults[Fault::LOST] << ", fresh "
              << faults[Fault::FRESH] << ", refused " << faults[Fault::REFUSED] << ", stale "
              << faults[Fault::STALE] << "; last save " << describe(floor_) << "\n";
    if (kills < options_.kills) {
        std::cerr << "only " << kills << " of " << played << " runs were killed\n";
        return 2;
    }
    const bool faultless = std::all_of(faults.begin(), faults.end(),
                                       [](const auto& count) { return count.second == 0; });
    return faultless ? 0 : 1;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--farm")
            options.farm = std::filesystem::absolute(value);
        else if (flag == "--tutorial")
            options.tutorial.emplace_back(value);
        else if (flag == "--kills" && std::atoi(value.c_str()) > 0)
            options.kills = std::atoi(value.c_str());
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || options.farm.empty() || options.tutorial.empty())
        return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: program_kill_trial --farm PATH --tutorial FILE [--tutorial FILE ...] "
                     "[--kills N] [--seed S]\n";
        return 2;
    }
    // Headless runs still open a window, on the offscreen driver.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software GL draws in the game's own thread: the runs are many and short, and the other
    // cores belong to the tests running beside the trial.
    ::setenv("LP_NUM_THREADS", "0", 0);
    try {
        platform::headless::TempFolder work;
        return Trial(*options, work.path()).run();
    } catch (const std::exception& e) {
        std::cerr << "program kill trial: " << e.what() << "\n";
        return 2;
    }
}
