#pragma once
// The storage folder on a POSIX file system. One background thread performs the replacing
// writes in the order they were queued, each one atomic: the old file stays whole until the
// new content is on disk.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Files.h"

namespace platform::sdl {

class PosixFiles final : public Files {
  public:
    // Runs on the writer thread between the finished temporary file and the rename; a hook
    // that throws std::system_error makes that write fail, as a full disk would.
    using BeforeRename = std::function<void(const std::string& name)>;

    // The folder is created by the first write when it does not exist yet.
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

    void setBeforeRename(BeforeRename hook);

  private:
    struct Write {
        std::string name;
        std::string data;
        std::vector<WriteDone> done;  // more than one when a later write replaced earlier ones
    };
    struct Completion {
        std::string name;
        WriteDone done;
        std::string error;
    };

    std::filesystem::path pathOf(std::string_view name) const;
    // Blocks until no write of `name` is queued or running, so that a synchronous change
    // cannot be overtaken by an older queued write.
    void settle(const std::string& name);
    const Write* newestQueued(const std::string& name) const;
    void writerLoop();
    std::string writeAtomically(const Write& write);

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Write> queue_;
    std::optional<Write> running_;
    std::deque<Completion> completed_;
    BeforeRename beforeRename_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace platform::sdl
