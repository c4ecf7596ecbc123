/*
 * Paints one standing figure as flat cairo shapes laid from back to front. The look supplies
 * build, clothes, hair and headwear, and the pose supplies legs, arm swing, bob, facing and tool.
 * Both are first turned into a Frame of anchor heights and shifts, which the painters of the parts
 * share, so the body moves as one. Coordinates are fixed around a centre line at x 130 with the
 * ankles near y 400, and y grows downwards. The paint order in drawPerson matters: each part
 * relies on later ones to cover its open ends.
 */
#include "world/Person.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

const Colour MOUTH = Colour::hex(0x9A3A30);
const Colour BLUSH = Colour::hex(0xE8776B, 0.35);

// A limb or body part with its shaded right side, light from the upper left.
void part(cairo_t* cr, double x, double y, double w, double h, double r, const Colour& base) {
    // The rounded shape is laid twice, first to be filled and then as the clip. The shade starts
    // at 72% of the width and is as wide as the whole part, so it runs past the right edge and
    // relies on the clip to trim it.
    roundedRectPath(cr, x, y, w, h, r);
    fill(cr, base);
    cairo_save(cr);
    roundedRectPath(cr, x, y, w, h, r);
    cairo_clip(cr);
    fillRect(cr, x + w * 0.72, y, w, h, base.shade());
    cairo_restore(cr);
}

// Where the body's parts lie for this look and pose.
struct Frame {
    double build, lift, facingShift;
    double hipY, shoulderY, headY;
    // Head and face shift by different amounts, which makes the head seem to turn. At facing 1
    // facingShift is 7, so the head's centre moves to 132.8 but the face to 141.2.
    Pt head() const { return {130 + facingShift * 0.4, headY}; }
    double faceX() const { return 130 + facingShift * 1.6; }
};

// The values are listed in the order of Frame's fields, so a field moved there must move here too.
// A positive bob gives a negative lift, which is upwards. Stooping lowers the head by 10 and the
// shoulders by 5: an elderly figure without bob has its head at 110 and shoulders at 189.
Frame frameOf(const Look& look, const Pose& pose) {
    const double lift = -pose.bob;
    const double stoop = look.elderly ? 10 : 0;
    return {look.build,        lift, pose.facing * 7, 290 + lift, 184 + lift + stoop * 0.5,
            100 + lift + stoop};
}

void legs(cairo_t* cr, const Look& look, const Pose& pose, const Frame& fr) {
    const double stride = 24;
    for (int side = -1; side <= 1; side += 2) {
        const Leg& leg = side < 0 ? pose.left : pose.right;
        Pt hip{130 + side * 19 * fr.build, fr.hipY};
        // The ankle ignores the body's lift, so the feet stay on the ground while the hips bob.
        // Only leg.lift raises a foot, and the shoe below uses the same value to stay attached.
        Pt ankle{hip.x + leg.forward * stride, 400 - leg.lift};
        // A lifted foot bends its knee outwards.
        Pt knee = lerp(hip, ankle, 0.5) + Pt{side * leg.lift * 0.45, -leg.lift * 0.2};
        // The right leg is half way to the shaded tone, which keeps the two legs apart where they
        // overlap.
        Colour c = side < 0 ? look.trousers : look.trousers.mix(look.trousers.shade(), 0.5);
        // Leg width grows with the square root of the build, more slowly than the hips spread: a
        // build of 1.44 gives 36 units, not 43.
        strokePolyline(cr, {hip, knee, ankle}, c, 30 * std::sqrt(fr.build));
        double toe = pose.fromBehind ? 0 : fr.facingShift;
        part(cr, ankle.x - 20 + toe, 392 - leg.lift, 40, 20, 9, look.shoes);
    }
}

