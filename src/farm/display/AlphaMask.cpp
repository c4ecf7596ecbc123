/*
 * Packs the alpha channel of a picture into 64-bit words, so a pixel test costs one shift and the
 * decoded bitmap need not be kept. Masks are cached by picture name.
 */
#include "farm/display/AlphaMask.h"

#include "Assets.h"

namespace farm {

std::map<std::string, std::unique_ptr<AlphaMask>, std::less<>> AlphaMask::masks;

const AlphaMask& AlphaMask::of(std::string_view pictureName) {
    if (const auto it = masks.find(pictureName); it != masks.end())
        return *it->second;
    const platform::Bitmap pixels = Assets::getBitmap(pictureName);
    auto mask = std::make_unique<AlphaMask>(pixels.width, pixels.height);
    const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
    // Rounds up to whole words: 65 pixels need two.
    mask->bits_.assign((count + 63) / 64, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (pixels.rgba[i * 4 + 3] != 0)
            mask->bits_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    return *masks.emplace(std::string(pictureName), std::move(mask)).first->second;
}

bool AlphaMask::opaqueAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    // With a width of 100, pixel (5, 2) has index 205: word 3, bit 13.
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    return (bits_[i / 64] >> (i % 64)) & 1;
}

// References handed out by `of` dangle after this.
void AlphaMask::reset() {
    masks.clear();
}

}  // namespace farm
