// The program refuses a storage folder another running game holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"

namespace {

TEST(MainStorage, ASecondGameOnOneFolderIsToldItIsInUse) {
    platform::headless::TempFolder folder;
    // The folder is held by this object, so it has to stay in scope until run has returned;
    // without it the program would find the folder free.
    const platform::sdl::PosixFiles firstGame(folder.path());
    std::vector<std::string> args = {
        "farm",     "--headless", "--frames",   "1",
        "--window", "160x90",     "--data-dir", folder.path().string()};
    // These pointers lead into the strings of args, so that vector must not change or go away
    // before run is done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int code = app::Main::run(static_cast<int>(argv.size()), argv.data());
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(reported.find(folder.path().string() + "\" is in use by another running game"),
              std::string::npos)
        << reported;
}

}  // namespace
