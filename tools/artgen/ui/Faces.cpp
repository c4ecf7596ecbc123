#include "ui/Faces.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Paint.h"
#include "ui/Kit.h"

namespace artgen::ui {

namespace {

enum class Age { Child, Young, Adult, Elder };
enum class Head { Short, Curly, Long, Bun, Bald, Cap, StrawHat, Scarf, Beanie, Wrap };

struct Look {
    Colour skin;
    Colour hair;
    Colour clothes;
    Colour tile;
    Colour covering;
    Age age;
    Head head;
    bool beard;
    bool glasses;
};

const Colour SKINS[4] = {pal::SKIN_LIGHT, pal::SKIN_MID, pal::SKIN_DARK, Colour::hex(0xE6B58C)};
const Colour HAIRS[4] = {pal::HAIR_DARK, pal::HAIR_BROWN, Colour::hex(0xA8642A),
                         Colour::hex(0x1E1A18)};
const Colour CLOTHES[8] = {pal::BLUE,   pal::GREEN, pal::RED,   pal::PURPLE,
                           pal::ORANGE, pal::PINK,  pal::BROWN, Colour::hex(0x3FA7A0)};
const Colour TILES[6] = {Colour::hex(0xBFE3F2), Colour::hex(0xD8EFC4), Colour::hex(0xFCE3B0),
                         Colour::hex(0xF6D0DC), Colour::hex(0xE1D6F2), Colour::hex(0xD3EEE9)};
const Colour COVERINGS[6] = {pal::PURPLE, pal::RED,  pal::BLUE,
                             pal::GREEN,  pal::PINK, Colour::hex(0x3FA7A0)};

// Steps coprime with their table sizes spread neighbours apart; the age cycles slowly, so no
// two numbers share every choice.
Look lookOf(int number) {
    const int i = number - 1;
    Look l;
    l.skin = SKINS[i % 4];
    l.head = static_cast<Head>((i * 7) % 10);
    l.clothes = CLOTHES[(i * 3) % 8];
    l.tile = TILES[(i * 5) % 6];
    l.covering = COVERINGS[(i * 5 + 2) % 6];
    l.age = static_cast<Age>((i / 10 + i) % 4);
    l.hair = l.age == Age::Elder ? pal::HAIR_GREY : HAIRS[(i / 4) % 4];
    if (i % 4 == 2 && l.age != Age::Elder) {
        l.hair = HAIRS[(i / 4) % 2 ? 0 : 3];  // brown hair vanishes against the darkest skin
    }
    bool bareHead = l.head == Head::Short || l.head == Head::Bald || l.head == Head::Cap ||
                    l.head == Head::StrawHat || l.head == Head::Beanie;
    l.beard = bareHead && (l.age == Age::Adult || l.age == Age::Elder) && (i % 3 != 1);
    l.glasses = (i % 7 == 3) || (l.age == Age::Elder && i % 2 == 0);
    return l;
}

// Hair or covering that lies behind the head.
void drawBack(cairo_t* cr, const Look& l) {
    switch (l.head) {
        case Head::Long:
            roundedRectPath(cr, 22, 30, 56, 56, 22);
            fill(cr, l.hair);
            break;
        case Head::Scarf:
            ellipsePath(cr, 50, 50, 31, 34);
            fill(cr, l.covering);
            polygonPath(cr, {{22, 60}, {78, 60}, {86, 92}, {14, 92}});
            fill(cr, l.covering);
            break;
        case Head::Bun:
            fillEllipse(cr, 50, 19, 11, 10, l.hair);
            break;
        default:
            break;
    }
}

// Hair or covering over the top of the head.
void drawTop(cairo_t* cr, const Look& l, double headTop) {
    const double t = headTop;
    switch (l.head) {
        case Head::Short:
        case Head::Long:
        case Head::Bun:
            cairo_new_path(cr);
            cairo_move_to(cr, 25, 50);
            cairo_curve_to(cr, 22, t - 6, 78, t - 6, 75, 50);
            cairo_curve_to(cr, 70, 38, 60, 36, 52, 34);
            cairo_curve_to(cr, 44, 40, 32, 40, 25, 50);
            fill(cr, l.hair);
            break;
        case Head::Curly:
            for (int k = 0; k < 9; ++k) {
                double a = M_PI * (1.0 + k / 8.0);
                fillEllipse(cr, 50 + 25 * std::cos(a), 46 + 22 * std::sin(a), 8, 8, l.hair);
            }
            fillEllipse(cr, 50, 32, 20, 9, l.hair);
            break;
        case Head::Bald:
            fillEllipse(cr, 26, 47, 4, 7, l.hair);
            fillEllipse(cr, 74, 47, 4, 7, l.hair);
            break;
        case Head::Cap:
            cairo_new_path(cr);
            cairo_arc(cr, 50, 42, 25, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, l.covering);
            roundedRectPath(cr, 44, 37, 40, 7, 3.5);
            fill(cr, l.covering.shade());
            fillEllipse(cr, 50, 17.5, 3, 2.5, l.covering.top());
            break;
        case Head::StrawHat:
            fillEllipse(cr, 50, 38, 38, 8, pal::STRAW);
            cairo_new_path(cr);
            cairo_arc(cr, 50, 37, 19, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, pal::STRAW.top());
            fillRect(cr, 31, 31, 38, 5, l.covering);
            break;
        case Head::Beanie:
            cairo_new_path(cr);
            cairo_arc(cr, 50, 42, 26, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, l.covering);
            roundedRectPath(cr, 23, 36, 54, 9, 4);
            fill(cr, l.covering.top());
            fillEllipse(cr, 50, 15, 5, 5, l.covering.top());
            break;
        case Head::Scarf:
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 52);
            cairo_curve_to(cr, 22, t - 8, 78, t - 8, 76, 52);
            cairo_curve_to(cr, 68, 36, 32, 36, 24, 52);
            fill(cr, l.covering);
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 40);
            cairo_curve_to(cr, 40, 34, 60, 34, 70, 40);
            setColour(cr, l.covering.top());
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case Head::Wrap:
            // A wrapped turban in soft folds.
            fillEllipse(cr, 50, 30, 27, 12, l.covering);
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 26 + k * 4, 35 - k * 6);
                cairo_curve_to(cr, 40, 27 - k * 6, 62, 32 - k * 5, 73 - k * 3, 27 - k * 4);
                setColour(cr, l.covering.shade());
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
            }
            break;
    }
}

