#pragma once
// One run of the real game program, its output going to a log file, that can be killed with
// SIGKILL at any moment; it is never left running when the object goes away.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace killtrial {

class GameProcess {
  public:
    struct Ending {
        bool killed = false;  // by our SIGKILL
        int exitCode = -1;    // when it ended on its own
        int signal = 0;       // when another signal ended it
        std::string describe() const;
    };

    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Looks without waiting; empty while it runs.
    const std::optional<Ending>& ending();
    // SIGKILL, then waits for it to be gone; what ended it if it had already ended.
    const Ending& kill();

  private:
    void record(int status);

    pid_t pid_;
    bool killSent_ = false;
    std::optional<Ending> ending_;
};

}  // namespace killtrial
