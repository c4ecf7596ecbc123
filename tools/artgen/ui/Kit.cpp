/*
 * Supplies the shared look of the menus: boxes with outline, rim and lip, a sky gradient, and a
 * set of pictograms. Boxes are made by filling ever smaller rounded shapes over one another, so
 * the order of fills is what makes borders and depth. Pictograms are drawn in a square from -1 to
 * 1 and brought to size by the transform set in pictogram. A button joins both halves: buttonFace
 * paints the body and returns the area left for content, and the pictogram is centred in that. The
 * path helpers build on cairo's current path, so it matters which of them begin a new path and
 * which only add to it.
 */
#include "ui/Kit.h"

#include <algorithm>
#include <cmath>

namespace artgen::ui {

namespace {

// Limits the radius to half the shorter side, so the corner arcs cannot cross: a 40 by 20 box
// asked for 16 gets 10. There is no lower limit, so callers that subtract from a radius must keep
// it from going negative.
void roundedBox(cairo_t* cr, Box b, double r) {
    roundedRectPath(cr, b.x, b.y, b.w, b.h, std::min(r, std::min(b.w, b.h) / 2));
}

void fillBox(cairo_t* cr, Box b, double r, const Colour& colour) {
    roundedBox(cr, b, r);
    fill(cr, colour);
}

// Strokes the current path in the pictogram's unit square (line width in those units).
void strokeUnits(cairo_t* cr, double width, const Colour& colour) {
    // Stroking also clears the path, so the next shape can begin with a plain move.
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds a circle to the path already there. The new sub-path stops cairo from joining the previous
// point to the circle with a line.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// The side circles end at y + 0.42 * s, as does the rectangle between their centres, which gives
// the cloud a flat base. The parts overlap and run the same way round, so they fill as one shape
// under the winding rule; even-odd would punch holes in it.
void cloudPath(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    circle(cr, x - 0.42 * s, y + 0.1 * s, 0.32 * s);
    circle(cr, x + 0.02 * s, y - 0.12 * s, 0.45 * s);
    circle(cr, x + 0.46 * s, y + 0.12 * s, 0.3 * s);
    cairo_rectangle(cr, x - 0.42 * s, y + 0.02 * s, 0.88 * s, 0.4 * s);
}

void starPath(cairo_t* cr, double x, double y, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees, with even points on the outer radius and odd
        // ones on the inner: five tips and five notches.
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2) ? inner : outer;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// A coin face seen from the front, radius r.
void coinFace(cairo_t* cr, double x, double y, double r) {
    const Colour gold = pal::GOLD_COIN;
    fillEllipse(cr, x, y, r, r, gold.shade());
    fillEllipse(cr, x - r * 0.06, y - r * 0.06, r * 0.9, r * 0.9, gold);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.62, 0, 2 * M_PI);
    strokeUnits(cr, r * 0.12, gold.shade().mix(gold, 0.4));
    // A small embossed star, kept to the upper half: digits may cover the lower one.
    starPath(cr, x, y - r * 0.06, r * 0.36, r * 0.16);
    fill(cr, gold.shade().mix(gold, 0.3));
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.06, y - r * 0.06, r * 0.72, M_PI * 1.05, M_PI * 1.45);
    strokeUnits(cr, r * 0.12, Colour::hex(0xFBE08A));
}

// A coin lying flat, seen slightly from above.
void coinEdge(cairo_t* cr, double x, double y, double rx) {
    const Colour gold = pal::GOLD_COIN;
    const double ry = rx * 0.45, t = rx * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, x - rx, y);
    cairo_line_to(cr, x - rx, y + t);
    cairo_save(cr);
    cairo_translate(cr, x, y + t);
    cairo_scale(cr, rx, ry);
    // Running backwards from pi to 0 takes the arc through the bottom, the near edge of the coin.
    // The points are fixed under the scale in force when they are added, so restoring the
    // transform next does not bend the path.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, x + rx, y);
    cairo_close_path(cr);
    fill(cr, gold.shade());
    fillEllipse(cr, x, y, rx, ry, gold);
    fillEllipse(cr, x - rx * 0.1, y - ry * 0.1, rx * 0.6, ry * 0.55, gold.top());
}

