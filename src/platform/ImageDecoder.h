#pragma once
// Compressed picture bytes to straight RGBA pixels, behind an interface so that the scene graph
// and the game decode without knowing the library that does it.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/Bitmap.h"

namespace platform {

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // Throws std::runtime_error naming `what` when the bytes cannot be decoded.
    virtual Bitmap decode(std::span<const std::uint8_t> bytes, std::string_view what) const = 0;
    // Called on a thread other than the game's, when it has decoded its last picture and is
    // about to end: lets go of what the library keeps for that thread.
    virtual void threadEnding() const {}
};

// The decoder installed with the services; throws std::logic_error when there is none.
const ImageDecoder& imageDecoder();

// Width and height from a PNG header, without decoding; throws std::runtime_error naming `what`
// when the bytes are not a PNG picture or its size is out of reason.
std::pair<int, int> pngSize(std::span<const std::uint8_t> bytes, std::string_view what);

}  // namespace platform
