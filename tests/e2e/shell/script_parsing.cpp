// The input script format and the command line, including the errors they give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "platform/headless/TempFolder.h"

using app::CommandLine;
using app::InputScript;
using Kind = InputScript::Command::Kind;
using platform::PointerAction;

namespace {

// Feeds text, files and argument lists to the input script and command line parsers and checks the
// values or the errors that come back. Valid input is parsed once and its fields are compared; bad
// input goes through tables that pair it with the message it must give. A script error is expected
// as a runtime_error beginning with the script's name and line, a command line error as an
// invalid_argument beginning with the option or its fault. Messages are compared from their start,
// or searched for a part, so their endings may change without breaking a test.
TEST(InputScriptParse, ReadsEveryCommand) {
    const InputScript script = InputScript::parse(R"(# a comment line
at 3 touch began 2 100.5 -20
at 3 touch moved 2 110 -20   # trailing comment
at 4 touch ended 2 110 -20
at 5 back
at 6 key Return
at 7 text "Sara \"the\" farmer # not a comment"
at 8 wheel 480 270 -1.5

at 9 clock +3600000
at 10 screenshot shot.png
at 11 quit 3
)",
                                                  "s.txt");
    const auto& c = script.commands();
    // The comment line and the blank line leave no command behind, so twelve lines give ten.
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Touch);
    EXPECT_EQ(c[0].action, PointerAction::Down);
    EXPECT_EQ(c[0].id, 2);
    EXPECT_FLOAT_EQ(c[0].x, 100.5f);
    EXPECT_FLOAT_EQ(c[0].y, -20);
    EXPECT_EQ(c[1].action, PointerAction::Move);
    EXPECT_EQ(c[2].action, PointerAction::Up);
    EXPECT_EQ(c[3].kind, Kind::Back);
    EXPECT_EQ(c[4].text, "Return");
    // Inside quotes a # is ordinary text and a backslash protects a quote; after the unquoted 20
    // above, a # starts a comment.
    EXPECT_EQ(c[5].text, "Sara \"the\" farmer # not a comment");
    EXPECT_FLOAT_EQ(c[6].delta, -1.5f);
    EXPECT_DOUBLE_EQ(c[7].ms, 3600000);
    EXPECT_EQ(c[7].line, 10);
    EXPECT_EQ(c[8].text, "shot.png");
    EXPECT_EQ(c[9].code, 3);
}

TEST(InputScriptParse, YCountsFromTheTopMiddleOrBottomOfTheScreen) {
    struct Case {
        const char* y;
        float at540, at720;
    };
    // A plain number means the same place on any screen, while an anchored one is resolved only
    // when rootY() is given a height: bottom-56 is 540 - 56 = 484 on one screen and 720 - 56 = 664
    // on the other. An offset of zero is accepted with its sign.
    const Case cases[] = {
        {"56", 56, 56},
        {"-20", -20, -20},
        {"bottom", 540, 720},
        {"bottom-56", 484, 664},
        {"bottom+10.5", 550.5f, 730.5f},
        {"middle", 270, 360},
        {"middle+30", 300, 390},
        {"middle-0", 270, 360},
    };
    for (const Case& c : cases) {
        // Both commands that take a position must read Y alike. The wheel needs a DELTA after it,
        // which is why a 1 is added to those lines.
        for (const char* command : {"touch began 1 480", "wheel 480"}) {
            const std::string line =
                std::string("at 1 ") + command + " " + c.y + (command[0] == 'w' ? " 1" : "");
            const InputScript script = InputScript::parse(line, "s");
            ASSERT_EQ(script.commands().size(), 1u) << line;
            const auto& parsed = script.commands()[0];
            EXPECT_FLOAT_EQ(parsed.rootY(540), c.at540) << line;
            EXPECT_FLOAT_EQ(parsed.rootY(720), c.at720) << line;
        }
    }
}

// @540 says which screen height the position was written for. On 720 both axes grow by 720/540, x
// measured from the middle at 480: 480 + (750 - 480) * 4/3 = 840, and y from the top: 157 * 4/3,
// about 209.3. At 540 nothing moves.
TEST(InputScriptParse, AScaledPositionFollowsTheScreenHeightAboutTheTopMiddle) {
    for (const char* line : {"at 1 touch began 1 750 157 @540", "at 1 wheel 750 157 2 @540"}) {
        const InputScript script = InputScript::parse(line, "s");
        ASSERT_EQ(script.commands().size(), 1u) << line;
        const auto& c = script.commands()[0];
        EXPECT_FLOAT_EQ(c.rootX(540), 750) << line;
        EXPECT_FLOAT_EQ(c.rootY(540), 157) << line;
        EXPECT_FLOAT_EQ(c.rootX(720), 840) << line;
        EXPECT_FLOAT_EQ(c.rootY(720), 157 * 720.0f / 540) << line;
    }
}

