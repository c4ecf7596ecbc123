/*
 * Turns cell coordinates into screen points and paints simple solids as shaded polygons.
 * Footprint::of derives the corners of a footprint and hands the bottom one to an IsoSpace, which
 * boxes and roofs then use to place their corners; cylinder works straight in screen units.
 * Nothing tests depth: later faces cover earlier ones, so several solids in one picture have to be
 * drawn from back to front.
 */
#include "core/Iso.h"

#include <cmath>

namespace artgen {

// One cell is 32 units across and 16 up. For w 128, h 100, no offsets and a 2x1 footprint, bottom
// is (64, 100), right (128, 68), left (32, 84) and top (96, 52).
Footprint Footprint::of(int w, int h, int fx, int fy, int sizeX, int sizeY) {
    Footprint f;
    f.sizeX = sizeX;
    f.sizeY = sizeY;
    f.bottom = {double(w + fx - 32 * sizeX), double(h + fy)};
    f.right = {double(w + fx), double(h + fy - 16 * sizeX)};
    f.left = {double(w + fx - 32 * (sizeX + sizeY)), double(h + fy - 16 * sizeY)};
    f.top = {double(w + fx - 32 * sizeY), double(h + fy - 16 * (sizeX + sizeY))};
    // The midpoint of the diamond, (80, 76) in that example, halfway between left and right as
    // well as between top and bottom.
    f.centre = {f.bottom.x + 16.0 * (sizeX - sizeY), f.bottom.y - 8.0 * (sizeX + sizeY)};
    // Has to follow the assignment of bottom, which the space is built from.
    f.space = IsoSpace(f.bottom);
    return f;
}

std::vector<Pt> diamond(const IsoSpace& s, double u0, double u1, double v0, double v1, double z) {
    // Corners go round the edge as bottom, right, top, left; another order could make the outline
    // cross itself.
    return {s.at(u0, v0, z), s.at(u1, v0, z), s.at(u1, v1, z), s.at(u0, v1, z)};
}

// Paints just the three faces that can be seen, the u0 side, the v0 side and the top. The edge
// lines come last so no fill covers them, and all three meet at the front top corner (u0, v0, z1).
void isoBoxFaces(cairo_t* cr, const IsoSpace& s, double u0, double u1, double v0, double v1,
                 double z0, double z1, const Colour& left, const Colour& right, const Colour& top) {
    // Left face: the u = u0 side, along the bottom-left edge; right face: the v = v0 side.
    fillPolygon(cr, {s.at(u0, v0, z0), s.at(u0, v1, z0), s.at(u0, v1, z1), s.at(u0, v0, z1)}, left);
    fillPolygon(cr, {s.at(u0, v0, z0), s.at(u1, v0, z0), s.at(u1, v0, z1), s.at(u0, v0, z1)},
                right);
    fillPolygon(cr, diamond(s, u0, u1, v0, v1, z1), top);
    edgeLine(cr, s.at(u0, v0, z0), s.at(u0, v0, z1), right.shade());
    edgeLine(cr, s.at(u0, v1, z1), s.at(u0, v0, z1), left.shade());
    edgeLine(cr, s.at(u0, v0, z1), s.at(u1, v0, z1), right.shade());
}

void isoBox(cairo_t* cr, const IsoSpace& s, double u0, double u1, double v0, double v1, double z0,
            double z1, const Colour& base) {
    isoBoxFaces(cr, s, u0, u1, v0, v1, z0, z1, base, base.shade(), base.top());
}

void gableRoof(cairo_t* cr, const IsoSpace& s, double u0, double u1, double v0, double v1,
               double zEave, double rise, bool ridgeAlongU, const Colour& roof,
               const Colour& gable) {
    if (ridgeAlongU) {
        // The ridge sits over the middle of the v range, so v from 0 to 2 puts it at 1. The far
        // slope is painted before the near one, which may overlap it on screen, and the gable
        // closes the u0 end.
        double vm = (v0 + v1) / 2;
        Pt r0 = s.at(u0, vm, zEave + rise);
        Pt r1 = s.at(u1, vm, zEave + rise);
        // Back slope (faces up-left, catches the light), front slope (faces down-right).
        fillPolygon(cr, {s.at(u0, v1, zEave), s.at(u1, v1, zEave), r1, r0}, roof.top());
        fillPolygon(cr, {s.at(u0, v0, zEave), s.at(u1, v0, zEave), r1, r0}, roof.shade());
        fillPolygon(cr, {s.at(u0, v0, zEave), s.at(u0, v1, zEave), r0}, gable);
        edgeLine(cr, r0, r1, roof.shade().shade());
        edgeLine(cr, s.at(u0, v0, zEave), r0, roof.shade().shade());
        edgeLine(cr, s.at(u0, v1, zEave), r0, gable.shade());
    } else {
        // The same roof turned: the far slope is now on the u1 side and goes first, and the
        // visible gable is at the v0 end.
        double um = (u0 + u1) / 2;
        Pt r0 = s.at(um, v0, zEave + rise);
        Pt r1 = s.at(um, v1, zEave + rise);
        fillPolygon(cr, {s.at(u1, v0, zEave), s.at(u1, v1, zEave), r1, r0}, roof.shade());
        fillPolygon(cr, {s.at(u0, v0, zEave), s.at(u0, v1, zEave), r1, r0}, roof);
        fillPolygon(cr, {s.at(u0, v0, zEave), s.at(u1, v0, zEave), r0}, gable.shade());
        edgeLine(cr, r0, r1, roof.shade());
        edgeLine(cr, s.at(u0, v0, zEave), r0, roof.shade());
        edgeLine(cr, s.at(u1, v0, zEave), r0, gable.shade().shade());
    }
}

void cylinder(cairo_t* cr, Pt base, double rx, double height, const Colour& colour) {
    double ry = rx / 2;
    double topY = base.y - height;
    // Body: lit on the left, a shade band on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, base.x - rx, topY);
    cairo_line_to(cr, base.x - rx, base.y);
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, rx, ry);
    // Cairo's angles grow downwards on screen, so going from pi back to 0 passes the lowest point
    // and traces the front half of the base. The scale turns the unit circle into the ellipse, and
    // restoring it leaves the path as built.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, base.x + rx, topY);
    cairo_close_path(cr);
    setColour(cr, colour);
    // Keeps the path after filling so that it can serve as the clip for the shade band.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The band starts 0.35 rx right of the axis and runs past the right side, where the clip cuts
    // it to the body. The extra ry at the bottom reaches the lowest point of the curved base.
    fillRect(cr, base.x + rx * 0.35, topY - ry, rx, height + 2 * ry, colour.shade());
    cairo_restore(cr);
    // Drawn last to cover the straight upper edge of the body.
    fillEllipse(cr, base.x, topY, rx, ry, colour.top());
}

}  // namespace artgen
