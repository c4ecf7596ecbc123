/*
 * Turns the text of an input script into commands sorted by frame and hands them out one frame at
 * a time. The loader reads a size-limited file and passes its bytes to the parser, which cuts them
 * into lines, splits each line into words and checks those words into one command. A mistake in a
 * line is thrown through the word list, which knows the source and line number. Positions stay as
 * they were written, with their anchor or reference height, and become root units only when a
 * caller supplies the stage height.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <type_traits>

namespace app {

namespace {

using Command = InputScript::Command;

// Splits a line into words; a word in double quotes keeps its spaces (\" and \\ escape).
class Words {
  public:
    // Splitting can itself fail, so the source and line label is stored before the first character
    // is looked at.
    Words(std::string_view line, std::string_view where) : where_(where) {
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                ++i;
                continue;
            }
            // A # opens a comment only where a word could begin: a#b is one word, and a # inside
            // quotes is kept.
            if (line[i] == '#')
                break;
            std::string word;
            if (line[i] == '"') {
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    const char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    // The character after a backslash is taken as it is, so \n gives a plain n. A
                    // backslash that ends the line stays in the word, and the line then fails as
                    // unclosed.
                    if (c == '\\' && i < line.size()) {
                        word += line[i++];
                    } else {
                        word += c;
                    }
                }
                if (!closed)
                    fail("unclosed quote");
            } else {
                // Quotes count only at the start of a word: ab"c d" gives the two words ab"c and
                // d".
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                    word += line[i++];
                }
            }
            // A pair of quotes with nothing inside still adds a word, so a later check must not
            // call front() on a word without testing for empty.
            words_.push_back(std::move(word));
        }
    }

    bool empty() const { return words_.empty(); }
    std::size_t size() const { return words_.size(); }
    const std::string& operator[](std::size_t i) const { return words_.at(i); }

    // The count takes in "at" and the frame number, so "at 5 back" has 3 words.
    void expectCount(std::size_t n, std::string_view usage) const {
        if (words_.size() != n)
            fail("expected \"" + std::string(usage) + "\"");
    }

    // Reads the whole word as a T or fails: "12px" and a value too large for T are both refused.
    // from_chars takes no leading plus, so one is dropped first, which also means "+-5" reads as
    // -5. The caller must have checked that word i exists.
    template <class T>
    T number(std::size_t i, std::string_view what) const {
        std::string_view text = words_.at(i);
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        T value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            fail(std::string(what) + " is not a number: \"" + words_.at(i) + "\"");
        }
        // from_chars accepts "inf" and "nan" for floating types, and neither can serve as a
        // position or a time.
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value))
                fail(std::string(what) + " is not a finite number: \"" + words_.at(i) + "\"");
        }
        return value;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(std::string(where_) + ": " + what);
    }

  private:
    std::string where_;
    std::vector<std::string> words_;
};

// "Y", or an anchor with an optional offset: "bottom", "bottom-56", "middle+30", "30%+115".
void anchoredY(const Words& w, std::size_t i, Command& c) {
    const std::string& word = w[i];
    const auto fail = [&] {
        w.fail("Y must be a number, or bottom, middle or P% with an optional +N or -N: \"" + word +
               "\"");
    };
    // Refuses a sign because the caller has already dealt with it: this is what turns down
    // "bottom+-5" and "-30%".
    const auto finite = [](std::string_view text, float& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return !text.empty() && text.front() != '-' && text.front() != '+' &&
               error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
    };
    // The word is split into a share of the height and the signed offset behind it. "30%+115"
    // gives yShare 0.3 and y 115, which on a stage 640 tall is 0.3 * 640 + 115 = 307.
    std::string_view offset;
    if (word.starts_with("bottom")) {
        c.yShare = 1;
        offset = std::string_view(word).substr(6);
    } else if (word.starts_with("middle")) {
        c.yShare = 0.5f;
        offset = std::string_view(word).substr(6);
    } else if (const std::size_t percent = word.find('%'); percent != std::string::npos) {
        float share{};
        if (!finite(std::string_view(word).substr(0, percent), share))
            fail();
        c.yShare = share / 100;
        offset = std::string_view(word).substr(percent + 1);
    } else {
        // A leading letter means a misspelt anchor, so the message lists the accepted forms
        // instead of saying only that it is not a number.
        if (!word.empty() && std::isalpha(static_cast<unsigned char>(word.front())))
            fail();
        c.yShare = 0;
        c.y = w.number<float>(i, "Y");
        return;
    }
    c.y = 0;
    if (offset.empty())
        return;
    // The sign is required, so "bottom56" is an error and not an offset of 56.
    if ((offset.front() != '+' && offset.front() != '-') || !finite(offset.substr(1), c.y))
        fail();
    if (offset.front() == '-')
        c.y = -c.y;
}

// An optional "@H": the position was taken on a screen H tall and scales with the height.
void scaledFrom(const Words& w, std::size_t i, Command& c) {
    // Without the extra word scaledFrom stays 0, which rootX and rootY take as "not scaled".
    if (i >= w.size())
        return;
    if (w[i].empty() || w[i].front() != '@')
        w.fail("expected @H (the screen height the position was taken on), not \"" + w[i] + "\"");
    // rootY ignores yShare once scaledFrom is set, so an anchor would be dropped without notice.
    // This needs anchoredY to have filled yShare first.
    if (c.yShare != 0)
        w.fail("a position scaled by @H takes a plain Y, not bottom, middle or P%");
    const std::string digits = w[i].substr(1);
    float height{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), height);
    // The height becomes a divisor in rootX and rootY, so zero must not get through.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(height) || height <= 0)
        w.fail("@H needs a positive screen height: \"" + w[i] + "\"");
    c.scaledFrom = height;
}

// The caller has checked the word count, so the phase word exists. No return is needed at the end
// because fail never returns.
platform::PointerAction touchPhase(const Words& w) {
    const std::string& phase = w[3];
    if (phase == "began")
        return platform::PointerAction::Down;
    if (phase == "moved")
        return platform::PointerAction::Move;
    if (phase == "ended")
        return platform::PointerAction::Up;
    w.fail("touch phase must be began, moved or ended, not \"" + phase + "\"");
}

// Needs at least one word; parse skips blank and comment lines before calling. Each branch checks
// the word count before it reads its arguments.
Command parseCommand(const Words& w) {
    if (w[0] != "at" || w.size() < 3)
        w.fail("expected \"at FRAME COMMAND ...\"");
    Command c;
    c.frame = w.number<int>(1, "the frame");
    if (c.frame < 1)
        w.fail("frames count from 1");
    const std::string& name = w[2];
    using Kind = Command::Kind;
    if (name == "touch") {
        // Eight words is the form with @H; with any other number the check for seven decides, so
        // both lengths pass and the rest get the usage text.
        if (w.size() != 8)
            w.expectCount(7, "at F touch began|moved|ended ID X Y [@H]");
        c.kind = Kind::Touch;
        c.action = touchPhase(w);
        c.id = w.number<std::int64_t>(4, "the touch id");
        c.x = w.number<float>(5, "X");
        anchoredY(w, 6, c);
        scaledFrom(w, 7, c);
    } else if (name == "back") {
        w.expectCount(3, "at F back");
        c.kind = Kind::Back;
    } else if (name == "key") {
        w.expectCount(4, "at F key NAME");
        c.kind = Kind::Key;
        c.text = w[3];
    } else if (name == "text") {
        w.expectCount(4, "at F text \"typed text\"");
        c.kind = Kind::Text;
        c.text = w[3];
    } else if (name == "wheel") {
        if (w.size() != 7)
            w.expectCount(6, "at F wheel X Y DELTA [@H]");
        c.kind = Kind::Wheel;
        c.x = w.number<float>(3, "X");
        anchoredY(w, 4, c);
        c.delta = w.number<float>(5, "DELTA");
        scaledFrom(w, 6, c);
    } else if (name == "clock") {
        w.expectCount(4, "at F clock +MS");
        // number() drops a leading plus, so its presence has to be checked on the raw word.
        if (w[3].empty() || w[3].front() != '+')
            w.fail("the clock only jumps forward: +MS");
        c.kind = Kind::Clock;
        c.ms = w.number<double>(3, "MS");
        // "+-5" passes the check for the plus and is read as -5. Testing the sign bit catches
        // that, and "+-0" too.
        if (std::signbit(c.ms))
            w.fail("the clock only jumps forward: +MS");
    } else if (name == "screenshot") {
        w.expectCount(4, "at F screenshot FILE.png");
        c.kind = Kind::Screenshot;
        c.text = w[3];
    } else if (name == "scene") {
        w.expectCount(4, "at F scene FILE.tsv");
        c.kind = Kind::Scene;
        c.text = w[3];
    } else if (name == "quit") {
        w.expectCount(4, "at F quit CODE");
        c.kind = Kind::Quit;
        c.code = w.number<int>(3, "the exit code");
        // The system keeps only the low byte of an exit code.
        if (c.code < 0 || c.code > 255)
            w.fail("the exit code must be 0 to 255");
    } else {
        w.fail("unknown command \"" + name + "\"");
    }
    return c;
}

}  // namespace

// Only the distance from the middle line x = 480 is scaled. An x of 240 taken on a screen 640 tall
// becomes 480 - 240 * 720 / 640 = 210 on a stage 720 tall.
float InputScript::Command::rootX(float maxY) const {
    return scaledFrom > 0 ? 480 + (x - 480) * maxY / scaledFrom : x;
}

// On a stage 720 tall, y 320 with @640 becomes 360, and "middle+30" becomes 0.5 * 720 + 30 = 390.
float InputScript::Command::rootY(float maxY) const {
    if (scaledFrom > 0)
        return y * maxY / scaledFrom;
    return yShare * maxY + y;
}

InputScript InputScript::parse(std::string_view text, std::string_view source) {
    InputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // The test includes start == size, so text ending in a newline gets one last empty line, which
    // adds no command. After the final line start is size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++lineNumber;
        const Words words(text.substr(start, end - start),
                          std::string(source) + ":" + std::to_string(lineNumber));
        if (!words.empty()) {
            Command c = parseCommand(words);
            c.line = lineNumber;
            script.commands_.push_back(std::move(c));
        }
        start = end + 1;
    }
    // at() searches by halving and needs this order. The sort must be stable, or a touch that
    // begins and ends in the same frame could be delivered the wrong way round.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    // With an error code status() does not throw; a failure other than "not found" then ends up
    // under the second message.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::is_regular_file(status)) {
        const bool missing = status.type() == std::filesystem::file_type::not_found;
        throw std::runtime_error("cannot read the input script " + file.string() + ": " +
                                 (missing ? "no such file" : "not a regular file"));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the input script " + file.string());
    // One byte past the limit is enough to know the file is too large.
    std::string text(MAX_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading a file shorter than the buffer sets the end and fail flags as a matter of course, so
    // only bad() means a real read error; gcount() tells how much arrived.
    if (in.bad())
        throw std::runtime_error("cannot read the input script " + file.string());
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_BYTES) {
        throw std::runtime_error("the input script " + file.string() + " is larger than " +
                                 std::to_string(MAX_BYTES / 1024) + " KiB");
    }
    return parse(text, file.string());
}

// The pointers lead into the script's own list, so they hold only while the script lives and is
// not assigned to. A frame without commands gives an empty list.
std::vector<const InputScript::Command*> InputScript::at(int frame) const {
    const auto first = std::lower_bound(commands_.begin(), commands_.end(), frame,
                                        [](const Command& c, int f) { return c.frame < f; });
    std::vector<const Command*> result;
    for (auto it = first; it != commands_.end() && it->frame == frame; ++it)
        result.push_back(&*it);
    return result;
}

}  // namespace app
