#pragma once
// The files created in a folder and the files renamed into it, as they happen (inotify): how
// the trial sees a running game start a write and land it without slowing the game down.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace killtrial {

class FolderWatch {
  public:
    struct Event {
        enum Kind { CREATED, RENAMED_IN } kind;
        std::string name;
    };

    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // The events that arrive within `timeout` (returns as soon as there are any); none when
    // nothing happened.
    std::vector<Event> wait(std::chrono::microseconds timeout);

  private:
    int fd_;
};

}  // namespace killtrial
