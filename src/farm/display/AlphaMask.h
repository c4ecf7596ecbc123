#pragma once
// One bit per pixel of a picture: set where the pixel is not fully transparent. Built on the
// first pixel test of a picture and shared by every image of that picture.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

class AlphaMask {
  public:
    // The mask of a registered picture, made from its pixels on first request.
    static const AlphaMask& of(std::string_view pictureName);

    // False outside the picture.
    bool opaqueAt(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }

    static void reset();

    AlphaMask(int width, int height) : width_(width), height_(height) {}

  private:
    int width_, height_;
    std::vector<std::uint64_t> bits_;

    static std::map<std::string, std::unique_ptr<AlphaMask>, std::less<>> masks;
};

}  // namespace farm
