// The walking figures and the portraits: one look per character, used everywhere it appears.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/Registry.h"
#include "world/Cast.h"

namespace artgen {

const std::vector<Look>& cast() {
    static const std::vector<Look> looks = [] {
        std::vector<Look> v;
        Look sohrab{"sohrab", pal::SKIN_MID, pal::HAIR_DARK, pal::BLUE, Colour::hex(0x4A4A5A)};
        sohrab.moustache = true;
        v.push_back(sohrab);
        Look bahador{"bahador", pal::SKIN_DARK, pal::HAIR_DARK, pal::GREEN, Colour::hex(0x6B4220)};
        bahador.hat = Hat::Cap;
        bahador.beard = true;
        v.push_back(bahador);
        Look gholam{"gholam", pal::SKIN_MID, pal::HAIR_BROWN, pal::ORANGE, pal::ORANGE.shade()};
        gholam.hat = Hat::Straw;
        v.push_back(gholam);
        Look abbas{"abbas", pal::SKIN_LIGHT, pal::HAIR_GREY, pal::BROWN, Colour::hex(0x5A4A3A)};
        abbas.elderly = true;
        abbas.beard = true;
        v.push_back(abbas);
        Look jafar{"jafar", pal::SKIN_LIGHT, pal::HAIR_BROWN, pal::RED, Colour::hex(0x3E4A6A)};
        jafar.moustache = true;
        v.push_back(jafar);
        Look ladan{"ladan", pal::SKIN_LIGHT, pal::HAIR_DARK, pal::PURPLE, pal::PURPLE.shade()};
        ladan.hat = Hat::Scarf;
        ladan.skirt = true;
        v.push_back(ladan);
        Look laleh{"laleh", pal::SKIN_MID, pal::HAIR_BROWN, pal::PINK, Colour::hex(0x4A4A5A)};
        laleh.longHair = true;
        laleh.skirt = true;
        v.push_back(laleh);
        return v;
    }();
    return looks;
}

const Look& castMember(const std::string& name) {
    for (const Look& l : cast()) {
        if (l.name == name) {
            return l;
        }
    }
    throw std::runtime_error("no character named " + name);
}

void drawHead(cairo_t* cr, const Look& look, Pt c, double r, bool fromBehind) {
    const Colour scarf = look.shirt.mix(pal::WHITE, 0.25);
    if (look.longHair) {
        fillPolygon(cr,
                    {c + Pt{-r * 1.05, -r * 0.2}, c + Pt{r * 1.05, -r * 0.2},
                     c + Pt{r * 1.1, r * 1.5}, c + Pt{-r * 1.1, r * 1.5}},
                    look.hair);
    }
    if (look.hat == Hat::Scarf) {
        bandedBlob(cr, c.x, c.y + r * 0.1, r * 1.22, r * 1.25, scarf);
        fillPolygon(cr,
                    {c + Pt{-r * 0.9, r * 0.6}, c + Pt{r * 0.9, r * 0.6}, c + Pt{r * 1.1, r * 1.6},
                     c + Pt{-r * 1.1, r * 1.6}},
                    scarf.shade());
    }
    // Face (or the back of the head) in the three skin tones.
    bandedBlob(cr, c.x, c.y, r, r * 1.05,
               fromBehind && look.hat != Hat::Scarf ? look.hair : look.skin);
    if (!fromBehind) {
        // Ear on the far side of a left-turned face.
        fillEllipse(cr, c.x + r * 0.82, c.y + r * 0.1, r * 0.2, r * 0.28, look.skin.shade());
        if (look.hat != Hat::Scarf) {
            // Hair cap over the top and back.
            cairo_save(cr);
            ellipsePath(cr, c.x, c.y, r * 1.02, r * 1.07);
            cairo_clip(cr);
            fillEllipse(cr, c.x + r * 0.25, c.y - r * 0.75, r * 1.05, r * 0.62, look.hair);
            fillEllipse(cr, c.x + r * 0.85, c.y - r * 0.1, r * 0.35, r * 0.7, look.hair);
            cairo_restore(cr);
        }
        Pt eye1 = c + Pt{-r * 0.52, -r * 0.02}, eye2 = c + Pt{r * 0.05, -r * 0.02};
        fillEllipse(cr, eye1.x, eye1.y, r * 0.11, r * 0.15, pal::OUTLINE);
        fillEllipse(cr, eye2.x, eye2.y, r * 0.11, r * 0.15, pal::OUTLINE);
        fillEllipse(cr, c.x - r * 0.75, c.y + r * 0.3, r * 0.16, r * 0.12,
                    look.skin.shade());  // nose
        fillEllipse(cr, c.x - r * 0.6, c.y + r * 0.35, r * 0.16, r * 0.1,
                    Colour::hex(0xE89A8A).withAlpha(0.7));  // cheek
        if (look.beard) {
            cairo_save(cr);
            ellipsePath(cr, c.x, c.y, r * 1.02, r * 1.07);
            cairo_clip(cr);
            fillEllipse(cr, c.x - r * 0.2, c.y + r * 0.95, r * 0.95, r * 0.55, look.hair);
            cairo_restore(cr);
        }
        if (look.moustache || look.beard) {
            fillEllipse(cr, c.x - r * 0.45, c.y + r * 0.52, r * 0.32, r * 0.1, look.hair.shade());
        } else {
            edgeLine(cr, c + Pt{-r * 0.6, r * 0.55}, c + Pt{-r * 0.3, r * 0.58},
                     Colour::hex(0xB0503F), std::max(1.0, r * 0.08));
        }
        if (look.elderly) {
            edgeLine(cr, c + Pt{-r * 0.7, -r * 0.35}, c + Pt{-r * 0.35, -r * 0.35},
                     look.hair.shade(), std::max(1.0, r * 0.1));
        }
    }
    switch (look.hat) {
        case Hat::Straw:
            fillEllipse(cr, c.x, c.y - r * 0.55, r * 1.6, r * 0.45, pal::STRAW.shade());
            fillEllipse(cr, c.x, c.y - r * 0.62, r * 1.5, r * 0.38, pal::STRAW);
            bandedBlob(cr, c.x, c.y - r * 0.9, r * 0.82, r * 0.55, pal::STRAW);
            fillPolygon(cr,
                        {c + Pt{-r * 0.8, -r * 0.75}, c + Pt{r * 0.8, -r * 0.75},
                         c + Pt{r * 0.8, -r * 0.58}, c + Pt{-r * 0.8, -r * 0.58}},
                        pal::RED);
            break;
        case Hat::Cap:
            bandedBlob(cr, c.x + r * 0.1, c.y - r * 0.6, r * 0.98, r * 0.55, look.shirt.shade());
            fillEllipse(cr, c.x - r * 0.75, c.y - r * 0.42, r * 0.6, r * 0.18,
                        look.shirt.shade().shade());
            break;
        default:
            break;
    }
}

namespace {

struct Frame {
    double step = 0;  // -1..1 leg swing
    double bob = 0;   // body lift
    bool fromBehind = false;
    int tool = 0;          // 0 none, 1 watering can, 2 hoe
    double toolPhase = 0;  // 0..1 through the work motion
};

// The figure in a 64 × 128 frame with its feet at (32, 91).
void figure(Canvas& c, const Look& look, const Frame& f) {
    cairo_t* cr = c.cr();
    softShadow(cr, 32, 92, 14, 4);
    c.beginObject();
    double stoop = look.elderly ? 2 : 0;
    double y0 = -f.bob;
    double stride = look.elderly ? 3 : 5;
    Pt hipL{28, 66 + y0}, hipR{36, 66 + y0};
    // Legs: walking diagonally, a stride shows as a small sideways and vertical shift.
    auto legDraw = [&](Pt hip, double s) {
        Pt foot{hip.x + s * stride, 90 - std::max(0.0, -s) * 2};
        edgeLine(cr, hip, foot + Pt{0, -3}, look.trousers, 7);
        fillEllipse(cr, foot.x - (f.fromBehind ? -1 : 1.5), foot.y - 1.5, 4.5, 2.5,
                    pal::OUTLINE.top());
    };
    legDraw(hipR, -f.step);
    legDraw(hipL, f.step);
    // Body.
    double top = 42 + y0 + stoop;
    if (look.skirt) {
        fillPolygon(cr, {{23, top + 12}, {41, top + 12}, {45, 78 + y0}, {19, 78 + y0}},
                    look.shirt.shade());
        fillPolygon(cr, {{23, top + 12}, {32, top + 12}, {32, 78 + y0}, {19, 78 + y0}}, look.shirt);
    }
    roundedRectPath(cr, 22, top, 20, 26, 6);
    fill(cr, look.shirt);
    fillRect(cr, 34, top, 8, 26, look.shirt.shade());
    if (look.hat == Hat::Straw && !f.fromBehind) {
        // Overall straps and bib.
        fillRect(cr, 25, top + 10, 14, 14, look.trousers.shade());
    }
    // Arms swing against the legs; a worker's arms hold the tool.
    double armSwing = -f.step * 4;
    Pt shoulderL{23, top + 4}, shoulderR{41, top + 4};
    if (f.tool == 0) {
        edgeLine(cr, shoulderL, shoulderL + Pt{-2 - armSwing * 0.3, 18}, look.shirt.top(), 5);
        edgeLine(cr, shoulderR, shoulderR + Pt{2 + armSwing * 0.3, 18}, look.shirt.shade(), 5);
        fillEllipse(cr, shoulderL.x - 2 - armSwing * 0.3, shoulderL.y + 19, 2.8, 2.8, look.skin);
        fillEllipse(cr, shoulderR.x + 2 + armSwing * 0.3, shoulderR.y + 19, 2.8, 2.8,
                    look.skin.shade());
    }
    if (look.elderly) {
        // A walking stick in front.
        edgeLine(cr, {16, top + 18}, {14, 91}, pal::TRUNK, 2.5);
        edgeLine(cr, shoulderL, {16, top + 18}, look.shirt.top(), 5);
    }
    Pt head{f.fromBehind ? 32.0 : 31.0, 31 + y0 + stoop};
    drawHead(cr, look, head, 9, f.fromBehind);
    if (f.tool == 2) {
        // Hoe: raised over the shoulder, then struck down to the ground at the left.
        double a = -1.9 - f.toolPhase * 1.9;  // from overhead round to the ground at the left
        Pt hands{26, top + 16 - 8 * (1 - f.toolPhase)};
        Pt end = hands + Pt{std::cos(a) * 22, std::sin(a) * 22};
        Pt back = hands - Pt{std::cos(a) * 10, std::sin(a) * 10};
        edgeLine(cr, back, end, pal::TRUNK, 2.5);
        Pt blade = end + Pt{std::cos(a + 1.57) * 7, std::sin(a + 1.57) * 7};
        edgeLine(cr, end, blade, pal::METAL.shade(), 4);
        edgeLine(cr, shoulderL, hands, look.shirt.top(), 5);
        edgeLine(cr, shoulderR, hands + Pt{4, 2}, look.shirt.shade(), 5);
        fillEllipse(cr, hands.x, hands.y, 3, 3, look.skin);
    } else if (f.tool == 1) {
        // Watering can held out to the left, tipping in and out; water falls from the spout.
        double tilt = 0.25 + 0.25 * std::sin(f.toolPhase * 2 * M_PI);
        Pt hand{24, top + 16};
        edgeLine(cr, shoulderL, hand, look.shirt.top(), 5);
        edgeLine(cr, shoulderR, hand + Pt{6, 2}, look.shirt.shade(), 5);
        Pt body = hand + Pt{-4, 6};
        cairo_save(cr);
        cairo_translate(cr, body.x, body.y);
        cairo_rotate(cr, -tilt);
        roundedRectPath(cr, -7, -6, 14, 12, 3);
        fill(cr, pal::GREEN);
        edgeLine(cr, {-6, 0}, {-13, -7}, pal::GREEN.shade(), 3);
        cairo_restore(cr);
        Pt spout = body + Pt{-13 * std::cos(tilt) - 7 * std::sin(tilt),
                             13 * std::sin(tilt) - 7 * std::cos(tilt)};
        fillEllipse(cr, hand.x, hand.y, 3, 3, look.skin);
        for (int k = 0; k < 3; ++k) {
            double t = std::fmod(f.toolPhase + k / 3.0, 1.0);
            fillEllipse(cr, spout.x - 1 - t * 2, spout.y + 3 + t * 24, 1.4, 2.2, pal::WATER);
        }
    }
    c.endObject(1.5);
}

Image frameImage(const Look& look, const Frame& f) {
    Canvas c(64, 128);
    figure(c, look, f);
    return c.finish();
}

// "walk_west_03": two digits, so frames sort in playing order.
std::string frameName(const char* sequence, int k) {
    char text[64];
    std::snprintf(text, sizeof text, "%s_%02d", sequence, k);
    return text;
}

void characterAtlas(Output& out, const Look& look) {
    AtlasBuilder atlas;
    int frames = look.elderly ? 12 : 8;
    for (int back = 0; back < 2; ++back) {
        const char* seq = back ? "walk_west" : "walk_south";
        for (int k = 0; k < frames; ++k) {
            double ph = 2 * M_PI * k / frames;
            Frame f;
            f.step = std::sin(ph);
            f.bob = std::abs(std::cos(ph)) * (look.elderly ? 0.8 : 1.5);
            f.fromBehind = back;
            atlas.add(frameName(seq, k), frameImage(look, f));
        }
    }
    if (look.name == "gholam") {
        for (int k = 0; k < 6; ++k) {
            Frame hoe;
            hoe.tool = 2;
            hoe.toolPhase = k < 3 ? k / 2.0 : (5 - k) / 2.0;
            atlas.add(frameName("work_2", k), frameImage(look, hoe));
            Frame water;
            water.tool = 1;
            water.toolPhase = k / 6.0;
            atlas.add(frameName("work_1", k), frameImage(look, water));
        }
    }
    out.atlas("char_" + look.name, "char_" + look.name, atlas, 1024, 512);
}

// A bust facing left: the same head and colours as the walking figure, drawn large.
void portrait(Canvas& c, const Look& look) {
    cairo_t* cr = c.cr();
    c.beginObject();
    Pt head{104, 96};
    double r = 50;
    // Shoulders and chest, faded into plain colour below the visible rows.
    roundedRectPath(cr, 30, 160, 150, 240, 50);
    fill(cr, look.shirt);
    cairo_save(cr);
    roundedRectPath(cr, 30, 160, 150, 240, 50);
    cairo_clip(cr);
    fillRect(cr, 135, 150, 60, 240, look.shirt.shade());
    fillEllipse(cr, 70, 190, 22, 12, look.shirt.top());
    if (look.hat == Hat::Straw) {
        fillRect(cr, 60, 220, 90, 140, look.trousers.shade());
        fillEllipse(cr, 70, 230, 6, 6, pal::YELLOW);
        fillEllipse(cr, 140, 230, 6, 6, pal::YELLOW);
    }
    cairo_restore(cr);
    // Neck.
    fillRect(cr, 88, 130, 34, 40, look.skin.shade());
    drawHead(cr, look, head, r, false);
    c.endObject(3);
}

GroupRegistrar registrar("world", [](JobList& jobs, const Context&) {
    for (const Look& look : cast()) {
        jobs.add("char_" + look.name,
                 [look](Output& out, const Context&) { characterAtlas(out, look); });
        jobs.picture("char_" + look.name + "_speech_txt", 200, 360,
                     [look](Canvas& c) { portrait(c, look); });
    }
});

}  // namespace
}  // namespace artgen
