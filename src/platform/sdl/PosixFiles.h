#pragma once
// The storage folder on a POSIX file system. One background thread performs the replacing
// writes in the order they were queued, each one atomic: the old file stays whole until the
// new content is on disk. The folder belongs to one writer at a time: a lock file inside it
// keeps a second running game out.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Files.h"

namespace platform::sdl {

class PosixFiles final : public Files {
  public:
    struct FolderInUse : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Runs on the writer thread between the finished temporary file and the rename; a hook
    // that throws std::system_error makes that write fail, as a full disk would.
    using BeforeRename = std::function<void(const std::string& name)>;

    // The name of the lock file inside the folder.
    static constexpr std::string_view LOCK_FILE = ".lock";

    // Creates the folder, takes its lock and removes the temporary files a stopped writer
    // left. Throws FolderInUse when another writer holds the lock. A folder that cannot be
    // created or written is reported on stderr and the object still works: every change then
    // fails and is reported like any other failure.
    explicit PosixFiles(std::filesystem::path folder);
    // Finishes the queued writes; callbacks not yet delivered are dropped.
    ~PosixFiles() override;
    PosixFiles(const PosixFiles&) = delete;
    PosixFiles& operator=(const PosixFiles&) = delete;

    std::filesystem::path folder() const override { return folder_; }
    std::optional<std::string> read(std::string_view name) override;
    bool exists(std::string_view name) override;
    bool remove(std::string_view name) override;
    bool append(std::string_view name, std::string_view data) override;
    void writeAsync(std::string_view name, std::string data, WriteDone done = {}) override;
    void deliverCompleted() override;
    void waitForWrites() override;
    bool writesPending() const override;
    int failedChanges() const override;

    void setBeforeRename(BeforeRename hook);

  private:
    struct Write {
        std::string name;
        std::string data;
        std::vector<WriteDone> done;  // more than one when a later write replaced earlier ones
    };
    // What went wrong, and the system's error number that says why (0: no failure).
    struct Failure {
        std::string message;
        int cause = 0;
    };
    struct Completion {
        std::string name;
        WriteDone done;
        Failure failure;
    };

    std::filesystem::path pathOf(std::string_view name) const;
    // Blocks until no write of `name` is queued or running, so that a synchronous change
    // cannot be overtaken by an older queued write.
    void settle(const std::string& name);
    const Write* newestQueued(const std::string& name) const;
    void writerLoop();
    Failure writeAtomically(const Write& write);
    // Takes the folder's lock; -1 when the folder takes no lock file (reported).
    int lockFolder();
    void removeStaleTemporaries() const;
    // Writes the failure to stderr unless one with the same cause was already written: a full
    // or read-only folder fails every change, and one line says so.
    void report(const Failure& failure);
    void countFailure();

    std::filesystem::path folder_;
    // Temporary files are named after the process and the writer, so no two writers share one.
    std::string temporarySuffix_;
    std::set<int> reportedCauses_;  // game thread only
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Write> queue_;
    std::optional<Write> running_;
    std::deque<Completion> completed_;
    BeforeRename beforeRename_;
    bool stopping_ = false;
    int failedChanges_ = 0;
    int lockFd_;  // released when the descriptor closes
    std::thread writer_;
};

}  // namespace platform::sdl
