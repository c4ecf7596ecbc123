/*
 * Drives PosixFiles from the game's side and then looks at the real folder to see what reached the
 * disk. A write is queued and carried out by a writer thread; waitForWrites lets that queue run
 * dry, and deliverCompleted then runs the callbacks on the calling thread, so tests that look at
 * results call the two in that order. The hook set by setBeforeRename runs on the writer's side
 * between filling the temporary file and replacing the old one, and tests use it to fail, hold or
 * observe a write at that point.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"

namespace {

using platform::headless::TempFolder;
using platform::sdl::PosixFiles;

// Goes round PosixFiles, whose own read also sees queued content, so this shows what is really on
// the disk. A missing file gives an empty string, the same as an empty file.
std::string onDisk(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names are relative to `folder` and include hidden files such as .lock. Folders are left out, so
// an empty one goes unnoticed.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory())
            names.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return names;
}

// The members are built in the order written, and each needs the one before it. On the way out
// `files` goes first, while its folder still exists.
class FilesTest : public ::testing::Test {
  protected:
    TempFolder temp;
    std::filesystem::path folder = temp.path() / "data";
    PosixFiles files{folder};
};

TEST_F(FilesTest, RapidWritesOfOneFileLeaveTheLastContentAndReportEveryWrite) {
    std::vector<std::string> results;
    for (int i = 0; i < 200; ++i) {
        // The callbacks push into `results` without a lock, which holds because they run on this
        // thread inside deliverCompleted.
        files.writeAsync("save.dat", "content " + std::to_string(i),
                         [&results](const std::string& error) { results.push_back(error); });
    }
    files.waitForWrites();
    files.deliverCompleted();
    EXPECT_EQ(onDisk(folder / "save.dat"), "content 199");
    // Two hundred empty strings: a write overtaken by a newer one of the same file still reports,
    // and reports success.
    EXPECT_EQ(results, std::vector<std::string>(200, ""));
    EXPECT_EQ(files.read("save.dat"), "content 199");
}

TEST_F(FilesTest, QueueIsEmptyAfterWaitingRightAfterAWrite) {
    files.writeAsync("sound", "false");
    files.waitForWrites();
    EXPECT_FALSE(files.writesPending());
    EXPECT_EQ(onDisk(folder / "sound"), "false");
}

TEST_F(FilesTest, WriteStoppedBeforeItsRenameLeavesTheOldFileWholeAndReportsOnTheGameThread) {
    files.writeAsync("save.dat", "old save");
    files.waitForWrites();
    // Throws where a full disk would be noticed, with the new content already in the temporary
    // file and the old save still under its name.
    files.setBeforeRename(
        [](const std::string&) { throw std::system_error(ENOSPC, std::generic_category()); });

    std::string error;
    std::thread::id reportedOn;
    bool called = false;
    files.writeAsync("save.dat", "new save", [&](const std::string& e) {
        called = true;
        error = e;
        reportedOn = std::this_thread::get_id();
    });
    files.waitForWrites();
    // By now the write has failed, yet its callback must not have run. Reading `called` here is no
    // race, since the writer leaves the callback to deliverCompleted.
    EXPECT_FALSE(called) << "reports wait for the game thread";
    files.deliverCompleted();

    ASSERT_TRUE(called);
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    EXPECT_NE(error.find("\"save.dat\""), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(onDisk(folder / "save.dat"), "old save");
    // The failed content must not linger in memory either: read has to fall back to what the disk
    // holds.
    EXPECT_EQ(files.read("save.dat"), "old save");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{".lock", "save.dat"}))
        << "no temporary file is left behind";
}

// Holds the writer inside a write until released, to look at the state while it is queued.
class WriterGate {
  public:
    // Runs on the writer thread. The wait gives up the mutex, so waitUntilHeld and open can get
    // in, and its condition covers an open that came first. The gate stays open once opened, so
    // later writes pass straight through.
    void hold(const std::string&) {
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    // Tests `held_` before sleeping, so it returns at once if the writer arrived first and its
    // notification has already gone by.
    void waitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return held_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool open_ = false;
};

TEST_F(FilesTest, ReadsAndRemovalsSeeWritesStillInTheQueue) {
    WriterGate gate;
    files.setBeforeRename([&gate](const std::string& name) { gate.hold(name); });
    files.writeAsync("save.dat", "first");
    // Makes sure the first write is inside the hook before the second is queued. Without it the
    // first might be finished, or not yet begun, and the checks below would depend on timing.
    gate.waitUntilHeld();
    files.writeAsync("save.dat", "second");

    EXPECT_TRUE(files.writesPending());
    EXPECT_TRUE(files.exists("save.dat"));
    // Neither write has landed yet, so this answer can come only from the queue, and the newest
    // content wins.
    EXPECT_EQ(files.read("save.dat"), "second");

    // The gate is opened from another thread because remove may have to wait for the held write;
    // opening it after remove on this thread could then hang the test.
    std::thread release([&gate] { gate.open(); });
    EXPECT_TRUE(files.remove("save.dat"));
    release.join();
    // Also keeps the writer from reaching for `gate` after the test body ends, as the gate is a
    // local and `files` outlives it.
    files.waitForWrites();
    EXPECT_FALSE(files.exists("save.dat")) << "an older queued write must not bring it back";
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat"));
}

TEST_F(FilesTest, SynchronousOperations) {
    // An absent file reads as nullopt, which a caller can tell from an empty string. Asking about
    // it or removing it gives false and does not throw.
    EXPECT_EQ(files.read("game.log"), std::nullopt);
    EXPECT_FALSE(files.exists("game.log"));
    EXPECT_FALSE(files.remove("game.log"));

    EXPECT_TRUE(files.append("game.log", "[1] a;\n"));
    EXPECT_TRUE(files.append("game.log", "[2] b;\n"));
    EXPECT_EQ(files.read("game.log"), "[1] a;\n[2] b;\n");
    EXPECT_TRUE(files.exists("game.log"));
    EXPECT_TRUE(files.remove("game.log"));
    EXPECT_FALSE(files.exists("game.log"));

    // Neither parent folder exists yet, so the write has to make both.
    files.writeAsync("nested/folder/file", "x");
    files.waitForWrites();
    EXPECT_EQ(onDisk(folder / "nested/folder/file"), "x");
}

TEST_F(FilesTest, ReadingSomethingThatIsNotAFileNamesIt) {
    std::filesystem::create_directories(folder / "adir");
    try {
        // A folder is there but cannot be read, so this must throw; nullopt would pass it off as a
        // missing file.
        files.read("adir");
        FAIL() << "reading a folder must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"adir\""), std::string::npos) << e.what();
    }
}

TEST_F(FilesTest, NamesOutsideTheFolderAreRejectedByName) {
    // The third name looks harmless at its start: a/.. cancels out and the second .. then climbs
    // above the folder. An empty name would stand for the folder itself.
    for (const std::string name : {"/etc/passwd", "../outside", "a/../../outside", "..", ""}) {
        SCOPED_TRACE(name);
        // The refusal has to come out of the call itself, also for writeAsync, which must not put
        // it off to a callback. For the empty name the message is searched for two quotes side by
        // side.
        const auto expectRejected = [&](auto call) {
            try {
                call();
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find('"' + name + '"'), std::string::npos)
                    << e.what();
            }
        };
        expectRejected([&] { files.read(name); });
        expectRejected([&] { files.exists(name); });
        expectRejected([&] { files.remove(name); });
        expectRejected([&] { files.append(name, "x"); });
        expectRejected([&] { files.writeAsync(name, "x"); });
    }
    // Had a bad name been queued after all, its file would be on the disk by the time of the check
    // below.
    files.waitForWrites();
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "outside"));
}

TEST(FilesFolder, OneWriterAtATimeAndTheSecondIsToldWhy) {
    TempFolder temp;
    // Held in an optional so that the first writer can be destroyed halfway through the test,
    // which gives the folder up.
    std::optional<PosixFiles> first(std::in_place, temp.path());
    try {
        PosixFiles second(temp.path());
        FAIL() << "a second writer was let in";
    } catch (const PosixFiles::FolderInUse& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another running game"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(temp.path().string()), std::string::npos) << e.what();
    }
    // The folder must be free as soon as its holder is gone, and the refused attempt above must
    // not have left it locked.
    first.reset();
    PosixFiles next(temp.path());
    next.writeAsync("sound", "true");
    next.waitForWrites();
    EXPECT_EQ(onDisk(temp.path() / "sound"), "true");
}

TEST(FilesFolder, TemporaryFilesOfAStoppedWriterGoAtStart) {
    TempFolder temp;
    const auto put = [&](const std::string& name, const std::string& content) {
        std::filesystem::create_directories((temp.path() / name).parent_path());
        std::ofstream(temp.path() / name) << content;
    };
    put("data/tolvemarsave.dat", "the save");
    put("data/.~tolvemarsave.dat.tmp", "half a save");
    put("data/.~sound.4242-1.tmp", "tr");
    put("data/nested/.~file.7-3.tmp", "x");
    put("data/notes.tmp", "not ours");
    put("data/a/b/.~deeper.1-1.tmp", "below where the game writes");
    // Building the object does the clearing, as nothing else is called before the folder is
    // listed. A file goes if its name starts with .~ and ends in .tmp and it lies in data or one
    // folder below; notes.tmp lacks the prefix, and data/a/b is one level too deep.
    PosixFiles files(temp.path());
    EXPECT_EQ(namesIn(temp.path()),
              (std::set<std::string>{".lock", "data/tolvemarsave.dat", "data/notes.tmp",
                                     "data/a/b/.~deeper.1-1.tmp"}));
}

// Records the temporary file a write is in, just before it replaces the old one.
std::string temporaryNameOfOneWrite(PosixFiles& files) {
    std::string seen;
    // The hook keeps a reference to the local `seen`, so a caller that writes again through
    // `files` must set another hook first.
    files.setBeforeRename([&](const std::string&) {
        for (const auto& entry : std::filesystem::directory_iterator(files.folder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".~"))
                seen = name;
        }
    });
    files.writeAsync("save.dat", "content");
    // The hook fills `seen` on the writer thread; waiting for the write makes it ready to be
    // returned.
    files.waitForWrites();
    return seen;
}

TEST(FilesFolder, TemporaryNamesAreTheWritersOwn) {
    TempFolder one, two;
    PosixFiles first(one.path()), second(two.path());
    const std::string a = temporaryNameOfOneWrite(first);
    const std::string b = temporaryNameOfOneWrite(second);
    EXPECT_TRUE(a.starts_with(".~save.dat.") && a.ends_with(".tmp")) << a;
    EXPECT_NE(a.find(std::to_string(::getpid())), std::string::npos) << a;
    // Both writers live in this one process and share its number, so something more than that must
    // tell their names apart.
    EXPECT_NE(a, b);
}

// Moves on by one character after a match, so overlapping ones count too: "aa" occurs twice in
// "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(FilesTest, AFullDiskIsReportedOnceAndEveryFailureIsCounted) {
    // The hook reads this by reference on the writer thread. It is changed further down only after
    // waitForWrites, when no write is left that could be reading it.
    int cause = ENOSPC;
    files.setBeforeRename(
        [&cause](const std::string&) { throw std::system_error(cause, std::generic_category()); });
    std::vector<std::string> errors;
    testing::internal::CaptureStderr();
    for (const char* name : {"save.dat", "sound", "other"}) {
        files.writeAsync(name, "x", [&](const std::string& e) { errors.push_back(e); });
        // A write without a callback must still be counted as a failure, though nobody is told of
        // it.
        files.writeAsync(std::string(name) + ".quiet", "x");
    }
    files.waitForWrites();
    files.deliverCompleted();
    cause = EROFS;
    files.writeAsync("save.dat", "x");
    files.waitForWrites();
    files.deliverCompleted();
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ(occurrences(reported, std::strerror(ENOSPC)), 1) << reported;
    EXPECT_EQ(occurrences(reported, std::strerror(EROFS)), 1) << "a new cause is news";
    // One line for the full disk and one for the read-only one, although seven writes failed.
    EXPECT_EQ(occurrences(reported, "\n"), 2) << reported;
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& e : errors)
        EXPECT_NE(e.find(std::strerror(ENOSPC)), std::string::npos) << "every caller learns why";
    // Three names with two writes each make six, and the last write under the new cause makes
    // seven.
    EXPECT_EQ(files.failedChanges(), 7);
}

TEST(FilesFolder, AFolderThatCannotBeMadeIsReportedOnceAndEveryChangeFails) {
    TempFolder temp;
    // An ordinary file stands where a parent folder is needed, so making the folder fails whatever
    // rights the test runs with.
    std::ofstream(temp.path() / "a file") << "in the way";
    const auto folder = temp.path() / "a file" / "golzar";
    testing::internal::CaptureStderr();
    // Building must not throw here: the game is meant to run on without its folder, and the
    // failures surface in the changes that follow.
    PosixFiles files(folder);
    std::string error;
    files.writeAsync("data/sound", "true", [&](const std::string& e) { error = e; });
    files.waitForWrites();
    files.deliverCompleted();
    EXPECT_FALSE(files.append("data/game.log", "[1] line\n"));
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ(occurrences(reported, "\n"), 1) << reported;
    EXPECT_NE(reported.find("cannot be written"), std::string::npos) << reported;
    EXPECT_NE(reported.find(folder.string()), std::string::npos) << reported;
    EXPECT_NE(error.find("\"data/sound\""), std::string::npos) << error;
    // The queued write and the direct append count alike, one each.
    EXPECT_EQ(files.failedChanges(), 2);
    EXPECT_FALSE(files.exists("data/sound"));
}

TEST_F(FilesTest, AThrowingWriteCallbackEndsOnlyItself) {
    std::vector<std::string> called;
    files.writeAsync("a", "1", [&](const std::string&) {
        called.push_back("a");
        throw std::runtime_error("handler failed");
    });
    files.writeAsync("b", "2", [&](const std::string&) { called.push_back("b"); });
    files.waitForWrites();
    testing::internal::CaptureStderr();
    // The exception must not escape into the game loop, nor keep b's callback from running. Its
    // text goes to stderr instead.
    EXPECT_NO_THROW(files.deliverCompleted());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error: handler failed"),
              std::string::npos);
    EXPECT_EQ(called, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
