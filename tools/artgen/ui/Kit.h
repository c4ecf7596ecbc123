// The interface's shared look: its swatches, wooden panels, pressable buttons and the white
// pictograms that stand in for words on every control.
#pragma once

#include <cairo.h>

#include "core/Canvas.h"
#include "core/Paint.h"

namespace artgen::ui {

namespace col {
inline const Colour WOOD_RIM = Colour::hex(0xC98F4E);
inline const Colour DARK_RIM = Colour::hex(0x7E5330);
inline const Colour CREAM = pal::CREAM;
inline const Colour YES = Colour::hex(0x5DB04A);
inline const Colour NO = Colour::hex(0xD9534F);
inline const Colour NEUTRAL = Colour::hex(0x4A90D9);
inline const Colour PROGRESS_FILL = Colour::hex(0x9FBC2E);
inline const Colour PROGRESS_BACK = Colour::hex(0x999999);
inline const Colour STAR = Colour::hex(0xF8D23A);
inline const Colour RAINBOW[6] = {Colour::hex(0xE8443A), Colour::hex(0xF5A623),
                                  Colour::hex(0xF8E71C), Colour::hex(0x7ED321),
                                  Colour::hex(0x4A90E2), Colour::hex(0x9B59B6)};
}  // namespace col

// Line weights: panels and buttons, pictograms.
inline constexpr double PANEL_LINE = 3.0;
inline constexpr double PICTO_LINE = 2.0;
inline constexpr double BUTTON_RADIUS = 12.0;
inline constexpr double BUTTON_LIP = 4.0;

// The silhouette of a rounded box is a rounded box: its outline is the box grown by the line,
// drawn before the box. One fill, where outlining it as an object stamps the whole box.
void outlineBox(cairo_t* cr, Box box, double radius, double line);

// Fills `box` with a sky fading from `zenith` at y 0 to `horizon` at y `horizonY` and below.
void sky(cairo_t* cr, Box box, double horizonY, const Colour& zenith, const Colour& horizon);

// A cream panel inside a wooden rim `rim` wide with a dark inner line, outlined.
void panel(Canvas& c, Box box, double radius = 18, double rim = 8);
// A sunken well (where an avatar, a field or a slot sits): darker edge on top, light below.
void well(Canvas& c, Box box, double radius, const Colour& base);
// A light plaque behind a label: a plain cream face with a thin rim.
void plaque(Canvas& c, Box box, double radius = 10);
// A pressable face of `base` colour: lit top band, 4-unit darker lip below, outlined. The
// face covers box minus the lip; returns the face (where the pictogram goes).
Box buttonFace(Canvas& c, Box box, const Colour& base, double radius = BUTTON_RADIUS);

enum class Picto {
    Tick,
    Cross,
    Flip,
    Gear,
    House,
    Back,
    Move,
    Star,
    Coin,
    Coins,
    Rainbow,
    Padlock,
    Speaker,
    Restart,
    Headset,
    Question,
    CloudUp,
    CloudDown,
    Play,
    Flower,
    Hammer,
    Clipboard,
    Worker,
    Exclaim,
};

// A pictogram centred on (cx, cy) fitting a square `size` wide, outlined 2 units. Symbols
// (tick, gear, arrows...) are drawn in `ink`; things (coin, star, rainbow...) keep their colours.
void pictogram(Canvas& c, Picto p, double cx, double cy, double size,
               const Colour& ink = pal::WHITE);

// A button: its face and a pictogram filling `fill` of the face's shorter side.
void button(Canvas& c, Box box, const Colour& base, Picto p, double fill = 0.62);

}  // namespace artgen::ui
