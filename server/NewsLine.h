#pragma once
// The news line the game shows on its main menu: one line in the game's glyph code, written
// by the operator with glyphenc. Read at start and again on request; a faulty new version
// leaves the line as it was.

#include <filesystem>
#include <mutex>
#include <string>

#include "text/GlyphTable.h"

namespace server {

class NewsLine {
  public:
    // The longest line the game's 960-unit news label could show, with room to spare.
    static constexpr std::size_t MAX_CHARACTERS = 200;

    // No file: an empty line. Throws std::runtime_error naming the file and its fault.
    NewsLine(std::filesystem::path file, const text::GlyphTable& glyphs);

    // Reads the file again. Returns the fault when the new text is refused.
    std::string reload();

    // The line as UTF-8 bytes of its code units, as the game reads them.
    std::string text() const;

    // Throws std::runtime_error describing the first thing that makes `bytes` no news line.
    static std::string check(std::string bytes, const text::GlyphTable& glyphs);

  private:
    std::string read() const;

    const std::filesystem::path file_;
    const text::GlyphTable& glyphs_;
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace server
