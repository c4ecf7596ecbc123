#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

using Options = CommandLine::Options;

struct OptionSpec {
    std::string_view name;
    std::string_view value;  // empty for a flag
    std::string_view help;
    std::function<void(Options&, std::string_view)> apply;
};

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

void windowSize(Options& o, std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        throw std::invalid_argument("--window: expected WIDTHxHEIGHT, got \"" + std::string(text) +
                                    "\"");
    }
    o.width = number<int>("--window", text.substr(0, x));
    o.height = number<int>("--window", text.substr(x + 1));
    if (o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384) {
        throw std::invalid_argument("--window: size out of range: " + std::string(text));
    }
}

const std::vector<OptionSpec>& specs() {
    static const std::vector<OptionSpec> table{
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
             if (*o.frames < 1)
                 throw std::invalid_argument("--frames: must be at least 1");
         }},
        {"--screenshot", "FILE.png", "write the last frame, native layer included, as PNG",
         [](Options& o, std::string_view v) { o.screenshot = v; }},
        {"--data-dir", "DIR",
         "storage folder (default: the user's data folder; headless: a fresh temporary one)",
         [](Options& o, std::string_view v) { o.dataDir = v; }},
        {"--clock-start", "MS", "device clock start, in milliseconds since 1970 (headless runs)",
         [](Options& o, std::string_view v) {
             o.clockStartMs = number<double>("--clock-start", v);
         }},
        {"--seed", "N", "seed of the random numbers, for repeatable runs",
         [](Options& o, std::string_view v) { o.seed = number<std::uint64_t>("--seed", v); }},
        {"--script", "FILE", "play the input script FILE (format below)",
         [](Options& o, std::string_view v) { o.script = v; }},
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        bool hasInlineValue = false;
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const OptionSpec* option = nullptr;
        for (const OptionSpec& s : specs()) {
            if (s.name == arg)
                option = &s;
        }
        if (!option)
            throw std::invalid_argument("unknown option " + std::string(args[i]));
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
            inlineValue = args[++i];
        }
        option->apply(options, inlineValue);
    }
    return options;
}

std::string CommandLine::help() {
    std::ostringstream out;
    out << "Usage: farm [options]\n\nOptions:\n";
    for (const OptionSpec& s : specs()) {
        std::ostringstream left;
        left << "  " << s.name;
        if (!s.value.empty())
            left << ' ' << s.value;
        const std::size_t width = left.str().size();
        out << left.str() << std::string(width < 26 ? 26 - width : 1, ' ') << s.help << '\n';
    }
    out << R"(
Input script (--script): one command per line, '#' starts a comment. Frames count from 1;
positions are in the root game object's units (960 wide, 960*h/w tall, square units).
  at F touch began|moved|ended ID X Y   a finger (ID any whole number)
  at F back                             the back key
  at F key NAME                         a key by name, e.g. Return, Backspace, A
  at F text "typed text"                typing into the text field (\" and \\ escape)
  at F wheel X Y DELTA                  mouse-wheel steps at X Y (positive zooms in)
  at F clock +MS                        jump the device clock forward
  at F screenshot FILE.png              write frame F, after it is drawn
  at F quit CODE                        end the program with exit code CODE
)";
    return out.str();
}

}  // namespace app
