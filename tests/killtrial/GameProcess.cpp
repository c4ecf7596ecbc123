/*
 * Runs a program by fork and exec with its output in a log, and keeps how it ended. The first wait
 * that reaps the child stores its ending; polling and killing both consult that stored value
 * first, so a reaped pid is not signalled or waited for again.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace killtrial {

GameProcess::GameProcess(const std::vector<std::string>& arguments,
                         const std::filesystem::path& log) {
    // Everything the child needs is made before the fork: it only redirects and execs.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // dup2 clears close-on-exec on its copies, so the program keeps its output while this
    // descriptor vanishes at exec.
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd < 0)
        throw std::runtime_error("cannot write " + log.string() + ": " + std::strerror(errno));
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(logFd);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    // Code 127 appears only when execv fails; _exit keeps the child from flushing stdio buffers
    // copied from the parent.
    if (pid_ == 0) {
        ::dup2(logFd, STDOUT_FILENO);
        ::dup2(logFd, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(logFd);
}

GameProcess::~GameProcess() {
    kill();
}

void GameProcess::record(int status) {
    Ending ending;
    if (WIFEXITED(status)) {
        ending.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ending.signal = WTERMSIG(status);
        // A SIGKILL sent by anyone else, such as the system when memory runs out, does not count
        // as ours.
        ending.killed = killSent_ && ending.signal == SIGKILL;
    }
    ending_ = ending;
}

const std::optional<GameProcess::Ending>& GameProcess::ending() {
    int status = 0;
    if (!ending_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
        record(status);
    return ending_;
}

const GameProcess::Ending& GameProcess::kill() {
    if (!ending()) {
        killSent_ = true;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        record(status);
    }
    return *ending_;
}

std::string GameProcess::Ending::describe() const {
    if (killed)
        return "killed";
    if (signal != 0)
        return std::string("ended by signal ") + ::strsignal(signal);
    return "exited with code " + std::to_string(exitCode);
}

}  // namespace killtrial
