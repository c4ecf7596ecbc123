#pragma once
// Conversions at the edges: the game's 16-bit texts to and from UTF-8 bytes.

#include <string>
#include <string_view>

namespace farm {

struct TextCodec {
    static std::string toUtf8(std::u16string_view text);
    // Malformed bytes become U+FFFD, so a damaged file still reads.
    static std::u16string fromUtf8(std::string_view bytes);
    // For texts known to be ASCII (numbers, keys).
    static std::u16string ascii(std::string_view text);
};

}  // namespace farm