void drawFace(cairo_t* cr, const Look& l, double eyeY) {
    const Colour ink = pal::OUTLINE;
    // Eyes with a glint; elders' eyes smile.
    for (int side = -1; side <= 1; side += 2) {
        double ex = 50 + side * 9;
        if (l.age == Age::Elder) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, eyeY + 1, 3.4, M_PI * 1.1, M_PI * 1.9);
            setColour(cr, ink);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            double r = l.age == Age::Child ? 3.8 : 3.2;
            fillEllipse(cr, ex, eyeY, r * 0.85, r * 1.1, ink);
            fillEllipse(cr, ex + 1, eyeY - 1.2, 1.1, 1.1, pal::WHITE);
        }
        // Brows.
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 4, eyeY - 6.5);
        cairo_curve_to(cr, ex - 1.5, eyeY - 8, ex + 1.5, eyeY - 8, ex + 4, eyeY - 6.5);
        setColour(cr, l.head == Head::Bald ? l.hair : l.hair.shade());
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        fillEllipse(cr, ex + side * 3, eyeY + 8, 4, 2.5, Colour::hex(0xE8776B, 0.35));
    }
    if (l.glasses) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_arc(cr, 50 + side * 9, eyeY, 6, 0, 2 * M_PI);
            setColour(cr, ink);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, 47, eyeY - 0.5);
        cairo_line_to(cr, 53, eyeY - 0.5);
        cairo_stroke(cr);
    }
    if (l.age == Age::Elder) {
        cairo_move_to(cr, 41, eyeY - 12);
        cairo_line_to(cr, 59, eyeY - 12);
        setColour(cr, l.skin.shade());
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Nose and smile.
    fillEllipse(cr, 50, eyeY + 7, 2.4, 1.8, l.skin.shade());
    if (l.beard) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, eyeY + 2);
        cairo_curve_to(cr, 32, eyeY + 30, 68, eyeY + 30, 70, eyeY + 2);
        cairo_curve_to(cr, 64, eyeY + 14, 36, eyeY + 14, 30, eyeY + 2);
        fill(cr, l.hair);
        roundedRectPath(cr, 42, eyeY + 9, 16, 4, 2);
        fill(cr, l.hair);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 50, eyeY + 10, 6, M_PI * 0.2, M_PI * 0.8);
    setColour(cr, l.beard ? pal::WHITE : ink);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// The figure in a 100 × 100 design square.
void drawFigure(Canvas& canvas, const Look& l) {
    cairo_t* cr = canvas.cr();
    const bool child = l.age == Age::Child;
    const double headR = child ? 25 : 23;
    const double headY = child ? 54 : 50;
    canvas.beginObject();
    // Shoulders and collar.
    ellipsePath(cr, 50, 104, child ? 32 : 38, 26);
    fill(cr, l.clothes);
    polygonPath(cr, {{42, 78}, {50, 88}, {58, 78}});
    fill(cr, l.clothes.top());
    fillRect(cr, 43, headY + 12, 14, 16, l.skin.shade());
    drawBack(cr, l);
    fillEllipse(cr, 50 - headR, headY + 2, 5, 6, l.skin);
    fillEllipse(cr, 50 + headR, headY + 2, 5, 6, l.skin);
    ellipsePath(cr, 50, headY, headR, headR * 1.08);
    fill(cr, l.skin);
    drawTop(cr, l, headY - headR * 1.08);
    canvas.endObject(2);
    drawFace(cr, l, headY + 1);
}

}  // namespace

void drawAvatar(Canvas& c, int number, double x, double y, double size) {
    if (number < 1 || number > AVATAR_COUNT) {
        throw std::runtime_error("no avatar numbered " + std::to_string(number));
    }
    const Look look = lookOf(number);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    outlineBox(cr, {3, 3, 94, 94}, 16, PANEL_LINE);
    roundedRectPath(cr, 3, 3, 94, 94, 16);
    fill(cr, look.tile);
    fillEllipse(cr, 50, 40, 36, 32, look.tile.top());
    cairo_save(cr);
    roundedRectPath(cr, 3, 3, 94, 94, 16);
    cairo_clip(cr);
    drawFigure(c, look);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace artgen::ui
