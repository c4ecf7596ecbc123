/*
 * Runs a server binary as a child process and controls it by signals. The constructor picks a
 * loopback port, forks, and then polls that port until a connection succeeds, the child exits or
 * the tries run out. pid_ is the shared state: positive while there is a child to signal and wait
 * for, and -1 once it has been reaped, which turns later calls into no-ops.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace server {

namespace {

// A port nobody listens on now; the server binds it right after.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address still has port 0 here, which asks the kernel to choose; getsockname then reads
    // the chosen number back.
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(s);
        throw std::runtime_error("no free port");
    }
    ::close(s);
    return ntohs(address.sin_port);
}

bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& binary, std::vector<std::string> args,
                             const std::string& logFile)
    : port_(freePort()) {
    args.insert(args.begin(), binary);
    // "--port" has to stay last, because the number pushed next is its value.
    for (const std::string extra : {"--address", "127.0.0.1", "--port"})
        args.push_back(extra);
    args.push_back(std::to_string(port_));
    std::vector<char*> argv;
    for (auto& word : args)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (log >= 0)
        ::close(log);
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + binary);
    // 200 tries with 50 ms pauses give the server about 10 seconds to start listening.
    for (int i = 0; i < 200; ++i) {
        if (accepts(port_))
            return;
        int status = 0;
        // WNOHANG returns at once while the child still runs. A match means the child is now
        // reaped, so its number must not be signalled again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(binary + " exited at start; see " + logFile);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The destructor will not run after this throw, so the child is killed and reaped here.
    killHard();
    throw std::runtime_error(binary + " did not start listening; see " + logFile);
}

ServerProcess::~ServerProcess() {
    terminate();
}

void ServerProcess::killHard() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        reap();
    }
}

int ServerProcess::terminate() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    return reap();
}

void ServerProcess::hangUp() {
    if (pid_ > 0)
        ::kill(pid_, SIGHUP);
}

int ServerProcess::reap() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // The system may reuse the number once the child is reaped; clearing it keeps a later signal
    // from reaching an unrelated process.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace server
