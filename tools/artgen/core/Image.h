// A finished picture: straight-alpha RGBA pixels, written as PNG and cut or pasted by the packer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // row-major, 4 bytes a pixel, straight alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    uint8_t alpha(int x, int y) const { return at(x, y)[3]; }

    // Copies the sub-rectangle (x, y, w, h) of this picture.
    Image crop(int x, int y, int w, int h) const;
    // Copies `src` with its top-left corner at (x, y); pixels outside this picture are dropped.
    void paste(const Image& src, int x, int y);

    void writePng(const std::string& path) const;
};

}  // namespace artgen
