/*
 * Keeps named files under one folder: whole-file writes go to a background thread, while reads,
 * appends and removals run on the calling thread. writeAsync fills queue_, writerLoop takes each
 * write through running_ to writeAtomically and leaves the outcome in completed_, and
 * deliverCompleted reports failures and runs the callbacks on whichever thread calls it. mutex_
 * guards this shared state; wake_ tells the writer there is work, and idle_ tells waiters that a
 * write has ended. read and exists look at waiting writes before the disk, and append and remove
 * first wait for writes of the same name.
 */
#include "platform/sdl/PosixFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace platform::sdl {

namespace {

std::string osError(int error) {
    return std::strerror(error);
}

std::string inQuotes(std::string_view name) {
    std::string out(1, '"');
    out.append(name);
    out.push_back('"');
    return out;
}

void checkName(std::string_view name) {
    const std::filesystem::path path(name);
    bool bad = name.empty() || path.is_absolute() || path.has_root_path();
    // Parts are compared whole, so "data/a..b" passes while "data/../b" is refused.
    for (const auto& part : path)
        bad = bad || part == "..";
    if (bad) {
        throw std::invalid_argument(std::string("file name ") + inQuotes(name) +
                                    " is not a relative path inside the storage folder");
    }
}

// Closes the descriptor when the scope ends, whatever path leaves it.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a late write error, so callers that write check it.
    int close() {
        // The descriptor is forgotten even when closing fails, so the destructor cannot close a
        // number the system may have handed out again.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// write may accept less than it was given, so the accepted bytes are cut off the front and the
// rest is offered again: of 10 bytes with 4 taken, 6 remain. Empty data succeeds without a call.
// After false, errno holds the reason, so callers must read it before calling anything else.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

constexpr std::string_view TEMPORARY_PREFIX = ".~";
constexpr std::string_view TEMPORARY_END = ".tmp";
// Folders this far below the storage folder are searched for stale temporary files.
constexpr int STALE_SEARCH_DEPTH = 2;

// Must match the names writeAtomically builds, or leftovers would stay and real files could be
// deleted. "save" becomes ".~save.123-1.tmp" for the first writer of process 123.
bool isTemporaryName(const std::string& name) {
    return name.starts_with(TEMPORARY_PREFIX) && name.ends_with(TEMPORARY_END);
}

std::string uniqueTemporarySuffix() {
    static std::atomic<unsigned> writers{0};
    std::string suffix(1, '.');
    suffix.append(std::to_string(::getpid())).push_back('-');
    suffix.append(std::to_string(++writers)).append(TEMPORARY_END);
    return suffix;
}

}  // namespace

// Members are built in the order the class declares them. The lock comes after the set that report
// uses, and the thread comes last, so it starts with everything it touches ready and does not
// start at all if lockFolder throws.
PosixFiles::PosixFiles(std::filesystem::path folder)
    : folder_(std::move(folder)),
      temporarySuffix_(uniqueTemporarySuffix()),
      lockFd_(lockFolder()),
      writer_([this] { writerLoop(); }) {}

PosixFiles::~PosixFiles() {
    waitForWrites();
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the writer cannot test its wait condition, miss the change and
        // then sleep through the notification. The lock file is closed after the join, which keeps
        // other games out until the last write has ended.
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

int PosixFiles::lockFolder() {
    const auto unwritable = [this](int cause) {
        report({"the storage folder " + inQuotes(folder_.string()) + " cannot be written (" +
                    osError(cause) + "): nothing the game stores will be kept",
                cause});
        return -1;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec)
        return unwritable(ec.value());
    // Read-only is enough for the lock, so a lock file left by another user still serves.
    const auto lockPath = folder_ / LOCK_FILE;
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return unwritable(errno);
    // LOCK_NB makes a held lock fail at once instead of waiting for the other game to end. The
    // lock lasts as long as this descriptor stays open, which is why it is returned and kept.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            throw FolderInUse("the storage folder " + inQuotes(folder_.string()) +
                              " is in use by another running game");
        }
        // A file system without locks (some network shares) still stores; it only cannot
        // keep a second game out.
        report({"warning: the storage folder " + inQuotes(folder_.string()) +
                    " cannot be locked (" + osError(cause) + "): run one game at a time on it",
                cause});
        // Returns before the clean-up: without the lock, a temporary file here could belong to a
        // game that is still writing.
        return -1;
    }
    // The lock is ours, so every temporary file in the folder is a stopped writer's.
    removeStaleTemporaries();
    return fd;
}