void rainbowArcs(cairo_t* cr, double x, double y, double r, double band) {
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The half band puts the centre line in the middle of its stripe, so the outer edge falls
        // at r: for r = 0.98 and band = 0.11 the lines run from 0.925 down to 0.375. Strokes are
        // 4% wider than the band to close the seams.
        cairo_arc(cr, x, y, r - band * (i + 0.5), M_PI, 2 * M_PI);
        setColour(cr, col::RAINBOW[i]);
        cairo_set_line_width(cr, band * 1.04);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    // Butt caps keep the rainbow's feet level; round caps are put back for whatever is stroked
    // next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Only adds a triangle to the current path; the caller fills it. The point (x, y) lies inside the
// head, with the tip size ahead of it along angle and the back edge half of size behind.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.5, -size * 0.8);
    cairo_line_to(cr, -size * 0.5, size * 0.8);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Draws in a unit square: x and y from -1 to 1.
void drawPicto(cairo_t* cr, Picto p, const Colour& ink) {
    switch (p) {
        case Picto::Tick:
            cairo_move_to(cr, -0.68, 0.02);
            cairo_line_to(cr, -0.22, 0.5);
            cairo_line_to(cr, 0.7, -0.52);
            strokeUnits(cr, 0.36, ink);
            break;
        case Picto::Cross:
            cairo_move_to(cr, -0.55, -0.55);
            cairo_line_to(cr, 0.55, 0.55);
            cairo_move_to(cr, 0.55, -0.55);
            cairo_line_to(cr, -0.55, 0.55);
            strokeUnits(cr, 0.36, ink);
            break;
        case Picto::Flip:
            polygonPath(cr, {{-1, 0},
                             {-0.45, -0.6},
                             {-0.45, -0.22},
                             {0.45, -0.22},
                             {0.45, -0.6},
                             {1, 0},
                             {0.45, 0.6},
                             {0.45, 0.22},
                             {-0.45, 0.22},
                             {-0.45, 0.6}});
            fill(cr, ink);
            break;
        case Picto::Gear: {
            cairo_new_path(cr);
            const int teeth = 8;
            for (int i = 0; i < teeth * 4; ++i) {
                // Four points make one tooth: two on the outer radius, two on the inner. The half
                // step back centres the first tooth on angle 0, with its corners at -0.5 and +0.5
                // steps. The first line_to acts as a move because the path is empty.
                double a = 2 * M_PI * (i - 0.5) / (teeth * 4);
                double r = (i % 4 < 2) ? 0.98 : 0.72;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            circle(cr, 0, 0, 0.3);
            // Under even-odd the inner circle becomes a hole. The winding rule has to return
            // afterwards, since the overlapping parts of cloudPath rely on it.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fill(cr, ink);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case Picto::House:
            polygonPath(cr, {{0, -0.92},
                             {0.98, 0.02},
                             {0.68, 0.02},
                             {0.68, 0.88},
                             {-0.68, 0.88},
                             {-0.68, 0.02},
                             {-0.98, 0.02}});
            // The doorway is cut out by the same even-odd rule, and its foot at 0.88 meets the
            // bottom of the walls.
            cairo_rectangle(cr, -0.2, 0.3, 0.4, 0.58);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fill(cr, ink);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Picto::Back:
            // A U-turn: back the way you came.
            cairo_new_path(cr);
            cairo_move_to(cr, -0.35, -0.42);
            cairo_line_to(cr, 0.25, -0.42);
            // The half circle of radius 0.52 about y = 0.1 joins the two arms exactly: 0.1 - 0.52
            // is -0.42 and 0.1 + 0.52 is 0.62.
            cairo_arc(cr, 0.25, 0.1, 0.52, -M_PI / 2, M_PI / 2);
            cairo_line_to(cr, -0.5, 0.62);
            strokeUnits(cr, 0.32, ink);
            arrowHead(cr, -0.6, -0.42, M_PI, 0.42);
            fill(cr, ink);
            break;
        case Picto::Move:
            for (int i = 0; i < 4; ++i) {
                cairo_save(cr);
                cairo_rotate(cr, i * M_PI / 2);
                cairo_rectangle(cr, 0, -0.12, 0.62, 0.24);
                arrowHead(cr, 0.66, 0, 0, 0.34);
                cairo_restore(cr);
            }
            fill(cr, ink);
            break;
        case Picto::Star:
            starPath(cr, 0, 0.06, 1.0, 0.46);
            fill(cr, col::STAR);
            starPath(cr, -0.08, 0.0, 0.55, 0.25);
            fill(cr, col::STAR.top().top());
            break;
        case Picto::Coin:
            coinFace(cr, 0, 0, 0.95);
            break;
        case Picto::Coins:
            // Painted from the bottom up, two coins side by side and then a stack rising by 0.3
            // each time, so that each higher coin covers part of those below.
            coinEdge(cr, -0.3, 0.55, 0.62);
            coinEdge(cr, 0.3, 0.55, 0.62);
            coinEdge(cr, 0.0, 0.25, 0.62);
            coinEdge(cr, 0.0, -0.05, 0.62);
            coinEdge(cr, 0.0, -0.35, 0.62);
            break;
        case Picto::Rainbow:
            rainbowArcs(cr, 0, 0.35, 0.98, 0.11);
            // The colour is set once for both clouds: starting a new path does not change the
            // source. The clouds are painted last to hide the rainbow's feet.
            setColour(cr, pal::WHITE);
            cloudPath(cr, -0.6, 0.42, 0.62);
            cairo_fill(cr);
            cloudPath(cr, 0.62, 0.46, 0.56);
            cairo_fill(cr);
            break;
        case Picto::Padlock: {
            // Mid and dark tones only: the lock is laid over icons by multiplying.
            const Colour steel = Colour::hex(0x75736C);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -0.28, 0.46, M_PI, 2 * M_PI);
            cairo_line_to(cr, 0.46, 0.0);
            // The left leg is a second sub-path, stroked together with the arch and right leg.
            // Both legs end at y = 0, under the body, whose top is at -0.08 and which is filled
            // after them.
            cairo_move_to(cr, -0.46, 0.0);
            cairo_line_to(cr, -0.46, -0.28);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            strokeUnits(cr, 0.22, steel);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            roundedRectPath(cr, -0.78, -0.08, 1.56, 1.04, 0.16);
            fill(cr, col::DARK_RIM);
            roundedRectPath(cr, -0.78, -0.08, 1.56, 0.3, 0.14);
            fill(cr, col::WOOD_RIM.shade());
            circle(cr, 0, 0.34, 0.15);
            cairo_move_to(cr, -0.07, 0.38);
            cairo_line_to(cr, 0.07, 0.38);
            cairo_line_to(cr, 0.1, 0.7);
            cairo_line_to(cr, -0.1, 0.7);
            cairo_close_path(cr);
            fill(cr, pal::OUTLINE);
            break;
        }
        case Picto::Speaker:
            polygonPath(
                cr,
                {{-0.95, -0.3}, {-0.5, -0.3}, {0.0, -0.8}, {0.0, 0.8}, {-0.5, 0.3}, {-0.95, 0.3}});
            fill(cr, ink);
            cairo_new_path(cr);
            cairo_arc(cr, 0.05, 0, 0.42, -M_PI / 4, M_PI / 4);
            strokeUnits(cr, 0.16, ink);
            cairo_new_path(cr);
            cairo_arc(cr, 0.05, 0, 0.78, -M_PI / 4, M_PI / 4);
            strokeUnits(cr, 0.16, ink);
            break;
        case Picto::Restart:
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0.05, 0.66, -M_PI * 0.35, M_PI * 1.35);
            strokeUnits(cr, 0.28, ink);
            arrowHead(cr, 0.66 * std::cos(-M_PI * 0.35) - 0.05,
                      0.05 + 0.66 * std::sin(-M_PI * 0.35), -M_PI * 0.35 + M_PI / 2 + 0.25, 0.4);
            fill(cr, ink);
            break;
        case Picto::Headset:
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0.05, 0.72, M_PI * 1.0, M_PI * 2.0);
            strokeUnits(cr, 0.2, ink);
            for (double x : {-0.95, 0.55}) {
                // x is the left edge of an ear cup; with a width of 0.4 they span -0.95 to -0.55
                // and 0.55 to 0.95, around the ends of the headband at 0.72.
                roundedRectPath(cr, x, -0.05, 0.4, 0.66, 0.16);
                fill(cr, ink);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, 0.75, 0.6);
            cairo_curve_to(cr, 0.7, 0.9, 0.4, 0.92, 0.1, 0.88);
            strokeUnits(cr, 0.13, ink);
            fillEllipse(cr, 0.02, 0.88, 0.16, 0.12, ink);
            break;
        case Picto::Question:
            cairo_new_path(cr);
            cairo_arc(cr, 0, -0.38, 0.42, M_PI * 1.05, M_PI * 2.3);
            // Carries on from the end of the arc, so hook and stem are one stroke without a joint.
            cairo_curve_to(cr, 0.1, 0.0, 0.0, 0.08, 0.0, 0.3);
            strokeUnits(cr, 0.3, ink);
            fillEllipse(cr, 0, 0.74, 0.19, 0.19, ink);
            break;
        case Picto::CloudUp:
        case Picto::CloudDown: {
            cloudPath(cr, 0, -0.05, 1.05);
            fill(cr, ink);
            const double dir = (p == Picto::CloudUp) ? -1 : 1;
            // The arrow stands out of the cloud: blue on a white cloud, white on a coloured one.
            const bool whiteCloud = ink.r + ink.g + ink.b > 2.7;
            const Colour arrow = whiteCloud ? col::NEUTRAL : pal::WHITE;
            cairo_rectangle(cr, -0.14, -0.2 - 0.1 * dir, 0.28, 0.5);
            arrowHead(cr, 0, 0.05 + 0.28 * dir, dir * M_PI / 2, 0.48);
            fill(cr, arrow);
            break;
        }
        case Picto::Play:
            polygonPath(cr, {{-0.55, -0.78}, {0.85, 0}, {-0.55, 0.78}});
            cairo_set_line_width(cr, 0.22);
            setColour(cr, ink);
            // Keeps the path for the fill that follows. The stroke makes the triangle 0.11 larger
            // all round, half of its width.
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            break;
        case Picto::Flower:
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0.1);
            cairo_curve_to(cr, 0.05, 0.45, -0.05, 0.7, 0, 0.98);
            strokeUnits(cr, 0.14, pal::FOLIAGE);
            fillEllipse(cr, 0.3, 0.66, 0.26, 0.12, pal::FOLIAGE_LIGHT);
            fillEllipse(cr, -0.3, 0.58, 0.26, 0.12, pal::FOLIAGE_LIGHT);
            for (int i = 0; i < 5; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 5;
                fillEllipse(cr, 0.38 * std::cos(a), -0.3 + 0.38 * std::sin(a), 0.26, 0.26,
                            pal::PINK);
            }
            fillEllipse(cr, 0, -0.3, 0.2, 0.2, pal::YELLOW);
            break;
        case Picto::Hammer:
            cairo_save(cr);
            // The hammer is described upright, head at the top, and this turns it 45 degrees to
            // the left as a whole.
            cairo_rotate(cr, -M_PI / 4);
            roundedRectPath(cr, -0.11, -0.3, 0.22, 1.3, 0.08);
            fill(cr, pal::WOOD);
            roundedRectPath(cr, -0.62, -0.72, 1.24, 0.44, 0.1);
            fill(cr, pal::METAL);
            fillRect(cr, -0.62, -0.4, 1.24, 0.12, pal::METAL.shade());
            cairo_restore(cr);
            break;
        case Picto::Clipboard:
            roundedRectPath(cr, -0.72, -0.8, 1.44, 1.75, 0.14);
            fill(cr, pal::WOOD);
            fillRect(cr, -0.55, -0.58, 1.1, 1.4, pal::WHITE);
            roundedRectPath(cr, -0.32, -0.95, 0.64, 0.3, 0.08);
            fill(cr, pal::METAL);
            for (int i = 0; i < 3; ++i) {
                // Rows at -0.25, 0.11 and 0.47, each a small tick with a line of text beside it.
                double y = -0.25 + i * 0.36;
                cairo_move_to(cr, -0.36, y);
                cairo_line_to(cr, -0.26, y + 0.1);
                cairo_line_to(cr, -0.12, y - 0.1);
                strokeUnits(cr, 0.09, col::YES.shade());
                cairo_move_to(cr, 0.02, y);
                cairo_line_to(cr, 0.4, y);
                strokeUnits(cr, 0.08, pal::STONE);
            }
            break;
        case Picto::Worker:
            fillEllipse(cr, 0, 0.92, 0.75, 0.5, pal::ORANGE);
            fillEllipse(cr, 0, 0.05, 0.44, 0.48, pal::SKIN_LIGHT);
            // The brim and crown go over the top of the face, and the band over both; the eyes sit
            // below the brim at y = 0.08.
            fillEllipse(cr, 0, -0.32, 0.95, 0.2, pal::STRAW);
            fillEllipse(cr, 0, -0.45, 0.5, 0.34, pal::STRAW);
            fillRect(cr, -0.5, -0.4, 1.0, 0.1, pal::TERRACOTTA);
            fillEllipse(cr, -0.16, 0.08, 0.06, 0.08, pal::OUTLINE);
            fillEllipse(cr, 0.16, 0.08, 0.06, 0.08, pal::OUTLINE);
            break;
        case Picto::Exclaim:
            roundedRectPath(cr, -0.17, -0.95, 0.34, 1.25, 0.17);
            fill(cr, ink);
            fillEllipse(cr, 0, 0.72, 0.2, 0.2, ink);
            break;
    }
}

}  // namespace

