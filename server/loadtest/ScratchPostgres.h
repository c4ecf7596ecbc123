#pragma once
// A throwaway PostgreSQL cluster for the storage tests and the load run: made with initdb in
// a temporary folder, started with pg_ctl as an unprivileged user (PostgreSQL refuses to run
// as root), reachable only through a socket in that folder, and removed at the end.

#include <filesystem>
#include <string>
#include <vector>

namespace server {

class ScratchPostgres {
  public:
    // Throws std::runtime_error carrying the tools' own output when the cluster cannot start.
    ScratchPostgres();
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    // The libpq connection string of the cluster's first database.
    std::string conninfo() const;
    // Creates an empty database and returns its connection string.
    std::string freshDatabase();
    // Stops the cluster at once and starts it again, dropping every client connection.
    void restart();

  private:
    void run(const std::vector<std::string>& command) const;
    void start() const;
    void stop() noexcept;

    std::filesystem::path folder_;
    std::string user_;
    bool started_ = false;
    int databases_ = 0;
};

}  // namespace server
