/*
 * Turns tab-separated text into SceneRow values, one for each line after a required header, and
 * gives Box its overlap and containment arithmetic. The path overload opens the file and hands the
 * stream to the other overload, which splits each line, checks its column count and converts the
 * fields by position. The first malformed line throws, so a caller gets the whole table or
 * nothing.
 */
#include "SceneTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace shapes {

Box Box::intersected(const Box& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Boxes that only touch count as disjoint: spans 0..10 and 10..20 give left 10 and r 10, so
    // the result has zero size and empty() holds. Without this, separated boxes would yield
    // negative sizes.
    if (r <= left || b <= top)
        return {left, top, 0, 0};
    return {left, top, r - left, b - top};
}

bool Box::contains(const Box& o) const {
    return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
}

namespace {

constexpr std::size_t COLUMNS = 16;

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // For the last field tab is npos, and the huge count is clamped by substr to the rest of
        // the line. An empty line gives one empty field.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

template <class T>
T number(const std::string& text, const std::string& where, const char* column) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is checked too: "12px" parses as 12 but is rejected here.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(where + ": " + column + " is not a number: \"" + text + "\"");
    return value;
}

}  // namespace

std::vector<SceneRow> readSceneTable(std::istream& in, const std::string& source) {
    std::vector<SceneRow> rows;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = source + ":" + std::to_string(lineNumber);
        const std::vector<std::string> f = split(line);
        if (f.size() != COLUMNS) {
            throw std::runtime_error(where + ": expected " + std::to_string(COLUMNS) +
                                     " tab-separated columns, found " + std::to_string(f.size()));
        }
        if (lineNumber == 1) {
            if (f[0] != "order")
                throw std::runtime_error(where + ": not a scene description header");
            continue;
        }
        SceneRow r;
        r.order = number<int>(f[0], where, "order");
        r.depth = number<int>(f[1], where, "depth");
        r.path = f[2];
        r.kind = f[3];
        r.texture = f[4];
        r.touchable = f[5] == "1";
        r.bounds = {number<float>(f[6], where, "x"), number<float>(f[7], where, "y"),
                    number<float>(f[8], where, "width"), number<float>(f[9], where, "height")};
        r.ink = {number<float>(f[10], where, "ink_x"), number<float>(f[11], where, "ink_y"),
                 number<float>(f[12], where, "ink_w"), number<float>(f[13], where, "ink_h")};
        r.fit = number<float>(f[14], where, "fit");
        r.text = f[15];
        rows.push_back(std::move(r));
    }
    // A header alone passes and returns no rows.
    if (lineNumber == 0)
        throw std::runtime_error(source + ": empty, not a scene description");
    return rows;
}

std::vector<SceneRow> readSceneTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return readSceneTable(in, file.string());
}

}  // namespace shapes
