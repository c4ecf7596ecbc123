/*
 * Turns an avatar number into a small portrait on a tinted tile. A number in the cast table is
 * drawn from that person's full figure; any other number seeds a random stream that settles a set
 * of traits, and those traits alone steer the drawing. The same number therefore gives the same
 * face on every call, with nothing stored between calls. A stranger is built from back to front
 * (clothes, neck, back hair, head, front hair, covering, features), and the parts take their
 * places from the same head centre and face half-sizes, so they stay aligned across face shapes.
 */
#include "ui/Faces.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Paint.h"
#include "core/Seeded.h"
#include "ui/Kit.h"
#include "world/Cast.h"
#include "world/Person.h"

namespace artgen::ui {

namespace {

enum class Age { Child, Young, Adult, Elder };
enum class Hair { Short, Curly, Long, Bun, Bald, Spiky, Ponytail, Afro, Braids };
enum class Cover { None, Cap, StrawHat, Scarf, Beanie, Wrap, Headband };
enum class Mood { Smile, Grin, Happy, Calm, Laugh };
enum class Whiskers { None, Beard, Moustache, Goatee };

// The traits of one face, filled by strangerOf and only read by the drawing functions. Lengths are
// in units of the 100 by 100 design square.
struct Stranger {
    Colour skin, hair, clothes, tile, covering;
    double faceW, faceH;  // half-width and half-height of the face
    Age age;
    Hair hairStyle;
    Cover cover;
    Mood mood;
    Whiskers whiskers;
    bool glasses, freckles;
};

const Colour SKINS[5] = {pal::SKIN_LIGHT, pal::SKIN_MID, pal::SKIN_DARK, Colour::hex(0xE6B58C),
                         Colour::hex(0x8E5A3A)};
const Colour HAIRS[6] = {pal::HAIR_DARK,        pal::HAIR_BROWN,       Colour::hex(0xA8642A),
                         Colour::hex(0x1E1A18), Colour::hex(0xD9B25A), Colour::hex(0x8E3A22)};
const Colour CLOTHES[8] = {pal::BLUE,   pal::GREEN, pal::RED,   pal::PURPLE,
                           pal::ORANGE, pal::PINK,  pal::BROWN, Colour::hex(0x3FA7A0)};
const Colour TILES[6] = {Colour::hex(0xBFE3F2), Colour::hex(0xD8EFC4), Colour::hex(0xFCE3B0),
                         Colour::hex(0xF6D0DC), Colour::hex(0xE1D6F2), Colour::hex(0xD3EEE9)};
const Colour COVERINGS[7] = {
    pal::PURPLE, pal::RED, pal::BLUE, pal::GREEN, pal::PINK, pal::GOLD, Colour::hex(0x3FA7A0)};

// The cast's places among the avatars; 19, the first avatar a player has, is Gholam.
const struct {
    int number;
    const char* name;
} CAST_AVATARS[] = {{1, "sohrab"}, {10, "bahador"}, {19, "gholam"}, {28, "abbas"},
                    {37, "jafar"}, {46, "ladan"},   {55, "laleh"}};

// Scales a draw to 0 .. count - 1 and cuts off the fraction: 0.6 with a count of 4 gives 2.4, so
// 2. For an enum, count must equal its number of enumerators, and these must keep their default
// values from 0; adding one to an enum means raising the count at the call as well.
template <typename T>
T pick(Rng& rng, int count) {
    return static_cast<T>(static_cast<int>(rng.next() * count));
}

// Every choice drawn from the number's own random stream, so neighbours share no pattern.
Stranger strangerOf(int number) {
    // The arithmetic is unsigned, so it could only wrap, not overflow. Number 1 seeds 7932 and
    // number 2 seeds 15851. The draws below are taken in a fixed order: adding, removing or moving
    // one changes the later traits of existing avatars.
    Rng rng(static_cast<uint32_t>(number) * 7919u + 13u);
    Stranger s;
    s.age = pick<Age>(rng, 4);
    s.skin = SKINS[pick<int>(rng, 5)];
    // Either branch takes exactly one draw, so the stream stays in step whatever the age.
    s.hair = s.age == Age::Elder ? (rng.next() < 0.5 ? pal::HAIR_GREY : Colour::hex(0xF2F2EE))
                                 : HAIRS[pick<int>(rng, 6)];
    // The test is on the red channel: 0x8E is 142 / 255, about 0.56, so that skin counts as dark.
    // Grey and white elder hair stands out by itself and is left alone.
    if ((s.skin.r < 0.6) && s.hair.r > 0.3 && s.age != Age::Elder) {
        s.hair = HAIRS[3];  // brown hair vanishes against the darkest skins
    }
    s.clothes = CLOTHES[pick<int>(rng, 8)];
    // The tile comes from the number, not the stream. As 5 and 6 share no factor, six numbers in a
    // row get six different tiles: 1 to 6 give 5, 4, 3, 2, 1, 0.
    s.tile = TILES[(number * 5) % 6];
    s.covering = COVERINGS[pick<int>(rng, 7)];
    // Half-width and half-height pairs. A child's face is then made 5% wider and 5% shorter, so
    // {24, 25} becomes 25.2 by 23.75.
    const double shapes[4][2] = {{24, 25}, {21, 27}, {26, 23}, {22, 25}};
    int shape = pick<int>(rng, 4);
    s.faceW = shapes[shape][0] * (s.age == Age::Child ? 1.05 : 1.0);
    s.faceH = shapes[shape][1] * (s.age == Age::Child ? 0.95 : 1.0);
    s.hairStyle = pick<Hair>(rng, 9);
    // This replaces the style already picked, and the extra draw is taken for elders only because
    // && stops early for the rest.
    if (s.age == Age::Elder && rng.next() < 0.4) {
        s.hairStyle = Hair::Bald;
    }
    // None is among the seven choices, so fewer than 45% end up covered: with even draws about
    // 0.45 * 6 / 7, or 39%. Whiskers below work the same way.
    s.cover = rng.next() < 0.45 ? pick<Cover>(rng, 7) : Cover::None;
    s.mood = pick<Mood>(rng, 5);
    bool grown = s.age == Age::Adult || s.age == Age::Elder;
    s.whiskers = grown && rng.next() < 0.45 ? pick<Whiskers>(rng, 4) : Whiskers::None;
    // The scarf is wrapped about the lower face and neck, so a beard picked above is dropped
    // again. The draws for it have been spent by then, which leaves the later traits unaffected.
    if (s.cover == Cover::Scarf) {
        s.whiskers = Whiskers::None;
    }
    s.glasses = rng.next() < (s.age == Age::Elder ? 0.6 : 0.2);
    s.freckles = s.age != Age::Elder && rng.next() < 0.25;
    return s;
}

const double CX = 50;

// The vertical centre of the head. A child's sits 4 units lower, as y grows downwards, which makes
// the child look shorter in the tile.
double headY(const Stranger& s) {
    return s.age == Age::Child ? 54 : 50;
}

// Hair or covering that lies behind the head.
void drawBack(cairo_t* cr, const Stranger& s) {
    const double y = headY(s), w = s.faceW, h = s.faceH;
    // The scarf's hood and its drape down to the shoulders replace the back hair entirely, hence
    // the early return. drawCover adds the front band later, over the head.
    if (s.cover == Cover::Scarf) {
        fillEllipse(cr, CX, y, w + 8, h + 9, s.covering);
        polygonPath(cr, {{CX - w - 4, y + 10}, {CX + w + 4, y + 10}, {86, 100}, {14, 100}});
        fill(cr, s.covering);
        return;
    }
    switch (s.hairStyle) {
        case Hair::Long:
            roundedRectPath(cr, CX - w - 5, y - h + 4, 2 * w + 10, 2 * h + 16, 20);
            fill(cr, s.hair);
            break;
        case Hair::Bun:
            fillEllipse(cr, CX, y - h - 4, 10, 9, s.hair);
            break;
        case Hair::Ponytail:
            fillEllipse(cr, CX + w + 4, y - 2, 7, 16, s.hair);
            break;
        case Hair::Afro:
            // A cloud of curls: a ring of round tufts about a full mass.
            fillEllipse(cr, CX, y - 6, w + 8, h + 4, s.hair);
            for (int k = 0; k < 12; ++k) {
                // With y growing downwards, 1.5 pi is the top of the head. The tufts run from 0.85
                // pi to 2.15 pi, so the ring dips a little below the middle on both sides and
                // leaves the chin free.
                double a = M_PI * (0.85 + 1.3 * k / 11.0);
                fillEllipse(cr, CX + (w + 7) * std::cos(a), y - 6 + (h + 4) * std::sin(a), 7, 7,
                            k % 2 ? s.hair : s.hair.shade());
            }
            break;
        case Hair::Braids:
            for (int side = -1; side <= 1; side += 2) {
                // The beads are 8 apart with a radius of 5, so they overlap into one plait.
                for (int k = 0; k < 4; ++k) {
                    fillEllipse(cr, CX + side * (w + 1), y + 2 + k * 8, 5, 5, s.hair);
                }
            }
            break;
        default:
            break;
    }
}

// Hair over the top of the head, unless a covering hides it.
void drawHair(cairo_t* cr, const Stranger& s) {
    const double y = headY(s), w = s.faceW, h = s.faceH, t = y - h;
    // A wrap hides the top hair here but, unlike the scarf, not the back hair: a bun or braids
    // from drawBack still show.
    if (s.cover == Cover::Scarf || s.cover == Cover::Wrap) {
        return;
    }
    switch (s.hairStyle) {
        case Hair::Bald:
            // Bald still leaves a tuft at each temple, so the hair colour matters for this style
            // too.
            fillEllipse(cr, CX - w + 2, y - 2, 4, 7, s.hair);
            fillEllipse(cr, CX + w - 2, y - 2, 4, 7, s.hair);
            break;
        case Hair::Curly:
        case Hair::Afro:
            for (int k = 0; k < 9; ++k) {
                // Nine curls from pi to 2 pi, over the top from one side of the head to the other.
                // The ellipse after the loop fills the gap under them.
                double a = M_PI * (1.0 + k / 8.0);
                fillEllipse(cr, CX + (w + 1) * std::cos(a), y - 4 + (h - 2) * std::sin(a), 8, 8,
                            s.hair);
            }
            fillEllipse(cr, CX, t + 6, w - 4, 8, s.hair);
            break;
        case Hair::Spiky:
            for (int k = 0; k < 6; ++k) {
                // Spreads six spikes evenly between the temples: w = 24 puts them at x = 30, 38,
                // 46, 54, 62 and 70. The ellipse after them joins their feet.
                double x = CX - w + 4 + k * (2 * w - 8) / 5;
                fillPolygon(cr, {{x - 6, t + 12}, {x + 1, t - 6}, {x + 6, t + 12}}, s.hair);
            }
            fillEllipse(cr, CX, t + 9, w, 8, s.hair);
            break;
        default: {
            // A side parting, the fringe swept the other way on every other face.
            double part = (s.hairStyle == Hair::Short) ? 8 : -8;
            cairo_new_path(cr);
            // One closed outline: from the left temple over the crown to the right temple, then
            // back along the fringe through the parting to the start.
            cairo_move_to(cr, CX - w, y);
            cairo_curve_to(cr, CX - w - 3, t - 6, CX + w + 3, t - 6, CX + w, y);
            cairo_curve_to(cr, CX + w - 4, y - 12, CX + part + 8, t + 12, CX + part, t + 10);
            cairo_curve_to(cr, CX + part - 8, t + 16, CX - w + 6, y - 12, CX - w, y);
            fill(cr, s.hair);
            break;
        }
    }
}

// Runs after drawHair so that the covering lies on top of the hair. Heights are measured from t,
// the top of the head, so a hat follows both face shape and age.
void drawCover(cairo_t* cr, const Stranger& s) {
    const double y = headY(s), w = s.faceW, h = s.faceH, t = y - h;
    const Colour& c = s.covering;
    switch (s.cover) {
        case Cover::Cap:
            cairo_new_path(cr);
            // From pi to 2 pi an arc passes over the top, since y grows downwards. Closing it
            // along the diameter gives the half-dome that the straw hat and beanie use as well.
            cairo_arc(cr, CX, t + 14, w + 1, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, c);
            // The peak starts 6 left of centre and ends at w + 12 to the right, so the cap points
            // to one side.
            roundedRectPath(cr, CX - 6, t + 10, w + 18, 7, 3.5);
            fill(cr, c.shade());
            fillEllipse(cr, CX, t - 10 + 14 - w + 6, 3, 2.5, c.top());
            break;
        case Cover::StrawHat:
            fillEllipse(cr, CX, t + 12, w + 16, 8, pal::STRAW);
            cairo_new_path(cr);
            cairo_arc(cr, CX, t + 11, w - 4, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, pal::STRAW.top());
            fillRect(cr, CX - w + 4, t + 5, 2 * w - 8, 5, c);
            break;
        case Cover::Scarf:
            cairo_new_path(cr);
            cairo_move_to(cr, CX - w - 2, y + 4);
            cairo_curve_to(cr, CX - w - 4, t - 8, CX + w + 4, t - 8, CX + w + 2, y + 4);
            cairo_curve_to(cr, CX + w - 6, t + 12, CX - w + 6, t + 12, CX - w - 2, y + 4);
            fill(cr, c);
            break;
        case Cover::Beanie:
            cairo_new_path(cr);
            cairo_arc(cr, CX, t + 16, w + 2, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, c);
            // The cuff spans t + 10 to t + 19 and so covers the dome's flat edge at t + 16; it has
            // to be painted after the dome.
            roundedRectPath(cr, CX - w - 3, t + 10, 2 * w + 6, 9, 4);
            fill(cr, c.top());
            fillEllipse(cr, CX, t - w + 14, 5, 5, c.top());
            break;
        case Cover::Wrap:
            fillEllipse(cr, CX, t + 6, w + 3, 12, c);
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, CX - w + k * 4, t + 11 - k * 6);
                cairo_curve_to(cr, CX - 10, t + 3 - k * 6, CX + 12, t + 8 - k * 5, CX + w - k * 3,
                               t + 3 - k * 4);
                setColour(cr, c.shade());
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
            }
            break;
        case Cover::Headband:
            roundedRectPath(cr, CX - w, t + 12, 2 * w, 6, 3);
            fill(cr, c);
            fillEllipse(cr, CX + w - 4, t + 14, 4, 3, c.top());
            break;
        case Cover::None:
            break;
    }
}