// The skirt takes the trousers' colour and covers the legs down to about y 352. Its hem follows
// only half of the lift, so the cloth stretches a little as the body bobs.
void skirt(cairo_t* cr, const Look& look, const Frame& fr) {
    const double b = fr.build;
    fillPolygon(cr,
                {{130 - 50 * b, 262 + fr.lift},
                 {130 + 50 * b, 262 + fr.lift},
                 {130 + 64 * b, 352 + fr.lift * 0.5},
                 {130 - 64 * b, 352 + fr.lift * 0.5}},
                look.trousers);
    fillPolygon(cr,
                {{130 + 20 * b, 262 + fr.lift},
                 {130 + 50 * b, 262 + fr.lift},
                 {130 + 64 * b, 352 + fr.lift * 0.5},
                 {130 + 30 * b, 352 + fr.lift * 0.5}},
                look.trousers.shade());
}

void torso(cairo_t* cr, const Look& look, const Pose& pose, const Frame& fr) {
    cairo_save(cr);
    // The two shifts make the build scale x about the centre line and leave heights alone. With a
    // build of 1.2 the left edge at 78 lands on 67.6, which is also where shoulder() puts the left
    // arm.
    cairo_translate(cr, 130, fr.lift);
    cairo_scale(cr, fr.build, 1);
    cairo_translate(cr, -130, 0);
    part(cr, 78, 170, 104, 130, 30, look.shirt);
    if (look.overalls) {
        part(cr, 90, 220, 80, 84, 16, look.trousers);
        // The straps are two rectangles in one path, filled together. The buttons at x 100 and 160
        // sit on their centre lines, so they have to move with them.
        cairo_rectangle(cr, 94, 170, 12, 56);
        cairo_rectangle(cr, 154, 170, 12, 56);
        fill(cr, look.trousers);
        if (!pose.fromBehind) {
            fillEllipse(cr, 100, 226, 5, 5, pal::GOLD);
            fillEllipse(cr, 160, 226, 5, 5, pal::GOLD);
            roundedRectPath(cr, 112, 240, 36, 26, 6);
            fill(cr, look.trousers.shade());
        }
    } else {
        if (!pose.fromBehind) {
            polygonPath(cr, {{112, 170}, {130, 196}, {148, 170}});
            fill(cr, look.shirt.top());
        }
        // The belt is left out under a skirt, whose waist starts at the same height. Its buckle
        // shows only from the front.
        if (!look.skirt) {
            fillRect(cr, 78, 268, 104, 14, pal::BROWN.shade());
            if (!pose.fromBehind) {
                roundedRectPath(cr, 120, 266, 20, 18, 4);
                fill(cr, pal::GOLD);
            }
        }
    }
    cairo_restore(cr);
}

Pt shoulder(const Frame& fr, int side) {
    return {130 + side * 52 * fr.build, fr.shoulderY};
}

// An arm from its shoulder turned by `angle` (0 hangs straight down, positive swings the hand
// to the viewer's left); returns the hand.
Pt arm(cairo_t* cr, const Look& look, Pt from, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, from.x, from.y);
    cairo_rotate(cr, angle);
    part(cr, -15, -6, 30, length, 14, look.overalls ? look.shirt.shade() : look.shirt);
    fillEllipse(cr, 0, length, 15, 15, look.skin);
    cairo_restore(cr);
    // The hand is worked out again in figure coordinates, because the rotation used for painting
    // has been undone. A quarter turn with length 90 gives (-90, 0), straight to the left.
    return from + Pt{-std::sin(angle) * length, std::cos(angle) * length};
}

// The angle that points an arm from `from` at `to`.
double aim(Pt from, Pt to) {
    // This inverts arm(), whose hand lies at (-sin, cos) times the length, hence the negated x as
    // the first argument. A target straight to the left gives a quarter turn.
    return std::atan2(-(to.x - from.x), to.y - from.y);
}

void hangingArms(cairo_t* cr, const Look& look, const Pose& pose, const Frame& fr) {
    for (int side = -1; side <= 1; side += 2) {
        // The swing is mirrored, so both hands move outwards or inwards together: armSwing 1 gives
        // 0.47 and -0.47, and armSwing -1 gives -0.23 and 0.23.
        double angle = (side < 0 ? 0.12 : -0.12) + pose.armSwing * 0.35 * -side;
        // Waving replaces the swing. An angle of -2.5 puts the right hand about 58 units right of
        // the shoulder and 77 above it.
        if (pose.wave && side == 1) {
            angle = -2.5;
        }
        // This test has to agree with the one in drawPerson that calls stick(), which paints the
        // left arm itself. If they differ, the figure gets two left arms or none.
        if (look.elderly && side == -1 && !pose.fromBehind) {
            continue;  // that hand holds the stick
        }
        arm(cr, look, shoulder(fr, side), angle, 96);
    }
}

