#pragma once
// Files in the game's private storage folder. Names are relative paths inside it.
// Replacing writes are queued in order, finished in the background atomically, and
// report back on the game thread. Failures are also reported on stderr, once for each cause.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Files {
  public:
    // An empty error means the write landed.
    using WriteDone = std::function<void(const std::string& error)>;

    virtual ~Files() = default;
    virtual std::filesystem::path folder() const = 0;
    // Reads see queued writes: they return the newest content handed over. A missing file
    // reads as nullopt; any other failure throws std::runtime_error naming the file.
    // Every name-taking call throws std::invalid_argument for an absolute name or one with "..".
    virtual std::optional<std::string> read(std::string_view name) = 0;
    virtual bool exists(std::string_view name) = 0;
    // False when there was nothing to remove (or removing failed, reported on stderr).
    virtual bool remove(std::string_view name) = 0;
    // False when the data could not be added (reported on stderr).
    virtual bool append(std::string_view name, std::string_view data) = 0;
    virtual void writeAsync(std::string_view name, std::string data, WriteDone done = {}) = 0;
    // Runs the callbacks of finished writes; called by the loop on the game thread. A callback
    // that throws is reported on stderr and ends only itself.
    virtual void deliverCompleted() = 0;
    // Blocks until every queued write has finished (before the program exits).
    virtual void waitForWrites() = 0;
    virtual bool writesPending() const = 0;
    // Writes, appends and removals that have failed so far, finished writes only.
    virtual int failedChanges() const = 0;
};

}  // namespace platform
