#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TextTestData.h"
#include "platform/sdl/TtfTextRenderer.h"

using platform::TextStyle;
using platform::sdl::TtfTextRenderer;

namespace {

std::u16string typed(std::u32string_view text) {
    std::u16string out;
    for (const char32_t c : text)
        out.push_back(static_cast<char16_t>(c));
    return out;
}

// Texts the player types or the device supplies are Unicode and drawn with the device fonts.
class DeviceTexts : public ::testing::Test {
  protected:
    TtfTextRenderer renderer{texttest::generated(), &texttest::table()};
};

// The info box shows the name (at most 7 characters) in a column about 110 units wide.
TEST_F(DeviceTexts, PlayerNamesFitTheInfoBox) {
    const TextStyle nameLabel{"Comic Sans MS", 18, false};
    for (const std::u32string name :
         {U"سارا", U"بهادر۱۲", U"شهرزاد", U"Sara", U"Bahador", U"علی Ali"}) {
        const auto metrics = renderer.measure(typed(name), nameLabel);
        EXPECT_GT(metrics.width, 0) << texttest::utf8(name);
        EXPECT_LE(metrics.width, 110) << texttest::utf8(name);
    }
}

// Ink per column, resampled to a fixed number of bins, so pictures of nearly equal width
// compare by the shapes they hold from left to right.
std::vector<double> inkProfile(const platform::Bitmap& b) {
    constexpr int BINS = 48;
    std::vector<double> bins(BINS, 0.0);
    for (int x = 0; x < b.width; ++x) {
        for (int y = 0; y < b.height; ++y)
            bins[x * BINS / b.width] += b.alphaAt(x, y) / 255.0;
    }
    return bins;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum;
}

// A Persian name is shaped and ordered like the game's own texts: its picture is as wide as
// its glyph-code spelling in the same font (unjoined letters would be wider) and matches it
// better than the same letters in reading order drawn left to right.
TEST_F(DeviceTexts, PersianNamesAreJoinedAndReadRightToLeft) {
    const TextStyle style{"Verdana", 18, false};
    const TextStyle gameStyle{"f_yekan", 18, false};
    for (const std::u32string name : {U"سارا", U"بهادر", U"لاله", U"شهرزاد", U"عباس", U"نگین"}) {
        const std::u16string stored = texttest::codec().encode(name);
        const std::u16string backwards(stored.rbegin(), stored.rend());
        const auto device = renderer.renderLine(typed(name), style);
        const auto right = renderer.renderLine(stored, gameStyle);
        const auto wrong = renderer.renderLine(backwards, gameStyle);
        EXPECT_NEAR(device.width, right.width, 3) << texttest::utf8(name);
        EXPECT_LT(distance(inkProfile(device), inkProfile(right)),
                  distance(inkProfile(device), inkProfile(wrong)))
            << texttest::utf8(name);
    }
}

// The support screen's second label, 400 x 100 at 28: the device identifier ("3" and 15
// hexadecimal digits) over the web site's address.
TEST_F(DeviceTexts, DeviceIdentifierAndWebAddressFitTheSupportLabel) {
    const TextStyle supportLabel{"Verdana", 28, false};
    int height = 0;
    for (const std::u16string line : {u"3f0e9d8c7b6a5f4e", u"https://golzar.example/"}) {
        const auto metrics = renderer.measure(line, supportLabel);
        EXPECT_LE(metrics.width, 400) << std::string(line.begin(), line.end());
        height += metrics.height;
    }
    EXPECT_LE(height, 100);
}

}  // namespace