// The walking stick in the left hand, its tip just above the feet's line.
void stick(cairo_t* cr, const Look& look, const Pose& pose, const Frame& fr) {
    // The hand follows the lift, but the tip stays at y 406, so the stick keeps its place on the
    // ground while the body bobs. The arm is painted after it so that the hand closes over the
    // grip.
    Pt hand{62 + pose.armSwing * 10, 270 + fr.lift};
    strokePolyline(cr, {hand + Pt{0, -14}, hand, {54 + pose.armSwing * 14, 406}}, pal::TRUNK, 9);
    arm(cr, look, shoulder(fr, -1), aim(shoulder(fr, -1), hand), 92);
}

void hoe(cairo_t* cr, const Look& look, const Pose& pose, const Frame& fr) {
    // Raised high over the shoulder, then swung down over the left until the blade bites the
    // ground ahead of the feet; every point of the stroke stays inside the walker's frame.
    const double t = pose.toolPhase;
    // Phase 0 is the raised hoe and 1 the strike. At 0 the blade is almost straight above the
    // hands; at 1, without lift, it is near (13, 392), just above the ground.
    const Pt hands = lerp(Pt{160, 110 + fr.lift}, Pt{90, 300 + fr.lift}, t);
    // The end angle is -4.02 and not its equal 2.26, because the value in between matters:
    // counting down takes the blade over the left side, while a path to 2.26 would pass through
    // the right.
    const double a = -1.75 - 2.27 * t;  // from the hands to the blade
    const Pt along{std::cos(a), std::sin(a)};
    const Pt blade = hands + along * 120;
    strokePolyline(cr, {hands - along * 34, blade}, pal::TRUNK, 10);
    // The blade turns back towards the worker, its edge to the ground at the strike.
    strokePolyline(cr, {blade, blade + Pt{std::cos(a - 1.5), std::sin(a - 1.5)} * 28},
                   pal::METAL.shade(), 16);
    for (int side = -1; side <= 1; side += 2) {
        Pt grip = hands + along * (side < 0 ? 30 : 0);
        Pt from = shoulder(fr, side);
        // The arm is shortened so that its hand lands exactly on the grip, up to a limit of 100
        // units. Beyond that the hand points at the grip without touching it. The left hand holds
        // the shaft 30 units nearer the blade.
        double reach = std::min(100.0, std::hypot(grip.x - from.x, grip.y - from.y));
        arm(cr, look, from, aim(from, grip), reach);
    }
}

void wateringCan(cairo_t* cr, const Look& look, const Pose& pose, const Frame& fr) {
    // Held out to the left, tipping to pour; the drops fall to the ground in front.
    const double tilt = 0.25 + 0.3 * std::sin(pose.toolPhase * 2 * M_PI);
    Pt hand{82, 262 + fr.lift};
    // The right arm goes in before the can, which covers part of it, and the left arm comes last
    // so that its hand lies over the can.
    arm(cr, look, shoulder(fr, 1), aim(shoulder(fr, 1), {118, 262 + fr.lift}), 90);
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y + 22);
    cairo_rotate(cr, -tilt);
    roundedRectPath(cr, -30, -24, 60, 50, 12);
    fill(cr, pal::GREEN);
    fillRect(cr, 12, -24, 18, 50, pal::GREEN.shade());
    strokePolyline(cr, {{-24, 0}, {-62, -26}}, pal::GREEN.shade(), 10);
    fillEllipse(cr, -64, -27, 8, 6, pal::GREEN.top());
    cairo_restore(cr);
    // This is the rose's centre (-64, -27) turned by -tilt by hand, since the can's matrix is no
    // longer active here. Moving the rose in the can's drawing means changing these numbers too,
    // or the drops will leave from the wrong place.
    Pt spout =
        hand + Pt{0, 22} +
        Pt{-64 * std::cos(tilt) - 27 * std::sin(tilt), 64 * std::sin(tilt) - 27 * std::cos(tilt)};
    for (int k = 0; k < 4; ++k) {
        // The four drops are a quarter of a cycle apart and wrap round: at phase 0.9 drop 1 is at
        // 0.15 of its fall. Each goes from 14 below the spout to y 396, and phases 0 and 1 look
        // the same, so the animation can loop.
        double fall = std::fmod(pose.toolPhase + k / 4.0, 1.0);
        Pt drop = spout + Pt{-4 - fall * 10, 14 + fall * (396 - spout.y - 14)};
        fillEllipse(cr, drop.x, drop.y, 6, 10, pal::WATER);
    }
    arm(cr, look, shoulder(fr, -1), aim(shoulder(fr, -1), hand), 90);
}

