/*
 * Reports files created in or renamed into one folder, through inotify. The constructor sets the
 * watch, and wait() sleeps until events arrive or time runs out, then drains the queue. Events
 * that come between calls stay queued for the next.
 */
#include "FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace killtrial {

FolderWatch::FolderWatch(const std::filesystem::path& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0)
        throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
    if (::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        // close() may overwrite errno. It is called by hand since a throwing constructor runs no
        // destructor.
        const int cause = errno;
        ::close(fd_);
        throw std::runtime_error("cannot watch " + folder.string() + ": " + std::strerror(cause));
    }
}

FolderWatch::~FolderWatch() {
    ::close(fd_);
}

std::vector<FolderWatch::Event> FolderWatch::wait(std::chrono::microseconds timeout) {
    pollfd ready{fd_, POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    // What is left of the last second, in nanoseconds: 2,500,000 µs gives 2 s and 500,000,000 ns.
    const timespec limit{static_cast<time_t>(seconds.count()),
                         static_cast<long>((timeout - seconds).count() * 1000)};
    std::vector<Event> events;
    if (::ppoll(&ready, 1, &limit, nullptr) <= 0)
        return events;
    alignas(inotify_event) char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // The descriptor is non-blocking, so an emptied queue makes read() fail, and that ends the
        // loop.
        if (n <= 0)
            return events;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) {
                events.push_back(
                    {(event->mask & IN_MOVED_TO) != 0 ? Event::RENAMED_IN : Event::CREATED,
                     std::string(event->name)});
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace killtrial
