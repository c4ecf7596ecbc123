// A drawing surface in picture units, rendered at a finer resolution and box-filtered down on
// finish, so every edge is anti-aliased the same way.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "core/Image.h"
#include "core/Paint.h"
#include "core/Palette.h"

namespace artgen {

class Canvas {
  public:
    // `supersample` pixels per unit along each axis while drawing.
    Canvas(int width, int height, int supersample = 4);

    cairo_t* cr() const { return cr_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Everything drawn between these two calls is one object: it is outlined along its outer
    // silhouette only, `outline` units wide (0: no outline). Objects may nest.
    void beginObject();
    // The same for an object drawn wholly inside `reach` (in the current units): its group is
    // then no larger than that, which keeps many small objects on a big canvas quick.
    void beginObject(const Box& reach);
    void endObject(double outline, const Colour& colour = pal::OUTLINE);
    // Multiplies every outline width, so a picture drawn enlarged keeps its line weight.
    void setOutlineScale(double scale) { outlineScale_ = scale; }

    // The finished picture: straight alpha, alpha below 8 cleared (the hit test counts any
    // alpha as solid) and colour bled into transparent pixels so scaled copies get no fringe.
    Image finish() const;

  private:
    int width_;
    int height_;
    int supersample_;
    double outlineScale_ = 1.0;
    std::vector<bool> reachOfOpenObjects_;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr_;
};

// Fills transparent pixels' colour from their nearest visible neighbours (alpha untouched).
void bleedColour(Image& image);

}  // namespace artgen