// Quotes let a file name contain a space, and they are not part of the stored name.
TEST(InputScriptParse, SceneNamesItsFile) {
    const InputScript script = InputScript::parse("at 4 scene \"stage 1.tsv\"\n", "s");
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(script.commands()[0].kind, Kind::Scene);
    EXPECT_EQ(script.commands()[0].text, "stage 1.tsv");
}

TEST(InputScriptParse, GroupsByFrameInFileOrder) {
    // Frames needn't be in order in the file. Within a frame the commands keep file order, and a
    // quit does not drop the key that follows it in the same frame.
    const InputScript script =
        InputScript::parse("at 9 quit 1\nat 2 key A\nat 9 key B\nat 2 key C\n", "s");
    const auto two = script.at(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->text, "A");
    EXPECT_EQ(two[1]->text, "C");
    const auto nine = script.at(9);
    ASSERT_EQ(nine.size(), 2u);
    EXPECT_EQ(nine[0]->kind, Kind::Quit);
    EXPECT_EQ(nine[1]->text, "B");
    // A frame without commands gives an empty list, not an error.
    EXPECT_TRUE(script.at(5).empty());
}

TEST(InputScriptParse, ErrorsNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Some near misses are easy to let through. "+-500" has the plus but would go backwards, and
    // "+-0" is refused for its sign. "inf" and "nan" are readable as numbers and fail for not
    // being finite, while 1e39 is beyond the range of a float and counts as no number. The blank
    // line before "at 0 back" shows that the line number in a message counts blank lines.
    const Case cases[] = {
        {"at x back", "s:1: the frame is not a number"},
        {"\nat 0 back", "s:2: frames count from 1"},
        {"at 1 touch pressed 1 2 3", "s:1: touch phase must be began, moved or ended"},
        {"at 1 touch began 1 2", "s:1: expected \"at F touch"},
        {"at 1 jump", "s:1: unknown command \"jump\""},
        {"at 1 text \"open", "s:1: unclosed quote"},
        {"at 1 clock 500", "s:1: the clock only jumps forward"},
        {"at 1 quit", "s:1: expected \"at F quit CODE\""},
        {"at 1 clock +-500", "s:1: the clock only jumps forward"},
        {"at 1 clock +-0", "s:1: the clock only jumps forward"},
        {"at 1 clock +inf", "s:1: MS is not a finite number"},
        {"at 1 touch began 1 nan 3", "s:1: X is not a finite number"},
        {"at 1 touch began 1 2 -inf", "s:1: Y is not a finite number"},
        {"at 1 wheel 1 2 infinity", "s:1: DELTA is not a finite number"},
        {"at 1 touch began 1 1e39 3", "s:1: X is not a number"},
        {"at 1 quit 256", "s:1: the exit code must be 0 to 255"},
        {"at 1 quit -1", "s:1: the exit code must be 0 to 255"},
        {"back", "s:1: expected \"at FRAME COMMAND"},
        {"at 1 touch began 1 2 top+5", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 bottom56", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 bottom--5", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 bottom+", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 middle+inf", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 wheel 1 bottom-x 1", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 -30%", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 %+5", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 touch began 1 2 30%*2", "s:1: Y must be a number, or bottom, middle or P%"},
        {"at 1 scene", "s:1: expected \"at F scene FILE.tsv\""},
        {"at 1 touch began 1 2 3 540", "s:1: expected @H"},
        {"at 1 touch began 1 2 3 @0", "s:1: @H needs a positive screen height"},
        {"at 1 touch began 1 2 3 @x", "s:1: @H needs a positive screen height"},
        {"at 1 wheel 1 2 3 @-540", "s:1: @H needs a positive screen height"},
        {"at 1 touch began 1 2 bottom-5 @540", "s:1: a position scaled by @H takes a plain Y"},
        {"at 1 touch began 1 2 3 @540 x", "s:1: expected \"at F touch"},
    };
    // Another type of exception is not caught here and fails the test, so the type is checked
    // along with the text.
    for (const Case& c : cases) {
        try {
            InputScript::parse(c.text, "s");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u)
                << c.text << " gave: " << e.what();
        }
    }
}

