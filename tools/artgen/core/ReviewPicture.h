// A plain picture for the review sheets, which place finished pictures rather than draw
// outlined objects, and the reading back of those pictures.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace artgen {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// A generated picture read back; throws naming the file when it cannot be read.
Surface readPng(const std::string& path);

class ReviewPicture {
  public:
    ReviewPicture(int width, int height);

    cairo_t* cr() const { return cr_.get(); }
    // Throws naming the file when it cannot be written.
    void write(const std::string& path) const;

  private:
    Surface surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr_;
};

}  // namespace artgen
