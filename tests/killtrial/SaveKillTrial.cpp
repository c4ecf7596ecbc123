// Kills a game that saves a growing farm in a loop, at random moments, and checks after each
// kill that the save file holds a whole save: the last one that had landed, or a later one.
//
//   save_kill_trial [--kills N] [--seed S] [--max-delay-ms M]
//
// Exit status 0 when no save was torn or lost.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/GroundRecords.h"
#include "farm/ResetRegistry.h"
#include "farm/SaveData.h"
#include "farm/SaveText.h"
#include "farm/TextNumber.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "farm/gameplay/GameStateHolder.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"
#include "scene/Stage.h"
#include "support/TestServices.h"

namespace {

constexpr float FRAME = 1.0f / 60;
// A 1 × 1 fence piece: one more record per step, so the farm grows until the grid is full.
constexpr std::uint32_t SMALL_BUILDING = 20;

struct Options {
    int kills = 1000;
    unsigned seed = 1;
    int maxDelayMs = 40;
};

void sendNumber(int fd, std::int64_t value) {
    // A short write on a pipe is only possible past PIPE_BUF bytes.
    if (write(fd, &value, sizeof value) != sizeof value)
        std::_Exit(3);
}

// The game that is killed: enters the farm its folder holds, then saves again and again,
// telling the parent the XP of every save known to have landed.
[[noreturn]] void runGame(const std::filesystem::path& folder, int reportFd) {
    test_support::TestServices services(text::embeddedResources());
    services.clock().set(1718000000000);
    platform::sdl::PosixFiles files(folder);
    platform::Services withFolder = platform::services();
    withFolder.files = &files;
    platform::installServices(withFolder);

    auto stage = scene::Stage::create(960, 640);
    auto game = farm::FarmGame::create(stage->juggler(), 1.5);
    stage->addChild(game);
    // The logo splash over the main menu, then into the farm as its play button leads.
    for (int i = 0; i < 120; ++i)
        stage->advanceTime(FRAME);
    game->play();
    for (int i = 0; i < 12; ++i)
        stage->advanceTime(FRAME);
    if (farm::FarmGame::ground() == nullptr)
        std::_Exit(4);
    farm::FarmGame::tutorialStage = farm::SaveData::SAVING_STAGE;
    farm::Ground& ground = *farm::FarmGame::ground();
    sendNumber(reportFd, -1);  // ready

    std::int32_t column = 0, row = 0;
    for (;;) {
        // One more building where the grid is free, then a gain of XP, which only grows: two
        // saves in one frame.
        while (column < farm::Ground::GRID) {
            const farm::Point at = farm::Utils::gridToPixel(column, row);
            const bool free = ground.buildingsData[column][row].typeId == -1 &&
                              !ground.isPositionFilled(at.x, at.y, 1, 1);
            if (++row == farm::Ground::GRID)
                row = 0, ++column;
            if (!free)
                continue;
            farm::Building request;
            request.typeId = SMALL_BUILDING;
            request.posX = static_cast<std::int32_t>(at.x);
            request.posY = static_cast<std::int32_t>(at.y);
            ground.addBulding(request);
            break;
        }
        farm::GameStateHolder::addXP(1);
        const std::int64_t issued = farm::GameStateHolder::currentXP();
        services.clock().advance(1000);
        // Frames go on while the writer works; once it is idle, this XP is on disk.
        do {
            stage->advanceTime(FRAME);
            files.deliverCompleted();
        } while (files.writesPending());
        sendNumber(reportFd, issued);
    }
}

// Empty when the folder's save is whole and at least as new as `landedXp`, else what is
// wrong with it.
std::string checkSave(const std::filesystem::path& folder, std::int64_t landedXp) {
    const auto file = folder / "data" / std::string(farm::SaveData::SAVE_FILE);
    if (!std::filesystem::exists(folder / "data"))
        return landedXp < 0 ? std::string() : "the save is gone";
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        if (entry.path().filename().string().starts_with(farm::SaveData::DAMAGED_PREFIX))
            return "the game found a damaged save and moved it aside";
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return landedXp < 0 ? std::string() : "the save is gone";
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto plain = farm::XORcipher::decodeStrict(bytes.str());
    if (!plain)
        return "torn: not a ciphered text";
    std::string problem;
    const auto save = farm::SaveText::parse(*plain, problem);
    if (!save)
        return "torn: " + problem;
    const farm::GroundText ground = farm::GroundText::parse(save->sections[1]);
    if (!ground.problems.empty())
        return "torn: " + ground.problems.front();
    const auto header = farm::SaveText::fields(save->sections[0]);
    const double xp = farm::TextNumber::parse(header[5]);
    if (xp < static_cast<double>(landedXp))
        return "lost: the save holds " + std::to_string(xp) + " XP, a later save had landed";
    return {};
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (flag == "--kills" && value > 0)
            options.kills = value;
        else if (flag == "--seed")
            options.seed = static_cast<unsigned>(value);
        else if (flag == "--max-delay-ms" && value > 0)
            options.maxDelayMs = value;
        else
            return std::nullopt;
    }
    if (argc % 2 == 0)
        return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: save_kill_trial [--kills N] [--seed S] [--max-delay-ms M]\n";
        return 2;
    }
    platform::headless::TempFolder folder;
    std::mt19937 random(options->seed);
    std::uniform_int_distribution<int> delay(0, options->maxDelayMs);
    int torn = 0, lost = 0;
    std::int64_t landed = -1;
    for (int kill = 0; kill < options->kills; ++kill) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            close(pipeFds[0]);
            runGame(folder.path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        std::int64_t message = 0;
        bool ready = false;
        while (!ready && read(pipeFds[0], &message, sizeof message) == sizeof message)
            ready = message == -1;
        if (!ready) {
            std::cerr << "kill " << kill << ": the game ended before it was ready\n";
            waitpid(child, nullptr, 0);
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::cerr << "kill " << kill << ": the game ended before it was killed\n";
            return 2;
        }
        while (read(pipeFds[0], &message, sizeof message) == sizeof message)
            landed = std::max(landed, message);
        close(pipeFds[0]);
        const std::string problem = checkSave(folder.path(), landed);
        if (!problem.empty()) {
            std::cerr << "kill " << kill << ": " << problem << "\n";
            (problem.starts_with("lost") || problem.starts_with("the save is gone") ? lost
                                                                                    : torn)++;
            // Start over from a clean folder, so one fault is counted once.
            std::filesystem::remove_all(folder.path() / "data");
            landed = -1;
        }
    }
    std::cout << "save kill trial: " << options->kills << " kills, " << torn << " torn, " << lost
              << " lost saves; last landed XP " << landed << "\n";
    if (landed < 0) {
        std::cerr << "no save ever landed: the trial tested nothing\n";
        return 2;
    }
    return torn == 0 && lost == 0 ? 0 : 1;
}