// Draws the features over the finished head, spaced by the face's half-width. The mouth comes last
// because a beard would otherwise paint over it.
void drawFace(cairo_t* cr, const Stranger& s) {
    const Colour ink = pal::OUTLINE;
    const double eyeY = headY(s) + 1;
    const double gap = s.faceW * 0.38;
    for (int side = -1; side <= 1; side += 2) {
        double ex = CX + side * gap;
        // Draws the eye as a closed, upward-bowed arc in place of an open one. Laughing does this
        // to elders only; the others laugh with open eyes.
        if (s.mood == Mood::Happy || (s.age == Age::Elder && s.mood == Mood::Laugh)) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, eyeY + 1, 3.4, M_PI * 1.1, M_PI * 1.9);
            setColour(cr, ink);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            double r = s.age == Age::Child ? 3.8 : 3.2;
            fillEllipse(cr, ex, eyeY, r * 0.85, r * 1.1, ink);
            fillEllipse(cr, ex + 1, eyeY - 1.2, 1.1, 1.1, pal::WHITE);
        }
        // Brows: raised when calm and kind, level otherwise.
        double lift = s.mood == Mood::Calm ? 1.5 : 0;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 4, eyeY - 6.5 - lift);
        // lift is subtracted because up is negative y. The side term moves the right-hand end of
        // each brow by half a unit, down on the right brow and up on the left, so the pair is not
        // stamped twice.
        cairo_curve_to(cr, ex - 1.5, eyeY - 8 - lift, ex + 1.5, eyeY - 8 - lift, ex + 4,
                       eyeY - 6.5 - lift + side * 0.5);
        setColour(cr, s.hairStyle == Hair::Bald ? s.hair : s.hair.shade());
        cairo_set_line_width(cr, s.age == Age::Elder ? 2.2 : 1.6);
        cairo_stroke(cr);
        fillEllipse(cr, ex + side * 3, eyeY + 8, 4, 2.5, Colour::hex(0xE8776B, 0.35));
        if (s.freckles) {
            for (int k = 0; k < 3; ++k) {
                fillEllipse(cr, ex + side * (1 + k * 2), eyeY + 6 + (k % 2), 0.7, 0.7,
                            s.skin.shade().shade());
            }
        }
        if (s.glasses) {
            roundedRectPath(cr, ex - 5.5, eyeY - 5, 11, 10, s.age == Age::Elder ? 5 : 2);
            setColour(cr, ink);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    if (s.glasses) {
        // Joins the inner edges of the two frames, each 5.5 from its eye. With a half-width of 24
        // the gap is 9.12, so the bridge runs from x = 46.38 to 53.62.
        edgeLine(cr, {CX - gap + 5.5, eyeY - 0.5}, {CX + gap - 5.5, eyeY - 0.5}, ink, 1.5);
    }
    if (s.age == Age::Elder) {
        edgeLine(cr, {CX - 9, eyeY - 12}, {CX + 9, eyeY - 12}, s.skin.shade(), 1.2);
    }
    // Nose, outlined on its shaded side.
    fillEllipse(cr, CX, eyeY + 6.5, 2.4, 2, s.skin.shade());
    cairo_new_path(cr);
    cairo_arc(cr, CX, eyeY + 6.5, 2.4, 0, M_PI * 0.8);
    setColour(cr, s.skin.shade().shade());
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The mouth's reference height; moustache, goatee and all the mouths hang from it.
    const double my = eyeY + 11;
    switch (s.whiskers) {
        case Whiskers::Beard:
            cairo_new_path(cr);
            // The outer curve goes down round the chin from cheek to cheek, and the inner one
            // returns higher up, leaving a crescent. The bar after it is the moustache part.
            cairo_move_to(cr, CX - s.faceW, eyeY + 2);
            cairo_curve_to(cr, CX - s.faceW + 2, eyeY + 30, CX + s.faceW - 2, eyeY + 30,
                           CX + s.faceW, eyeY + 2);
            cairo_curve_to(cr, CX + 14, eyeY + 14, CX - 14, eyeY + 14, CX - s.faceW, eyeY + 2);
            fill(cr, s.hair);
            roundedRectPath(cr, CX - 8, my - 2, 16, 4, 2);
            fill(cr, s.hair);
            break;
        case Whiskers::Moustache:
            roundedRectPath(cr, CX - 8, my - 2.5, 16, 4.5, 2.2);
            fill(cr, s.hair.shade());
            break;
        case Whiskers::Goatee:
            fillEllipse(cr, CX, my + 8, 5, 5, s.hair);
            break;
        case Whiskers::None:
            break;
    }
    // Dark lines would be lost in a beard, so they turn white. The open mouths of Grin and Laugh
    // have their own colours and do not use this.
    const Colour lips = s.whiskers == Whiskers::Beard ? pal::WHITE : ink;
    switch (s.mood) {
        case Mood::Grin:
        case Mood::Laugh: {
            double wide = s.mood == Mood::Laugh ? 8 : 6;
            cairo_new_path(cr);
            cairo_move_to(cr, CX - wide, my + 1);
            cairo_curve_to(cr, CX - wide * 0.6, my + 9, CX + wide * 0.6, my + 9, CX + wide, my + 1);
            cairo_close_path(cr);
            fill(cr, Colour::hex(0x9A3A30));
            fillRect(cr, CX - wide * 0.7, my + 1, wide * 1.4, 2, pal::WHITE);
            break;
        }
        case Mood::Calm:
            edgeLine(cr, {CX - 4, my + 2}, {CX + 4, my + 2}, lips, 1.6);
            break;
        // Smile and Happy share this mouth and differ in the eyes. The arc from 0.2 pi to 0.8 pi
        // is the lower part of the circle, which curves upwards at the ends.
        default:
            cairo_new_path(cr);
            cairo_arc(cr, CX, my - 1, 6, M_PI * 0.2, M_PI * 0.8);
            setColour(cr, lips);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
            break;
    }
}