// Hair and headwear that lie behind the head.
void behindHead(cairo_t* cr, const Look& look, const Frame& fr) {
    // These shapes reach 100 units or more below the head's centre. The torso is painted
    // afterwards and covers their lower part, so they seem to fall behind the shoulders.
    Pt h = fr.head();
    if (look.longHair) {
        roundedRectPath(cr, h.x - 58, h.y - 40, 116, 150, 40);
        fill(cr, look.hair);
    }
    if (look.hat == Hat::Scarf) {
        fillEllipse(cr, h.x, h.y + 4, 66, 72, look.hatColour);
        fillPolygon(cr, {h + Pt{-56, 30}, h + Pt{56, 30}, h + Pt{74, 100}, h + Pt{-74, 100}},
                    look.hatColour.shade());
    }
}

void hair(cairo_t* cr, const Look& look, const Frame& fr, bool fromBehind) {
    Pt h = fr.head();
    const double f = fr.facingShift;
    // A scarf takes the place of the hair altogether, so both of its branches return before any
    // hair is painted. It is finished here, and hat() adds nothing for it.
    if (look.hat == Hat::Scarf) {
        if (fromBehind) {
            fillEllipse(cr, h.x, h.y + 2, 58, 62, look.hatColour);
            fillEllipse(cr, h.x + 10, h.y + 40, 20, 12, look.hatColour.shade());
            return;
        }
        // The scarf frames the face, its folds over the crown.
        cairo_new_path(cr);
        // The two curves enclose a band over the forehead, from about 57 down to 27 units above
        // the head's centre at the middle, and leave the face free.
        cairo_move_to(cr, h.x - 54, h.y + 10);
        cairo_curve_to(cr, h.x - 62, h.y - 80, h.x + 62, h.y - 80, h.x + 54, h.y + 10);
        cairo_curve_to(cr, h.x + 46, h.y - 40, h.x - 46, h.y - 40, h.x - 54, h.y + 10);
        fill(cr, look.hatColour);
        fillEllipse(cr, h.x - 20 + f, h.y - 40, 22, 8, look.hatColour.top());
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, h.x - 40 + k * 10, h.y - 30 - k * 12);
            cairo_curve_to(cr, h.x - 10, h.y - 50 - k * 10, h.x + 20, h.y - 48 - k * 10,
                           h.x + 44 - k * 8, h.y - 26 - k * 12);
            setColour(cr, look.hatColour.shade());
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        return;
    }
    if (fromBehind) {
        // Seen from behind, the hair covers the head except for a narrow rim at the bottom, where
        // the skin reaches 56 below the centre and the hair only 50.
        fillEllipse(cr, h.x, h.y - 4, 53, 54, look.hair);
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, h.x - 52, h.y + 4);
    cairo_curve_to(cr, h.x - 60, h.y - 80, h.x + 60, h.y - 80, h.x + 52, h.y + 4);
    // The parting lies at 6 + f from the head's centre, so the fringe shifts with the way the
    // figure faces.
    cairo_curve_to(cr, h.x + 46, h.y - 26, h.x + 20, h.y - 34, h.x + 6 + f, h.y - 38);
    cairo_curve_to(cr, h.x - 10, h.y - 22, h.x - 34, h.y - 24, h.x - 52, h.y + 4);
    fill(cr, look.hair);
}

