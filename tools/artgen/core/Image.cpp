/*
 * Copies rectangles of pixels between pictures and writes a picture as an 8-bit RGBA PNG through
 * libpng. crop and paste replace all four channels without blending, so a transparent source pixel
 * erases what it lands on. Both skip coordinates outside the picture, and writePng reports failure
 * by throwing.
 */
#include "core/Image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace artgen {

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int sx = x + col;
            int sy = y + row;
            // Positions outside the source stay transparent black: a crop at x -2 with width 5
            // leaves its first two columns clear.
            if (sx >= 0 && sy >= 0 && sx < width && sy < height) {
                const uint8_t* s = at(sx, sy);
                std::copy(s, s + 4, out.at(col, row));
            }
        }
    }
    return out;
}

void Image::paste(const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= height) {
            continue;
        }
        for (int col = 0; col < src.width; ++col) {
            int dx = x + col;
            if (dx >= 0 && dx < width) {
                const uint8_t* s = src.at(col, row);
                std::copy(s, s + 4, at(dx, dy));
            }
        }
    }
}

void Image::writePng(const std::string& path) const {
    // Owning the handle here closes the file on the throwing paths as well.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        throw std::runtime_error(path + ": cannot write");
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // A null info stands for failure of either allocation, so one branch cleans up both cases.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error(path + ": out of memory for the PNG writer");
    }
    // libpng reports errors by jumping back to this point, so it must be set before the first call
    // that writes. Errors from the calls below, such as a zero width or a failed write, end up in
    // this branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path + ": PNG writing failed");
    }
    png_init_io(png, file.get());
    // Fast settings: the build writes hundreds of pictures, and size matters less than time.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(at(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace artgen
