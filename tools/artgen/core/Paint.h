// Drawing helpers shared by every picture family: colours, paths, banded round forms, shadows.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "core/Palette.h"

namespace artgen {

struct Pt {
    double x = 0, y = 0;
    Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
    Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
    Pt operator*(double f) const { return {x * f, y * f}; }
};

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

inline Pt lerp(Pt a, Pt b, double t) {
    return a + (b - a) * t;
}

void setColour(cairo_t* cr, const Colour& c);

// Fills the current path.
void fill(cairo_t* cr, const Colour& c);
void fillRect(cairo_t* cr, double x, double y, double w, double h, const Colour& c);

void polylinePath(cairo_t* cr, const std::vector<Pt>& points);
void polygonPath(cairo_t* cr, const std::vector<Pt>& points);
void fillPolygon(cairo_t* cr, const std::vector<Pt>& points, const Colour& c);
// A line between two faces: 1 unit in the darker face's colour.
void edgeLine(cairo_t* cr, Pt a, Pt b, const Colour& c, double width = 1.0);
void strokePolyline(cairo_t* cr, const std::vector<Pt>& points, const Colour& c, double width);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// A round form in the three tones: the lit band upper left, the shade lower right.
void bandedBlob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& base);

// Soft contact shadow centred on (cx, cy), nudged down-right, away from the light.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace artgen