TEST(InputScriptLoad, OnlyARegularFileOfModestSizeIsRead) {
    platform::headless::TempFolder folder;
    // Makes a valid script of exactly `size` bytes: as many whole lines as fit, then newlines for
    // the rest. With 11-byte lines, 1024 KiB (1048576 bytes) takes 95325 lines and one newline. No
    // line is cut short, so a refusal can only be about the size.
    const auto write = [&](const std::string& name, std::size_t size) {
        const std::string line = "at 1 key A\n";
        std::string text;
        while (text.size() + line.size() <= size)
            text += line;
        text.resize(size, '\n');
        // The unnamed stream is closed at the end of this statement, so the data is in the file
        // before the path is returned.
        std::ofstream(folder.path() / name, std::ios::binary) << text;
        return folder.path() / name;
    };
    // The limit itself is still accepted; the huge script below is one byte longer and is refused.
    const auto largest = write("largest.script", InputScript::MAX_BYTES);
    EXPECT_FALSE(InputScript::load(largest).commands().empty());

    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {"/nonexistent/input.script", "no such file"},
        {folder.path(), "not a regular file"},
        {write("huge.script", InputScript::MAX_BYTES + 1), "is larger than 1024 KiB"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::load(c.file);
            ADD_FAILURE() << "read " << c.file;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The path has to be in the message as well as the reason, so that the user can tell
            // which file was meant.
            EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

// Lets a test write its arguments as a braced list. The vector copies only the views, which here
// point at string literals.
CommandLine::Options parse(std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> list(args);
    return CommandLine::parse(list);
}

TEST(CommandLineParse, ReadsEveryOption) {
    // Values are given both ways, as the next argument and after an equals sign (--frames=90), and
    // both must work in one call.
    const auto o = parse({"--window", "800x600", "--fullscreen", "--headless", "--frames=90",
                          "--screenshot", "a.png", "--data-dir", "/tmp/d", "--clock-start",
                          "1700000000000", "--seed", "42", "--script", "s.txt", "--list-assets"});
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.clockStartMs, 1700000000000.0);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
    EXPECT_TRUE(o.listAssets);
    EXPECT_FALSE(o.help);

    // Without arguments the window is 1280 x 720 and `frames` holds no value, which differs from a
    // count of zero.
    const auto defaults = parse({});
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.frames);
}

TEST(CommandLineParse, RejectsBadOptionsByName) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Besides plain bad values this covers the borders between the rules: 8x8 has the right form
    // but not an allowed size, -1 after --clock-start is taken as its value and not as an option,
    // an empty name is refused in both spellings, and a repeat is noticed even when the two
    // spellings are mixed.
    const Case cases[] = {
        {{"--window", "800"}, "--window: expected WIDTHxHEIGHT"},
        {{"--window", "8x8"}, "--window: size out of range"},
        {{"--frames", "0"}, "--frames: must be at least 1"},
        {{"--frames", "ten"}, "--frames: not a number"},
        {{"--seed"}, "--seed needs N"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--colour"}, "unknown option --colour"},
        {{"--clock-start", "nan"}, "--clock-start: must be a finite, non-negative number"},
        {{"--clock-start=inf"}, "--clock-start: must be a finite, non-negative number"},
        {{"--clock-start", "-1"}, "--clock-start: must be a finite, non-negative number"},
        {{"--screenshot="}, "--screenshot: the name is empty"},
        {{"--script="}, "--script: the name is empty"},
        {{"--data-dir="}, "--data-dir: the name is empty"},
        {{"--data-dir", ""}, "--data-dir: the name is empty"},
        {{"--seed", "1", "--seed=2"}, "--seed is given more than once"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
    };
    for (const Case& c : cases) {
        try {
            CommandLine::parse(c.args);
            // Reads the first argument, so each case in the table needs at least one.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// The list is kept by hand and nothing ties it to the parser: a new option has to be added here
// too, or its absence from the help goes unnoticed.
TEST(CommandLineHelp, ListsEveryOptionAndTheScriptFormat) {
    const std::string help = CommandLine::help();
    for (const char* name :
         {"--window WxH", "--fullscreen", "--headless", "--frames N", "--screenshot FILE.png",
          "--data-dir DIR", "--clock-start MS", "--seed N", "--script FILE", "--list-assets",
          "--help", "at F touch began|moved|ended", "at F quit CODE"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

}  // namespace
