/*
 * Checks what the game takes from the device it runs on: an identifier, the time and random
 * numbers. The identifier tests feed MachineIdentity a made-up machine-id file and a PosixFiles
 * store, then build it anew over the same pair to see whether the answer holds. The clock and
 * random tests stand alone and share no state with these.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/SeededRandom.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/MachineIdentity.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SystemClock.h"
#include "support/TestClock.h"

namespace {

using platform::headless::TempFolder;
using platform::sdl::MachineIdentity;
using platform::sdl::PosixFiles;

// Lower-case hexadecimal in 8-4-4-4-12 groups, with the version 4 and variant digits.
bool isUuidV4(const std::string& id) {
    // The length is tested first because the same condition goes on to read positions 14 and 19.
    if (id.size() != 36 || id[14] != '4' ||
        std::string_view("89ab").find(id[19]) == std::string_view::npos) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Works both ways: a dash missing at 8, 13, 18 or 23 fails, and so does a dash anywhere
        // else.
        if (dash != (id[i] == '-'))
            return false;
        if (!dash && std::string_view("0123456789abcdef").find(id[i]) == std::string_view::npos)
            return false;
    }
    return true;
}

class DeviceIdTest : public ::testing::Test {
  protected:
    // Each call overwrites the same file, so an identity built earlier in a test would find the
    // newer content if it read the file again.
    std::filesystem::path machineIdFile(const std::string& content) {
        const auto path = temp.path() / "machine-id";
        std::ofstream(path) << content;
        return path;
    }
    TempFolder temp;
    // Declared after `temp`, whose path it needs when it is built, and so destroyed before the
    // folder it works in.
    PosixFiles files{temp.path() / "data"};
};

TEST_F(DeviceIdTest, IsTheKeyedDigestOfTheMachineIdInUuidForm) {
    const auto file = machineIdFile("0123456789abcdef0123456789abcdef\n");
    MachineIdentity identity(files, file);
    const std::string id = identity.identifier("");
    EXPECT_EQ(id, "8f98ee3f-ceae-4d65-91a0-9e84e445dc01");
    EXPECT_EQ(identity.identifier(""), id);
    EXPECT_EQ(MachineIdentity(files, file).identifier(""), id);
    EXPECT_EQ(identity.identifier("salt"), "7ad47848-1a1c-4211-a063-2845683fb6cb");
    EXPECT_FALSE(files.exists(MachineIdentity::STAND_IN_FILE));
}

TEST_F(DeviceIdTest, NeverContainsTheRawMachineId) {
    std::vector<std::string> machineIds = {"0123456789abcdef0123456789abcdef",
                                           "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"};
    if (std::ifstream real("/etc/machine-id"); real) {
        std::string line;
        // The real id of the machine running the test joins the list when it has the usual 32
        // characters; elsewhere the two fixed ones have to do.
        if (std::getline(real, line) && line.size() == 32)
            machineIds.push_back(line);
    }
    for (const auto& raw : machineIds) {
        SCOPED_TRACE(raw);
        std::string id = MachineIdentity(files, machineIdFile(raw)).identifier("");
        EXPECT_TRUE(isUuidV4(id)) << id;
        // With the dashes gone, a piece of the raw id that lay across a group boundary would still
        // be found.
        std::erase(id, '-');
        std::string lower = raw;
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Looks for the raw id in four pieces of eight digits, from 0, 8, 16 and 24, so a partial
        // leak fails as well as a whole one.
        for (std::size_t i = 0; i + 8 <= lower.size(); i += 8) {
            EXPECT_EQ(id.find(lower.substr(i, 8)), std::string::npos) << id;
        }
    }
}

TEST_F(DeviceIdTest, WithoutAUsableMachineIdARandomIdIsMadeOnceAndKept) {
    for (const std::string broken : {"", "not hexadecimal at all, but 32!", "0123"}) {
        SCOPED_TRACE(broken);
        // A store of its own for each broken value; a shared one would hand the second case the id
        // kept by the first.
        TempFolder storage;
        PosixFiles own(storage.path());
        const auto file = broken.empty() ? temp.path() / "absent" : machineIdFile(broken);
        const std::string first = MachineIdentity(own, file).identifier("");
        own.waitForWrites();
        EXPECT_TRUE(own.exists(MachineIdentity::STAND_IN_FILE));
        EXPECT_EQ(MachineIdentity(own, file).identifier(""), first);

        TempFolder otherStorage;
        PosixFiles other(otherStorage.path());
        // The same broken file with another store gives another id, which shows that the id comes
        // from chance and not from the file's content.
        EXPECT_NE(MachineIdentity(other, file).identifier(""), first);
    }
}

TEST(ClockTest, TestClockMovesOnlyWhenTold) {
    test_support::TestClock clock;
    EXPECT_EQ(clock.nowMs(), 1718000000000.0);
    clock.advance(1500);
    EXPECT_EQ(clock.nowMs(), 1718000001500.0);
    clock.set(42);
    EXPECT_EQ(clock.nowMs(), 42.0);
}

TEST(ClockTest, SystemClockCountsMillisecondsSince1970) {
    const double now = platform::sdl::SystemClock().nowMs();
    // The tolerance covers time() counting whole seconds and being read a moment after the clock.
    EXPECT_NEAR(now / 1000.0, static_cast<double>(std::time(nullptr)), 5.0);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInTheHalfOpenRange) {
    platform::SeededRandom a(7), b(7), c(8);
    std::set<double> distinct;
    bool allSame = true;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, b.next());
        // Once one value differs, the && skips c.next() and `c` stands still. That does no harm,
        // as a single difference settles the question.
        allSame = allSame && x == c.next();
        distinct.insert(x);
    }
    EXPECT_FALSE(allSame);
    // Leaves room for a few chance repeats, up to nine in 10000, while a short cycle would fail.
    EXPECT_GT(distinct.size(), 9990u);
}

TEST(RandomTest, DeviceSeededSourcesDiffer) {
    auto a = platform::SeededRandom::fromDevice();
    auto b = platform::SeededRandom::fromDevice();
    // Two draws from each source make a chance match far less likely than one would.
    EXPECT_NE(std::make_pair(a.next(), a.next()), std::make_pair(b.next(), b.next()));
}

}  // namespace