// Fills a larger box instead of stroking, so it must come before the box itself, which then leaves
// a border of width line. The radius is limited first and widened after, to keep the corners
// concentric: a 40 by 20 box with r = 16 and line = 3 becomes 46 by 26 with radius 13.
void outlineBox(cairo_t* cr, Box b, double r, double line) {
    fillBox(cr, b.inset(-line), std::min(r, std::min(b.w, b.h) / 2) + line, pal::OUTLINE);
}

void sky(cairo_t* cr, Box box, double horizonY, const Colour& zenith, const Colour& horizon) {
    // The fade runs from y = 0 of the current space, not from the top of the box, to horizonY.
    // Below that cairo goes on with the last colour, so the rest of the box is plain horizon.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, horizonY);
    cairo_pattern_add_color_stop_rgb(fade, 0, zenith.r, zenith.g, zenith.b);
    cairo_pattern_add_color_stop_rgb(fade, 1, horizon.r, horizon.g, horizon.b);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // Gives up this function's own reference; the context holds another for as long as the pattern
    // is its source.
    cairo_pattern_destroy(fade);
}

void panel(Canvas& c, Box box, double radius, double rim) {
    cairo_t* cr = c.cr();
    outlineBox(cr, box, radius, PANEL_LINE);
    fillBox(cr, box, radius, col::WOOD_RIM);
    // A lit upper rim reads as a frame turned to the light.
    cairo_save(cr);
    roundedBox(cr, box, radius);
    // The lit strip is a plain rectangle, so without the clip its corners would stick out past the
    // rounded ones.
    cairo_clip(cr);
    fillRect(cr, box.x, box.y, box.w, rim * 0.45, col::WOOD_RIM.top());
    cairo_restore(cr);
    Box inner = box.inset(rim);
    // Keeps the inner corners slightly round even where the rim is wider than the radius: radius
    // 10 with rim 12 gives 4. The dark fill grows by 1.5 on each side to leave a thin line round
    // the cream.
    double innerRadius = std::max(4.0, radius - rim);
    fillBox(cr, inner.inset(-1.5), innerRadius + 1.5, col::DARK_RIM);
    fillBox(cr, inner, innerRadius, col::CREAM);
}