void hat(cairo_t* cr, const Look& look, const Frame& fr) {
    Pt h = fr.head();
    const double f = fr.facingShift;
    const Colour& c = look.hatColour;
    switch (look.hat) {
        case Hat::Straw:
            // The brim is painted first so that the crown stands on it, and the band then hides
            // the join. An arc from pi to 2 pi is the upper half, because y grows downwards.
            fillEllipse(cr, h.x, h.y - 36, 92, 18, c);
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y - 38, 48, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fill(cr, c.top());
            fillRect(cr, h.x - 48, h.y - 50, 96, 10, pal::TERRACOTTA);
            break;
        case Hat::Cap:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y - 24, 54, M_PI * 1.02, M_PI * 1.98);
            cairo_close_path(cr);
            fill(cr, c);
            fillEllipse(cr, h.x + f * 5, h.y - 26, 46, 11, c.shade());
            fillEllipse(cr, h.x - 14, h.y - 58, 14, 7, c.top());
            break;
        case Hat::Felt:
            cairo_new_path(cr);
            cairo_arc(cr, h.x, h.y - 30, 46, M_PI * 1.05, M_PI * 1.95);
            cairo_close_path(cr);
            fill(cr, c);
            fillRect(cr, h.x - 46, h.y - 40, 92, 10, c.shade());
            break;
        default:
            break;
    }
}

// The beard spans about 26 to 59 units below the head's centre at the middle, just past the chin
// at 56. It goes on before the hair, and the face later adds the moustache and mouth over it.
void beard(cairo_t* cr, const Look& look, const Frame& fr) {
    Pt h = fr.head();
    const double f = fr.facingShift;
    cairo_new_path(cr);
    cairo_move_to(cr, h.x - 50 + f, h.y + 8);
    cairo_curve_to(cr, h.x - 44 + f, h.y + 76, h.x + 44 + f, h.y + 76, h.x + 50 + f, h.y + 8);
    cairo_curve_to(cr, h.x + 34 + f, h.y + 32, h.x - 34 + f, h.y + 32, h.x - 50 + f, h.y + 8);
    fill(cr, look.hair);
}

