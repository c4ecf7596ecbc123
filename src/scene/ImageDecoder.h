#pragma once
// PNG bytes to straight RGBA pixels.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/Bitmap.h"

namespace scene {

// Throws std::runtime_error naming `what` when the bytes cannot be decoded.
platform::Bitmap decodePng(std::span<const std::uint8_t> bytes, std::string_view what);
// Width and height from the header, without decoding; throws naming `what` when the bytes
// are not a PNG picture.
std::pair<int, int> pngSize(std::span<const std::uint8_t> bytes, std::string_view what);

}  // namespace scene