// A stranger in the 100 × 100 design square.
void drawStranger(Canvas& canvas, const Stranger& s) {
    cairo_t* cr = canvas.cr();
    const double y = headY(s);
    canvas.beginObject();
    // Centred below the square, so only the shoulders show, from y = 78 down; the tile's clip in
    // drawAvatar cuts off the rest.
    ellipsePath(cr, CX, 104, s.age == Age::Child ? 32 : 38, 26);
    fill(cr, s.clothes);
    polygonPath(cr, {{42, 78}, {50, 88}, {58, 78}});
    fill(cr, s.clothes.top());
    fillRect(cr, 43, y + 12, 14, 16, s.skin.shade());
    // Comes after the clothes and neck so that long hair and the scarf's drape fall over them, but
    // before the head, which covers their middle.
    drawBack(cr, s);
    fillEllipse(cr, CX - s.faceW, y + 2, 5, 6, s.skin);
    fillEllipse(cr, CX + s.faceW, y + 2, 5, 6, s.skin);
    fillEllipse(cr, CX, y, s.faceW, s.faceH, s.skin);
    drawHair(cr, s);
    drawCover(cr, s);
    // Closed before the face is drawn, so the eyes, mouth and other features are not part of the
    // object.
    canvas.endObject(2);
    drawFace(cr, s);
}

