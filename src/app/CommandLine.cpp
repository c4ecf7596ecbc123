/*
 * Turns the argument list into an Options value and writes the help text, both driven by the table
 * in definitions(). The parser looks each argument up by name, works out whether a value belongs
 * to it and passes that value to the row's apply function, which checks and stores it. Bad input
 * leaves as an exception, so the caller gets no half-filled options. A row added to the table is
 * parsed and listed without further changes.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "farm/network/WebServer.h"

namespace app {

namespace {

using Options = CommandLine::Options;

// One option: its name, the placeholder of its value, its help line and what it sets.
struct OptionDefinition {
    // Includes the leading dashes and is matched whole, so abbreviations are unknown options.
    std::string_view name;
    std::string_view value;  // empty for a flag
    std::string_view help;
    // Gets an empty view for a flag, otherwise the raw text. That text may be empty too, as in
    // "--seed=", so refusing an empty value is this function's job.
    std::function<void(Options&, std::string_view)> apply;
};

// Reads the whole text as one T or throws. Since from_chars stops at the first character it cannot
// use, "12x" yields 12 but leaves end short of the text's end and is refused. Overflow and an
// empty text come back as an error; a leading space or '+' is refused as well, and so is a minus
// sign when T is unsigned.
template <class T>
T number(std::string_view option, std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string(option) + ": not a number: \"" + std::string(text) +
                                    "\"");
    }
    return value;
}

// A file or folder name; an empty one would silently mean "none" or the working folder.
std::filesystem::path pathIn(std::string_view option, std::string_view text) {
    if (text.empty())
        throw std::invalid_argument(std::string(option) + ": the name is empty");
    return std::filesystem::path(text);
}

void clockStart(Options& o, std::string_view text) {
    const double ms = number<double>("--clock-start", text);
    // from_chars accepts "inf" and "nan" for a double, so both reach this test. NaN would slip
    // past ms < 0, because comparisons with it are false.
    if (!std::isfinite(ms) || ms < 0) {
        throw std::invalid_argument("--clock-start: must be a finite, non-negative number, not \"" +
                                    std::string(text) + "\"");
    }
    o.clockStartMs = ms;
}

void windowSize(Options& o, std::string_view text) {
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // number() refuses "720x2".
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        throw std::invalid_argument("--window: expected WIDTHxHEIGHT, got \"" + std::string(text) +
                                    "\"");
    }
    o.width = number<int>("--window", text.substr(0, x));
    o.height = number<int>("--window", text.substr(x + 1));
    // The limits are inclusive: 16 and 16384 pass. The lower one also catches zero and negative
    // sizes, which number<int> lets through.
    if (o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384) {
        throw std::invalid_argument("--window: size out of range: " + std::string(text));
    }
}

void serverAddress(Options& o, std::string_view text) {
    try {
        o.server = farm::WebServer::checkedAddress(text);
    } catch (const std::invalid_argument& e) {
        // Thrown again with the option's name in front, since the address check does not know
        // which option it serves.
        throw std::invalid_argument(std::string("--server: ") + e.what());
    }
}

// Built on first use and kept, so the parser may hold pointers into it. The order of the rows is
// the order of the help text.
const std::vector<OptionDefinition>& definitions() {
    static const std::vector<OptionDefinition> table{
        {"--window", "WxH", "window size in pixels (default 1280x720); the aspect stays on resize",
         windowSize},
        {"--fullscreen", "", "fill the screen",
         [](Options& o, std::string_view) { o.fullscreen = true; }},
        {"--headless", "",
         "draw offscreen; every frame is exactly 1/60 s of game and device time, with no waiting",
         [](Options& o, std::string_view) { o.headless = true; }},
        {"--frames", "N", "stop after N frames (exit code 0)",
         [](Options& o, std::string_view v) {
             o.frames = number<int>("--frames", v);
             // The game loop tests the limit after drawing frame 1, so a limit of 0 could not be
             // honoured.
             if (*o.frames < 1)
                 throw std::invalid_argument("--frames: must be at least 1");
         }},
        {"--screenshot", "FILE.png", "write the last frame, native layer included, as PNG",
         [](Options& o, std::string_view v) { o.screenshot = pathIn("--screenshot", v); }},
        {"--data-dir", "DIR",
         "the game's storage folder; its files go into DIR/data/ (default: the user's data "
         "folder; headless: a fresh temporary one); one running game at a time",
         [](Options& o, std::string_view v) { o.dataDir = pathIn("--data-dir", v); }},
        {"--clock-start", "MS", "device clock start, in milliseconds since 1970 (headless runs)",
         clockStart},
        {"--seed", "N", "seed of the random numbers, for repeatable runs",
         [](Options& o, std::string_view v) { o.seed = number<std::uint64_t>("--seed", v); }},
        {"--script", "FILE", "play the input script FILE (format below)",
         [](Options& o, std::string_view v) { o.script = pathIn("--script", v); }},
        {"--server", "URL",
         "the game's web server for backups and the news line, http:// or https:// (default: "
         "the local one that make run-server starts)",
         serverAddress},
        {"--list-assets", "",
         "list every embedded picture, atlas region, sound and font, then exit (1: some missing)",
         [](Options& o, std::string_view) { o.listAssets = true; }},
        {"--help", "", "show this text", [](Options& o, std::string_view) { o.help = true; }},
    };
    return table;
}

}  // namespace

CommandLine::Options CommandLine::parse(std::span<const std::string_view> args) {
    Options options;
    // Holds the table's names without their values, so "--seed=1" followed by "--seed 2" counts as
    // a repeat.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        // Kept apart from inlineValue to tell "--headless=" from "--headless": the first is
        // refused although its value is empty.
        bool hasInlineValue = false;
        // Only the first '=' splits, so a value may contain more of them: "--script=a=b.txt" names
        // the file a=b.txt.
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const OptionDefinition* option = nullptr;
        for (const OptionDefinition& s : definitions()) {
            if (s.name == arg)
                option = &s;
        }
        if (!option)
            throw std::invalid_argument("unknown option " + std::string(args[i]));
        // A second value would silently replace the first: say so instead.
        if (!seen.insert(option->name).second)
            throw std::invalid_argument(std::string(arg) + " is given more than once");
        if (option->value.empty()) {
            if (hasInlineValue) {
                throw std::invalid_argument(std::string(arg) + " takes no value");
            }
            option->apply(options, {});
            continue;
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(std::string(arg) + " needs " +
                                            std::string(option->value));
            }
            // The next argument is taken whatever it looks like, and i moves past it: "--script
            // --help" makes --help the file's name and shows no help.
            inlineValue = args[++i];
        }
        option->apply(options, inlineValue);
    }
    return options;
}

std::string CommandLine::help() {
    std::ostringstream out;
    out << "Usage: farm [options]\n\nOptions:\n";
    for (const OptionDefinition& s : definitions()) {
        std::ostringstream left;
        left << "  " << s.name;
        if (!s.value.empty())
            left << ' ' << s.value;
        const std::size_t width = left.str().size();
        // Help lines start at column 26: "  --seed N" is 10 wide and gets 16 spaces. A left part
        // of 26 or more gets one space, which keeps the words apart and avoids a negative count.
        out << left.str() << std::string(width < 26 ? 26 - width : 1, ' ') << s.help << '\n';
    }
    // A raw string, so backslashes and quotes print as written. Its first line break leaves a
    // blank line after the options.
    out << R"(
Input script (--script, at most 1 MiB): one command per line, '#' starts a comment. Frames
count from 1; positions are in the root game object's units (960 wide, 960*h/w tall, square
units); clock jumps and positions are finite numbers, exit codes 0 to 255. A Y may also count
from the visible stage's bottom, middle or a share of its height: bottom, bottom-56, middle+30,
30%+115. A touch or wheel position followed by @H was taken on a screen H tall and scales with
the screen's height about the top middle (480, 0), as content scaled to fit the height does.
  at F touch began|moved|ended ID X Y [@H]
                                        a finger (ID any whole number)
  at F back                             the back key
  at F key NAME                         a key by name, e.g. Return, Backspace, A
  at F text "typed text"                typing into the text field (\" and \\ escape)
  at F wheel X Y DELTA [@H]             mouse-wheel steps at X Y (positive zooms in)
  at F clock +MS                        jump the device clock forward
  at F screenshot FILE.png              write frame F, after it is drawn
  at F scene FILE.tsv                   describe what frame F shows, one object a line
  at F quit CODE                        end the program with exit code CODE
)";
    return out.str();
}

}  // namespace app
