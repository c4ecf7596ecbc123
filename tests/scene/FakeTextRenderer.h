#pragma once
// A text renderer for tests: every character is a solid box `size/2` wide and `size` high;
// it counts how often lines are rasterised.

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/TextRenderer.h"

namespace scene::testing {

class FakeTextRenderer : public platform::TextRenderer {
  public:
    std::set<std::string, std::less<>> fonts{"Verdana", "f_yekan"};
    int rendered = 0;
    std::vector<platform::TextStyle> styles;  // of every rendered line

    bool hasFont(std::string_view name) const override { return fonts.contains(name); }
    platform::LineMetrics measure(std::u16string_view line,
                                  const platform::TextStyle& style) override {
        if (!hasFont(style.font))
            throw std::runtime_error("no font " + style.font);
        const int h = static_cast<int>(std::lround(style.size));
        return {static_cast<int>(std::lround(style.size / 2 * static_cast<float>(line.size()))), h,
                h * 4 / 5};
    }
    platform::Bitmap renderLine(std::u16string_view line,
                                const platform::TextStyle& style) override {
        ++rendered;
        styles.push_back(style);
        const auto m = measure(line, style);
        platform::Bitmap b(std::max(1, m.width), std::max(1, m.height));
        for (auto it = b.rgba.begin(); it != b.rgba.end(); ++it)
            *it = 255;
        return b;
    }
};

}  // namespace scene::testing
