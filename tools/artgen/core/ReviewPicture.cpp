/*
 * Reads PNGs into cairo surfaces and writes a blank ARGB canvas back out, turning cairo's status
 * codes into exceptions.
 */
#include "core/ReviewPicture.h"

#include <stdexcept>

namespace artgen {

Surface readPng(const std::string& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    // Cairo reports failure through the surface's status, not a null pointer; the surface is
    // already owned, so throwing still releases it.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path + ": cannot read");
    }
    return s;
}

ReviewPicture::ReviewPicture(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
               &cairo_surface_destroy),
      cr_(cairo_create(surface_.get()), &cairo_destroy) {
    // A context made on a failed surface carries its error, so this one check covers both.
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a review picture of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
}

void ReviewPicture::write(const std::string& path) const {
    cairo_surface_flush(surface_.get());
    if (cairo_surface_write_to_png(surface_.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(path + ": cannot write");
    }
}

}  // namespace artgen
