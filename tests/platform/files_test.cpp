#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"

namespace {

using platform::headless::TempFolder;
using platform::sdl::PosixFiles;

std::string onDisk(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FilesTest : public ::testing::Test {
  protected:
    TempFolder temp;
    std::filesystem::path folder = temp.path() / "data";
    PosixFiles files{folder};
};

TEST_F(FilesTest, RapidWritesOfOneFileLeaveTheLastContentAndReportEveryWrite) {
    std::vector<std::string> results;
    for (int i = 0; i < 200; ++i) {
        files.writeAsync("save.dat", "content " + std::to_string(i),
                         [&results](const std::string& error) { results.push_back(error); });
    }
    files.waitForWrites();
    files.deliverCompleted();
    EXPECT_EQ(onDisk(folder / "save.dat"), "content 199");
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
    EXPECT_FALSE(called) << "reports wait for the game thread";
    files.deliverCompleted();

    ASSERT_TRUE(called);
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    EXPECT_NE(error.find("\"save.dat\""), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(onDisk(folder / "save.dat"), "old save");
    EXPECT_EQ(files.read("save.dat"), "old save");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file is left behind";
}

// Holds the writer inside a write until released, to look at the state while it is queued.
class WriterGate {
  public:
    void hold(const std::string&) {
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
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
    gate.waitUntilHeld();
    files.writeAsync("save.dat", "second");

    EXPECT_TRUE(files.writesPending());
    EXPECT_TRUE(files.exists("save.dat"));
    EXPECT_EQ(files.read("save.dat"), "second");

    std::thread release([&gate] { gate.open(); });
    EXPECT_TRUE(files.remove("save.dat"));
    release.join();
    files.waitForWrites();
    EXPECT_FALSE(files.exists("save.dat")) << "an older queued write must not bring it back";
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat"));
}

TEST_F(FilesTest, SynchronousOperations) {
    EXPECT_EQ(files.read("game.log"), std::nullopt);
    EXPECT_FALSE(files.exists("game.log"));
    EXPECT_FALSE(files.remove("game.log"));

    EXPECT_TRUE(files.append("game.log", "[1] a;\n"));
    EXPECT_TRUE(files.append("game.log", "[2] b;\n"));
    EXPECT_EQ(files.read("game.log"), "[1] a;\n[2] b;\n");
    EXPECT_TRUE(files.exists("game.log"));
    EXPECT_TRUE(files.remove("game.log"));
    EXPECT_FALSE(files.exists("game.log"));

    files.writeAsync("nested/folder/file", "x");
    files.waitForWrites();
    EXPECT_EQ(onDisk(folder / "nested/folder/file"), "x");
}

TEST_F(FilesTest, ReadingSomethingThatIsNotAFileNamesIt) {
    std::filesystem::create_directories(folder / "adir");
    try {
        files.read("adir");
        FAIL() << "reading a folder must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"adir\""), std::string::npos) << e.what();
    }
}

TEST_F(FilesTest, NamesOutsideTheFolderAreRejectedByName) {
    for (const std::string name : {"/etc/passwd", "../outside", "a/../../outside", "..", ""}) {
        SCOPED_TRACE(name);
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
    files.waitForWrites();
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "outside"));
}

}  // namespace