void face(cairo_t* cr, const Look& look, const Frame& fr) {
    const double fx = fr.faceX(), y = fr.headY;
    const Colour brow = look.elderly ? look.hair.shade().shade() : look.hair.shade();
    for (int side = -1; side <= 1; side += 2) {
        double ex = fx + side * 18;
        fillEllipse(cr, ex, y + 4, 6, 8, pal::OUTLINE);
        // The glint sits up and to the right in both eyes and isn't mirrored by side, so both eyes
        // seem lit by one light. The blush does use side and moves outwards on each cheek.
        fillEllipse(cr, ex + 2, y + 1, 2.2, 2.2, pal::WHITE);
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 9, y - 12);
        cairo_curve_to(cr, ex - 3, y - 17, ex + 3, y - 17, ex + 9, y - 12);
        setColour(cr, brow);
        cairo_set_line_width(cr, look.elderly ? 5 : 3.5);
        cairo_stroke(cr);
        fillEllipse(cr, ex + side * 6, y + 22, 8, 5, BLUSH);
        if (look.glasses) {
            ellipsePath(cr, ex, y + 4, 13, 12);
            setColour(cr, pal::OUTLINE);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    if (look.glasses) {
        edgeLine(cr, {fx - 5, y + 3}, {fx + 5, y + 3}, pal::OUTLINE, 3);
    }
    // The nose, outlined on its shaded side.
    const double nx = fx + fr.facingShift * 0.6;
    cairo_new_path(cr);
    cairo_move_to(cr, nx - 1, y + 6);
    cairo_curve_to(cr, nx - 8, y + 14, nx - 8, y + 20, nx, y + 21);
    cairo_curve_to(cr, nx + 5, y + 22, nx + 8, y + 19, nx + 7, y + 16);
    fill(cr, look.skin.mix(look.skin.shade(), 0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, nx - 4, y + 21);
    cairo_curve_to(cr, nx, y + 23, nx + 6, y + 21, nx + 7, y + 16);
    setColour(cr, look.skin.shade().shade());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A beard brings the moustache with it, whether or not the look asks for one.
    if (look.moustache || look.beard) {
        roundedRectPath(cr, fx - 18, y + 25, 36, 9, 4.5);
        fill(cr, look.hair.shade());
    }
    // An open smile: lips, teeth, outline.
    cairo_new_path(cr);
    cairo_move_to(cr, fx - 13, y + 33);
    cairo_curve_to(cr, fx - 7, y + 46, fx + 7, y + 46, fx + 13, y + 33);
    cairo_curve_to(cr, fx + 5, y + 36, fx - 5, y + 36, fx - 13, y + 33);
    cairo_close_path(cr);
    // Filling uses up the path, yet the smile is needed three times: as the dark mouth, as the
    // clip for the teeth and as the outline. The copy belongs to this function and has to be
    // destroyed at the end.
    cairo_path_t* smile = cairo_copy_path(cr);
    fill(cr, MOUTH);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, smile);
    cairo_clip(cr);
    fillRect(cr, fx - 14, y + 32, 28, 6, pal::WHITE);
    // The clip has to go before the outline is stroked, or the outer half of the line would be cut
    // away.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, smile);
    setColour(cr, pal::OUTLINE);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_path_destroy(smile);
    if (look.elderly) {
        edgeLine(cr, {fx - 16, y - 26}, {fx + 16, y - 26}, look.skin.shade(), 2);
    }
}

}  // namespace

void drawPerson(Canvas& canvas, const Look& look, const Pose& pose) {
    cairo_t* cr = canvas.cr();
    const Frame fr = frameOf(look, pose);
    // The shadow stays at y 410 whatever the bob, and it is painted before the object begins so
    // that it isn't part of it.
    softShadow(cr, 130, 410, 62, 9);
    canvas.beginObject();
    legs(cr, look, pose, fr);
    if (look.skirt) {
        skirt(cr, look, fr);
    }
    // With a tool in hand, both arms are painted by the tool's own function after the head, so
    // they lie over the body. A new tool therefore needs a branch below that also paints the arms.
    const bool holding = pose.tool != Tool::None;
    if (!holding) {
        hangingArms(cr, look, pose, fr);
    }
    behindHead(cr, look, fr);
    torso(cr, look, pose, fr);
    if (look.elderly && !holding && !pose.fromBehind) {
        stick(cr, look, pose, fr);
    }
    // Neck, ears, head.
    Pt h = fr.head();
    // The neck starts 50 below the head's centre. The head, painted next, reaches down to 56 and
    // hides its upper end.
    part(cr, 116 + fr.facingShift * 0.3, fr.headY + 50, 28, 30, 8, look.skin);
    if (look.hat != Hat::Scarf) {
        fillEllipse(cr, h.x - 50 + fr.facingShift * 0.2, h.y + 10, 12, 15, look.skin);
        fillEllipse(cr, h.x + 50 + fr.facingShift * 0.2, h.y + 10, 12, 15, look.skin);
    }
    fillEllipse(cr, h.x, h.y, 52, 56, look.skin);
    if (!pose.fromBehind && look.beard) {
        beard(cr, look, fr);
    }
    hair(cr, look, fr, pose.fromBehind);
    hat(cr, look, fr);
    if (pose.tool == Tool::Hoe) {
        hoe(cr, look, pose, fr);
    } else if (pose.tool == Tool::Can) {
        wateringCan(cr, look, pose, fr);
    }
    canvas.endObject(2);
    // The face comes after the object is closed, so its features lie over whatever endObject
    // paints and rely on strokes of their own.
    if (!pose.fromBehind) {
        face(cr, look, fr);
    }
}

}  // namespace artgen