// A member of the cast, head and shoulders, from the one drawing of them.
void drawCastMember(Canvas& canvas, const char* name, double size) {
    cairo_t* cr = canvas.cr();
    const double s = 0.47;
    cairo_save(cr);
    // Moves the point (130, 100) of the person's own drawing to (50, 52) in the tile: 50 - 130 *
    // 0.47 + 130 * 0.47 is 50. Changing s alone keeps that point in place.
    cairo_translate(cr, 50 - 130 * s, 52 - 100 * s);
    cairo_scale(cr, s, s);
    // Avatars of 80 or less get the larger outline scale. It is set back to 1 afterwards so that
    // later drawing on the same canvas starts from the plain value.
    canvas.setOutlineScale(size / 100 > 0.8 ? 2.5 : 3.2);
    drawPerson(canvas, castMember(name), Pose{});
    canvas.setOutlineScale(1);
    cairo_restore(cr);
}

}  // namespace

// Compares exact, case-sensitive names along the table.
int castAvatarNumber(const std::string& name) {
    for (const auto& entry : CAST_AVATARS) {
        if (name == entry.name) {
            return entry.number;
        }
    }
    throw std::runtime_error("no avatar of " + name);
}

// The number is checked before anything is painted, so a throw leaves the canvas as it was. The
// look is worked out for cast numbers as well, because the tile's tint comes from it.
void drawAvatar(Canvas& c, int number, double x, double y, double size) {
    if (number < 1 || number > AVATAR_COUNT) {
        throw std::runtime_error("no avatar numbered " + std::to_string(number));
    }
    const Stranger look = strangerOf(number);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    outlineBox(cr, {3, 3, 94, 94}, 16, PANEL_LINE);
    roundedRectPath(cr, 3, 3, 94, 94, 16);
    fill(cr, look.tile);
    fillEllipse(cr, 50, 40, 36, 32, look.tile.top());
    // Cuts the shoulders to the tile's rounded corners. This inner save is undone by the first
    // restore below, the transform by the second.
    cairo_save(cr);
    roundedRectPath(cr, 3, 3, 94, 94, 16);
    cairo_clip(cr);
    const char* castName = nullptr;
    for (const auto& entry : CAST_AVATARS) {
        if (entry.number == number) {
            castName = entry.name;
        }
    }
    if (castName) {
        drawCastMember(c, castName, size);
    } else {
        drawStranger(c, look);
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace artgen::ui
