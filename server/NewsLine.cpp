/*
 * Keeps one checked line of text in memory and replaces it only with another that passed the same
 * checks. The constructor and reload both go through read, which bounds the file's size and hands
 * the bytes to check. The mutex guards text_ alone, so other threads can copy the line while a
 * reload is reading the file.
 */
#include "NewsLine.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "text/UnicodeText.h"

namespace server {

namespace {

std::string unitName(char16_t unit) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(unit));
    return name;
}

}  // namespace

NewsLine::NewsLine(std::filesystem::path file, const text::GlyphTable& glyphs)
    : file_(std::move(file)), glyphs_(glyphs) {
    if (!file_.empty())
        text_ = read();
}

std::string NewsLine::reload() {
    if (file_.empty())
        return {};
    try {
        // Read before locking: slow file work then holds up no caller of text, and a throw leaves
        // text_ untouched.
        auto fresh = read();
        std::lock_guard lock(mutex_);
        text_ = std::move(fresh);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string NewsLine::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

std::string NewsLine::read() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        throw std::runtime_error("news file " + file_.string() + ": cannot be read");
    std::string bytes;
    // More than a line's worth is refused without reading it all.
    const std::size_t limit = MAX_CHARACTERS * 4 + 2;
    // Asks for one byte over the limit of 200 * 4 + 2 = 802, so a file that fills all 803 is known
    // to be too long. Four is the most bytes UTF-8 needs for a character; the other two are for a
    // closing CR LF.
    bytes.resize(limit + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    try {
        if (bytes.size() > limit)
            throw std::runtime_error("longer than " + std::to_string(MAX_CHARACTERS) +
                                     " characters");
        return check(std::move(bytes), glyphs_);
    } catch (const std::exception& e) {
        throw std::runtime_error("news file " + file_.string() + ": " + e.what());
    }
}

std::string NewsLine::check(std::string bytes, const text::GlyphTable& glyphs) {
    // glyphenc ends its line with a line feed; an editor may add a carriage return too.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    const auto units = text::utf8ToUtf16(bytes, text::MalformedUtf8::Throw);
    // Counts UTF-16 units, so a character that needs a surrogate pair counts as two.
    if (units.size() > MAX_CHARACTERS)
        throw std::runtime_error("longer than " + std::to_string(MAX_CHARACTERS) + " characters");
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\n' || units[i] == u'\r')
            throw std::runtime_error("the news is one line; a line break is at character " +
                                     std::to_string(i + 1));
        if (!glyphs.entry(units[i]))
            throw std::runtime_error(unitName(units[i]) + " at character " + std::to_string(i + 1) +
                                     " is not in the game's glyph code (write the line with "
                                     "glyphenc)");
    }
    return bytes;
}

}  // namespace server