// Looks sunken because the bands are thicker at the top: the base colour starts 5 below the upper
// edge but ends 2 above the lower one. The radius should be at least 2.5, as that much is taken
// off it.
void well(Canvas& c, Box box, double radius, const Colour& base) {
    cairo_t* cr = c.cr();
    fillBox(cr, box, radius, col::DARK_RIM);
    fillBox(cr, {box.x + 1.5, box.y + 3, box.w - 3, box.h - 4.5}, radius - 1.5, base.shade());
    fillBox(cr, {box.x + 2.5, box.y + 5, box.w - 5, box.h - 7}, radius - 2.5, base);
}

// A lighter panel with a fixed rim of 3, so the radius should be no less than 3.
void plaque(Canvas& c, Box box, double radius) {
    cairo_t* cr = c.cr();
    outlineBox(cr, box, radius, PICTO_LINE);
    fillBox(cr, box, radius, col::WOOD_RIM);
    fillBox(cr, box.inset(3), radius - 3, col::CREAM.top());
}

Box buttonFace(Canvas& c, Box box, const Colour& base, double radius) {
    cairo_t* cr = c.cr();
    const double o = PANEL_LINE;
    // Drawn in by the outline's width, so the outline ends exactly at the box the caller gave.
    Box shape{box.x + o, box.y + o, box.w - 2 * o, box.h - 2 * o};
    // The face stops short of the bottom by BUTTON_LIP, and the darker shape beneath shows there
    // as the button's thickness. It is also what the caller gets back, so content is centred on
    // the face and not on the lip.
    Box face{shape.x, shape.y, shape.w, shape.h - BUTTON_LIP};
    outlineBox(cr, shape, radius, o);
    fillBox(cr, shape, radius, base.shade());
    fillBox(cr, face, radius, base);
    cairo_save(cr);
    roundedBox(cr, face, radius);
    cairo_clip(cr);
    // A gloss over the upper part, 42% of the face's height, clipped so that it cannot spill past
    // the corners.
    roundedBox(cr, {face.x + 3, face.y + 2.5, face.w - 6, face.h * 0.42}, radius - 3);
    fill(cr, base.top());
    cairo_restore(cr);
    return face;
}

void pictogram(Canvas& c, Picto p, double cx, double cy, double size, const Colour& ink) {
    cairo_t* cr = c.cr();
    // Some pictograms reach past their square.
    c.beginObject({cx - 0.75 * size, cy - 0.75 * size, 1.5 * size, 1.5 * size});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Half the size, because the drawing runs from -1 to 1 and so is 2 units wide.
    cairo_scale(cr, size / 2, size / 2);
    // cairo_save does not cover the path, so leftovers from earlier drawing have to be cleared
    // here.
    cairo_new_path(cr);
    drawPicto(cr, p, ink);
    cairo_restore(cr);
    // After the restore, so the width is in the caller's units and does not grow with the
    // pictogram.
    c.endObject(PICTO_LINE);
}

void button(Canvas& c, Box box, const Colour& base, Picto p, double fill) {
    Box face = buttonFace(c, box, base);
    // fill is the share of the face's shorter side that the pictogram takes: a 120 by 50 face with
    // 0.6 gives a size of 30. It sits one unit below the centre.
    pictogram(c, p, face.cx(), face.cy() + 1, std::min(face.w, face.h) * fill);
}

}  // namespace artgen::ui
