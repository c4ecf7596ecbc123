/*
 * Builds cairo paths and paints them as flat fills, strokes, banded round forms and soft shadows.
 * The path helpers start a fresh path and leave it current for the caller to fill or stroke, which
 * consumes it. Colour and line width stay set on the context afterwards, except in the blob and
 * the shadow, which save and restore its state.
 */
#include "core/Paint.h"

#include <cmath>

namespace artgen {

void setColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fill(cairo_t* cr, const Colour& c) {
    setColour(cr, c);
    cairo_fill(cr);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, const Colour& c) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    fill(cr, c);
}

void polylinePath(cairo_t* cr, const std::vector<Pt>& points) {
    cairo_new_path(cr);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, points[i].x, points[i].y);
        } else {
            cairo_line_to(cr, points[i].x, points[i].y);
        }
    }
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& points) {
    polylinePath(cr, points);
    cairo_close_path(cr);
}

void fillPolygon(cairo_t* cr, const std::vector<Pt>& points, const Colour& c) {
    polygonPath(cr, points);
    fill(cr, c);
}

void edgeLine(cairo_t* cr, Pt a, Pt b, const Colour& c, double width) {
    strokePolyline(cr, {a, b}, c, width);
}

void strokePolyline(cairo_t* cr, const std::vector<Pt>& points, const Colour& c, double width) {
    polylinePath(cr, points);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    // The matrix is restored before any painting, so a later stroke keeps an even width; the path
    // itself survives, since cairo does not save paths with the state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c) {
    ellipsePath(cr, cx, cy, rx, ry);
    fill(cr, c);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap: 12 on a 20 by 10 box
    // becomes 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void bandedBlob(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& base) {
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    fillEllipse(cr, cx, cy, rx, ry, base.shade());
    // Reaches 1.02 radii left and up, where the clip trims it, but only 0.78 right and 0.74 down,
    // so a crescent of shade stays visible there.
    fillEllipse(cr, cx - rx * 0.12, cy - ry * 0.14, rx * 0.9, ry * 0.88, base);
    fillEllipse(cr, cx - rx * 0.38, cy - ry * 0.42, rx * 0.42, ry * 0.36, base.top());
    cairo_restore(cr);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    // The nudge comes before the scale, so it is 3 and 1.5 in the caller's units whatever the
    // radii.
    cairo_translate(cr, cx + 3, cy + 1.5);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Colour& s = pal::SHADOW;
    cairo_pattern_add_color_stop_rgba(p, 0.0, s.r, s.g, s.b, s.a);
    cairo_pattern_add_color_stop_rgba(p, 0.65, s.r, s.g, s.b, s.a * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1.0, s.r, s.g, s.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference, so this gives up only ours.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace artgen
