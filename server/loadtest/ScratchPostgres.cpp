/*
 * Sets up a PostgreSQL cluster by running the PostgreSQL command-line tools as child processes,
 * and removes it afterwards. The constructor works in a fixed order: folder, owner, initdb, start,
 * since later steps use the folder and user name set by earlier ones. Tool calls go through run(),
 * which waits for the child and turns a failure into an exception. The destructor and the
 * constructor's failure path share stop(), which shuts the server down before deleting its folder.
 */
#include "ScratchPostgres.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

std::filesystem::path binaries() {
    const char* custom = std::getenv("FARM_PG_BIN");
    return custom ? custom : "/usr/lib/postgresql/15/bin";
}

std::string tail(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace

ScratchPostgres::ScratchPostgres() {
    std::string pattern = (std::filesystem::temp_directory_path() / "farm-pg-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so afterwards `pattern` holds the path of
    // the folder it made.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("postgres: cannot make a temporary folder");
    folder_ = pattern;
    try {
        if (geteuid() == 0) {
            // The cluster's files must belong to the user that runs it.
            const passwd* nobody = getpwnam("nobody");
            if (!nobody)
                throw std::runtime_error("postgres: no user \"nobody\" to run the cluster as");
            if (chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                throw std::runtime_error("postgres: cannot hand " + folder_.string() +
                                         " to nobody");
            user_ = "nobody";
        } else {
            const passwd* self = getpwuid(geteuid());
            user_ = self ? self->pw_name : "postgres";
        }
        const auto data = (folder_ / "data").string();
        run({(binaries() / "initdb").string(), "-D", data, "-U", user_, "-A", "trust", "-E", "UTF8",
             "--locale=C", "--no-sync"});
        // Set before start() because pg_ctl can report failure, for instance on its timeout, while
        // a server process is already running; stop() then still tries to shut it down.
        started_ = true;
        start();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the cleanup has
        // to happen here.
        stop();
        throw;
    }
}

ScratchPostgres::~ScratchPostgres() {
    stop();
}

std::string ScratchPostgres::conninfo() const {
    return "host=" + folder_.string() + " port=5432 dbname=postgres user=" + user_;
}

void ScratchPostgres::start() const {
    // With no listen address the port number only becomes part of the socket's file name inside
    // folder_, so several clusters can use 5432 side by side. -w makes pg_ctl wait up to the 60
    // seconds given by -t.
    run({(binaries() / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-l",
         (folder_ / "server.log").string(), "-w", "-t", "60", "-o",
         "-k " + folder_.string() + " -c listen_addresses='' -p 5432", "start"});
}

void ScratchPostgres::restart() {
    run({(binaries() / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate",
         "-w", "stop"});
    start();
}

std::string ScratchPostgres::freshDatabase() {
    const std::string name = "farm" + std::to_string(++databases_);
    run({(binaries() / "createdb").string(), "-h", folder_.string(), "-p", "5432", "-U", user_,
         name});
    return "host=" + folder_.string() + " port=5432 dbname=" + name + " user=" + user_;
}

void ScratchPostgres::run(const std::vector<std::string>& command) const {
    std::vector<std::string> full;
    // As root the command is run through runuser, so user_ must be set before the first call.
    if (geteuid() == 0)
        full = {"runuser", "-u", user_, "--"};
    full.insert(full.end(), command.begin(), command.end());
    // argv points into the strings of `full`, which must stay unchanged until the exec.
    std::vector<char*> argv;
    for (auto& word : full)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const auto output = folder_ / "tools.log";
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t child = fork();
    if (child == 0) {
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached when the exec failed; _exit leaves without flushing stream buffers copied from
        // the parent.
        _exit(127);
    }
    if (out >= 0)
        ::close(out);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("postgres: " + command[0] + " failed:\n" + tail(output) +
                                 tail(folder_ / "server.log"));
    }
}

void ScratchPostgres::stop() noexcept {
    if (started_) {
        try {
            run({(binaries() / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m",
                 "immediate", "-w", "stop"});
        } catch (const std::exception&) {
            // A cluster that never came up has nothing to stop.
        }
        started_ = false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace server