void PosixFiles::removeStaleTemporaries() const {
    std::error_code ec;
    // Paths are gathered first and deleted afterwards, so the folder does not change under the
    // iterator. Depth counts from 0 for entries directly in the folder: with a limit of 2,
    // a/b/file is still looked at, but a folder a/b/c is not entered.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The game's files sit in data/; a folder named by hand may hold a whole tree besides.
        if (it.depth() >= STALE_SEARCH_DEPTH)
            it.disable_recursion_pending();
        // Kept apart from ec, which ends the loop: one entry that cannot be examined does not stop
        // the search.
        std::error_code entryError;
        if (it->is_regular_file(entryError) && isTemporaryName(it->path().filename().string()))
            stale.push_back(it->path());
    }
    for (const auto& path : stale)
        std::filesystem::remove(path, ec);
}

// The cause alone is the key, so a full disk gives one line even when several files fail;
// failedChanges_ still counts each of them. The set has no lock, so the writer thread passes its
// failures through completed_ instead of calling this.
void PosixFiles::report(const Failure& failure) {
    if (!reportedCauses_.insert(failure.cause).second)
        return;
    std::cerr << failure.message << '\n';
}

// For callers that do not hold mutex_. writerLoop already holds it and raises the counter
// directly, since locking it twice would deadlock.
void PosixFiles::countFailure() {
    std::lock_guard lock(mutex_);
    ++failedChanges_;
}

int PosixFiles::failedChanges() const {
    std::lock_guard lock(mutex_);
    return failedChanges_;
}

std::filesystem::path PosixFiles::pathOf(std::string_view name) const {
    // The check has to come before the join: an absolute right-hand side would replace folder_
    // altogether.
    checkName(name);
    return folder_ / std::filesystem::path(name);
}

// The caller must hold mutex_ and use the pointer only while holding it. The search runs from the
// back to find the latest content, and running_ comes last because it left the queue before
// anything still in it.
const PosixFiles::Write* PosixFiles::newestQueued(const std::string& name) const {
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        if (it->name == name)
            return &*it;
    }
    if (running_ && running_->name == name)
        return &*running_;
    return nullptr;
}

void PosixFiles::settle(const std::string& name) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return newestQueued(name) == nullptr; });
}

// Content waiting to be written is returned as if it were stored, so a caller sees its own write
// at once. If that write then fails, later reads give the old file again. A missing file gives
// nullopt, an empty one an empty string.
std::optional<std::string> PosixFiles::read(std::string_view name) {
    const auto path = pathOf(name);
    {
        std::lock_guard lock(mutex_);
        if (const Write* pending = newestQueued(std::string(name)))
            return pending->data;
    }
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return std::nullopt;
        throw std::runtime_error(std::string("cannot read ") + inQuotes(name) + ": " +
                                 osError(errno));
    }
    std::string content;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error(std::string("cannot read ") + inQuotes(name) + ": " +
                                     osError(errno));
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

bool PosixFiles::exists(std::string_view name) {
    const auto path = pathOf(name);
    {
        std::lock_guard lock(mutex_);
        if (newestQueued(std::string(name)))
            return true;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool PosixFiles::remove(std::string_view name) {
    const auto path = pathOf(name);
    // Without this wait, a write queued earlier could bring the file back after its removal. False
    // is returned both for a missing file and for a failure, but just the failure is counted.
    settle(std::string(name));
    if (::unlink(path.c_str()) == 0)
        return true;
    if (errno != ENOENT) {
        const int cause = errno;
        countFailure();
        report({"cannot remove " + inQuotes(name) + ": " + osError(cause), cause});
    }
    return false;
}

bool PosixFiles::append(std::string_view name, std::string_view data) {
    const auto path = pathOf(name);
    settle(std::string(name));
    std::error_code ec;
    // The error is not looked at here, because a missing folder makes the open below fail with its
    // own reason.
    std::filesystem::create_directories(path.parent_path(), ec);
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    // Each step runs only if the ones before it succeeded, so errno belongs to the first that
    // failed.
    if (!fd.valid() || !writeAll(fd.get(), data) || fd.close() != 0) {
        const int cause = errno;
        countFailure();
        report({"cannot append to " + inQuotes(name) + ": " + osError(cause), cause});
        return false;
    }
    return true;
}

void PosixFiles::writeAsync(std::string_view name, std::string data, WriteDone done) {
    // A bad name throws here, in the caller; writeAtomically builds its path on the writer thread
    // without checking again.
    checkName(name);
    {
        std::lock_guard lock(mutex_);
        Write write{std::string(name), std::move(data), {}};
        if (done)
            write.done.push_back(std::move(done));
        queue_.push_back(std::move(write));
    }
    wake_.notify_one();
}

// Completions are taken one at a time and the mutex is released before the callback, so a callback
// may queue another write or read a file. Outcomes that arrive meanwhile are delivered in the same
// call.
void PosixFiles::deliverCompleted() {
    while (true) {
        Completion completion;
        {
            std::lock_guard lock(mutex_);
            if (completed_.empty())
                return;
            completion = std::move(completed_.front());
            completed_.pop_front();
        }
        if (completion.failure.cause != 0)
            report(completion.failure);
        if (!completion.done)
            continue;
        try {
            // The message is empty after a successful write. An exception is printed and the loop
            // goes on, so one callback cannot keep the others from running.
            completion.done(completion.failure.message);
        } catch (const std::exception& e) {
            std::cerr << "error: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "error: unknown exception after writing " << inQuotes(completion.name)
                      << '\n';
        }
    }
}

// Returns when the files are written, not when callbacks have run; those still need
// deliverCompleted.
void PosixFiles::waitForWrites() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !running_; });
}

