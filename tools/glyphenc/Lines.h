#pragma once
// A text's lines, split at "\n"; a text without one is a single line.

#include <string_view>
#include <vector>

namespace glyphcode {

template <class Char>
std::vector<std::basic_string_view<Char>> splitLines(std::basic_string_view<Char> text) {
    std::vector<std::basic_string_view<Char>> lines;
    std::size_t start = 0;
    while (true) {
        const auto nl = text.find(Char('\n'), start);
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::basic_string_view<Char>::npos)
            return lines;
        start = nl + 1;
    }
}

}  // namespace glyphcode
