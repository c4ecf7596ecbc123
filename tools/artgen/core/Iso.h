// The farm's 2:1 projection: a building's footprint in its picture and solids standing on it.
#pragma once

#include <cairo.h>

#include "core/Paint.h"

namespace artgen {

// Cell-space on a picture: u runs along sizeX (up-right on screen), v along sizeY (up-left),
// both in cells from the footprint's bottom corner; z rises in units.
class IsoSpace {
  public:
    IsoSpace() = default;
    explicit IsoSpace(Pt bottom) : bottom_(bottom) {}
    Pt at(double u, double v, double z = 0) const {
        return {bottom_.x + 32 * u - 32 * v, bottom_.y - 16 * u - 16 * v - z};
    }

  private:
    Pt bottom_;
};

// Where a type's footprint lies in its picture, by the anchor rule:
// anchor = (w - 32 sizeX + fx, h + fy) is the bottom corner.
struct Footprint {
    int sizeX = 1, sizeY = 1;
    Pt bottom, left, right, top, centre;
    IsoSpace space;

    static Footprint of(int w, int h, int fx, int fy, int sizeX, int sizeY);
};

// The diamond u0..u1 × v0..v1 at height z.
std::vector<Pt> diamond(const IsoSpace& s, double u0, double u1, double v0, double v1, double z);

// A box standing on u0..u1 × v0..v1 from z0 to z1, its three faces shaded from `base`.
void isoBox(cairo_t* cr, const IsoSpace& s, double u0, double u1, double v0, double v1, double z0,
            double z1, const Colour& base);
// The same box with distinct colours for its front faces and top (e.g. a lid).
void isoBoxFaces(cairo_t* cr, const IsoSpace& s, double u0, double u1, double v0, double v1,
                 double z0, double z1, const Colour& left, const Colour& right, const Colour& top);

// A gable roof over u0..u1 × v0..v1 whose eaves are at zEave and ridge `rise` higher.
// ridgeAlongU: the ridge runs along u (gable ends face down-left); otherwise along v.
void gableRoof(cairo_t* cr, const IsoSpace& s, double u0, double u1, double v0, double v1,
               double zEave, double rise, bool ridgeAlongU, const Colour& roof,
               const Colour& gable);

// An upright cylinder whose base ellipse is centred at `base` on screen (rx wide, rx/2 deep).
void cylinder(cairo_t* cr, Pt base, double rx, double height, const Colour& colour);

}  // namespace artgen