bool PosixFiles::writesPending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || running_;
}

void PosixFiles::setBeforeRename(BeforeRename hook) {
    std::lock_guard lock(mutex_);
    beforeRename_ = std::move(hook);
}

// Holds the mutex except while writeAtomically works on the disk. Stopping ends the loop only once
// the queue is empty.
void PosixFiles::writerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        Write write = std::move(queue_.front());
        queue_.pop_front();
        // A later write of the same file replaces this one; its callbacks learn that write's fate.
        auto later = std::find_if(queue_.begin(), queue_.end(),
                                  [&](const Write& w) { return w.name == write.name; });
        if (later != queue_.end()) {
            // Earlier callbacks go in front to keep their order. With A1, B, A2 queued, A1 is
            // dropped, B is written, then A2 is written and answers the callbacks of A1 and then
            // A2.
            later->done.insert(later->done.begin(), std::make_move_iterator(write.done.begin()),
                               std::make_move_iterator(write.done.end()));
            continue;
        }
        // Moved here before unlocking, so newestQueued still finds the content during the disk
        // work. Only this thread changes running_, so it can read it without the lock.
        running_ = std::move(write);
        lock.unlock();
        const Failure failure = writeAtomically(*running_);
        lock.lock();
        if (failure.cause != 0)
            ++failedChanges_;
        // A failed write without callbacks still needs an entry, or deliverCompleted would have
        // nothing to report.
        if (running_->done.empty() && failure.cause != 0)
            completed_.push_back({running_->name, {}, failure});
        for (auto& done : running_->done)
            completed_.push_back({running_->name, std::move(done), failure});
        // Cleared after the outcomes are queued and under the same lock, so whoever waitForWrites
        // releases finds them in completed_. All waiters are woken because they may wait for
        // different names.
        running_.reset();
        idle_.notify_all();
    }
}

PosixFiles::Failure PosixFiles::writeAtomically(const Write& write) {
    const auto target = folder_ / std::filesystem::path(write.name);
    const auto dir = target.parent_path();
    // In the target's own folder, since rename cannot move a file between file systems.
    const auto temp =
        dir / (std::string(TEMPORARY_PREFIX) + target.filename().string() + temporarySuffix_);
    // The error number arrives as an argument, read before unlink can change errno. The cause must
    // not be 0, which would count as success.
    const auto failure = [&](std::string_view step, int error) {
        ::unlink(temp.c_str());
        // A short write with no error number set is still a failure.
        const int cause = error != 0 ? error : EIO;
        return Failure{std::string("cannot write ") + inQuotes(write.name) + ": " +
                           std::string(step) + ": " + osError(cause),
                       cause};
    };

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return failure("creating its folder", ec.value());
    {
        Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!fd.valid())
            return failure("creating the temporary file", errno);
        if (!writeAll(fd.get(), write.data))
            return failure("writing", errno);
        // The data must reach the disk before the rename, or a power cut could leave the new name
        // on incomplete content.
        if (::fsync(fd.get()) != 0)
            return failure("flushing to disk", errno);
        if (fd.close() != 0)
            return failure("closing", errno);
    }
    BeforeRename hook;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the hook runs without the mutex and may call methods that lock it.
        hook = beforeRename_;
    }
    if (hook) {
        try {
            hook(write.name);
        } catch (const std::system_error& e) {
            return failure("before replacing the old file", e.code().value());
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return failure("replacing the old file", errno);
    // Flushing the folder makes the rename itself last through a power cut. Its result is not
    // checked, as the new file is already in place by then.
    Descriptor folderFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.valid())
        ::fsync(folderFd.get());
    return {};
}

}  // namespace platform::sdl
