/*
 * Picks a pose and a cast name for a menu character, then scales a design space 260 wide and 420
 * high to the canvas, by its height or its width depending on the framing.
 */
#include "ui/Figures.h"

#include "world/Cast.h"
#include "world/Person.h"

namespace artgen::ui {

void drawFigure(Canvas& c, Figure who, Framing framing) {
    Pose pose;
    const char* name = "bahador";
    switch (who) {
        case Figure::Sohrab:
            name = "sohrab";
            pose.facing = 1;
            pose.wave = true;
            break;
        case Figure::Gholam:
            name = "gholam";
            break;
        case Figure::Bahador:
            pose.facing = -1;
            break;
    }
    cairo_t* cr = c.cr();
    cairo_save(cr);
    double s = framing == Framing::Full ? c.height() / 420.0 : c.width() / 260.0;
    // Centres the figure sideways; for Bust the scale comes from the width, so the shift is 0.
    cairo_translate(cr, (c.width() - 260 * s) / 2, 0);
    cairo_scale(cr, s, s);
    c.setOutlineScale(1.5);
    drawPerson(c, castMember(name), pose);
    cairo_restore(cr);
}

}  // namespace artgen::ui
