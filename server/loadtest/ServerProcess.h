#pragma once
// A farm-server started as a child process on a free loopback port, so the load run can
// kill it with SIGKILL half-way through uploads and start it again on the same database.

#include <sys/types.h>

#include <string>
#include <vector>

namespace server {

class ServerProcess {
  public:
    // Starts `binary` with `args` plus the address and port, and waits until it answers.
    // Its request log goes to `logFile`. Throws std::runtime_error when it does not come up.
    ServerProcess(const std::string& binary, std::vector<std::string> args,
                  const std::string& logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    void killHard();  // SIGKILL, as a crash or the out-of-memory killer would
    void hangUp();    // SIGHUP: the server reads its news file again
    // SIGTERM, and the exit code once it has exited (-1 when it did not exit by itself).
    int terminate();

  private:
    int reap();
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace server
