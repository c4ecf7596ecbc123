// The fence kit: straight runs, corners and gates that join when set side by side. Every run
// lies on the middle line of its row of cells, so neighbouring pieces meet end to end.
#include <algorithm>
#include <vector>

#include "world/Families.h"

namespace artgen {

namespace {

struct Cell {
    double u, v;
};

const double POST = 0.07;  // half a post's thickness, in cells

void post(Piece& p, Cell c, double height, bool gatePost) {
    const Colour wood = pal::NATURAL_WOOD;
    double half = gatePost ? POST * 1.4 : POST;
    isoBox(p.cr, p.s(), c.u - half, c.u + half, c.v - half, c.v + half, 0, height, wood);
    if (gatePost) {
        Pt top = p.s().at(c.u, c.v, height + 3);
        bandedBlob(p.cr, top.x, top.y, 5, 4.5, wood);
    } else {
        // A pointed cap.
        Pt a = p.s().at(c.u - half, c.v - half, height),
           b = p.s().at(c.u + half, c.v - half, height);
        Pt d = p.s().at(c.u - half, c.v + half, height), apex = p.s().at(c.u, c.v, height + 6);
        fillPolygon(p.cr, {d, a, apex}, wood.top());
        fillPolygon(p.cr, {a, b, apex}, wood.shade());
    }
}

void rails(Piece& p, Cell a, Cell b, const Colour& plank) {
    double du = b.u - a.u, dv = b.v - a.v;
    for (double z : {9.0, 20.0}) {
        double t = 0.035;
        double u0 = std::min(a.u, b.u) - (du == 0 ? t : 0),
               u1 = std::max(a.u, b.u) + (du == 0 ? t : 0);
        double v0 = std::min(a.v, b.v) - (dv == 0 ? t : 0),
               v1 = std::max(a.v, b.v) + (dv == 0 ? t : 0);
        isoBox(p.cr, p.s(), u0, u1, v0, v1, z, z + 6, plank);
    }
}

// A fence along the polyline `run` (cell coordinates), posts at its points, drawn far to near.
void fenceRun(Piece& p, const std::vector<Cell>& run, const std::vector<Cell>& posts,
              const Colour& plank) {
    struct Part {
        double depth;
        int kind;  // 0 post, 1 rail
        Cell a, b;
    };
    std::vector<Part> parts;
    for (const Cell& c : posts) {
        parts.push_back({c.u + c.v, 0, c, c});
    }
    for (size_t i = 0; i + 1 < run.size(); ++i) {
        // Cut the rails at the posts so each span sorts on its own.
        Cell a = run[i], b = run[i + 1];
        int spans = std::max(
            1, static_cast<int>(std::max(std::abs(b.u - a.u), std::abs(b.v - a.v)) / 0.45));
        for (int k = 0; k < spans; ++k) {
            Cell s0{a.u + (b.u - a.u) * k / spans, a.v + (b.v - a.v) * k / spans};
            Cell s1{a.u + (b.u - a.u) * (k + 1) / spans, a.v + (b.v - a.v) * (k + 1) / spans};
            parts.push_back({(s0.u + s1.u + s0.v + s1.v) / 2 + 0.01, 1, s0, s1});
        }
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& x, const Part& y) { return x.depth > y.depth; });
    for (const Part& part : parts) {
        if (part.kind == 0) {
            post(p, part.a, 28, false);
        } else {
            rails(p, part.a, part.b, plank);
        }
    }
}

void gate(Piece& p, double u, double v0, double v1, const Colour& plank) {
    // Vertical boards between the gate posts, with a diagonal brace.
    const IsoSpace& s = p.s();
    int boards = 6;
    for (int i = boards - 1; i >= 0; --i) {
        double a = v0 + (v1 - v0) * i / boards + 0.01, b = v0 + (v1 - v0) * (i + 1) / boards - 0.01;
        isoBox(p.cr, s, u - 0.03, u + 0.03, a, b, 4, 34, plank);
    }
    for (double z : {10.0, 26.0}) {
        isoBox(p.cr, s, u - 0.06, u - 0.03, v0, v1, z, z + 5, plank.shade());
    }
    Pt x0 = s.at(u - 0.06, v0 + 0.05, 12), x1 = s.at(u - 0.06, v1 - 0.05, 28);
    edgeLine(p.cr, x0, x1, plank.shade(), 4);
}

}  // namespace

void drawFence(Piece& p) {
    Colour plank = p.accent(pal::NATURAL_WOOD);
    softShadow(p.cr, p.fp.centre.x, p.fp.centre.y, 10 * (p.fp.sizeX + p.fp.sizeY),
               4 * (p.fp.sizeX + p.fp.sizeY));
    p.begin();
    if (p.stem == "fence_iso") {
        fenceRun(p, {{0.5, 0.0}, {0.5, 2.0}}, {{0.5, 0.1}, {0.5, 1.0}, {0.5, 1.9}}, plank);
    } else if (p.stem == "fence_down") {
        fenceRun(p, {{0.5, 2.0}, {0.5, 0.5}, {2.0, 0.5}},
                 {{0.5, 1.9}, {0.5, 0.5}, {1.25, 0.5}, {0.5, 1.25}, {1.9, 0.5}}, plank);
    } else if (p.stem == "fence_up") {
        fenceRun(p, {{1.5, 0.0}, {1.5, 1.5}, {0.0, 1.5}},
                 {{1.5, 0.1}, {1.5, 0.8}, {1.5, 1.5}, {0.8, 1.5}, {0.1, 1.5}}, plank);
    } else if (p.stem == "fence_side") {
        fenceRun(p, {{0.5, 0.0}, {0.5, 1.5}, {2.0, 1.5}},
                 {{0.5, 0.1}, {0.5, 0.8}, {0.5, 1.5}, {1.25, 1.5}, {1.9, 1.5}}, plank);
    } else if (p.stem == "fence_door_close") {
        post(p, {0.5, 1.88}, 40, true);
        gate(p, 0.5, 0.16, 1.84, plank);
        post(p, {0.5, 0.12}, 40, true);
    } else {
        // The gate's end posts on their own: hinges on one, a latch on the other.
        bool hinge = p.stem == "fence_door_close1";
        post(p, {0.5, 0.5}, 40, true);
        const IsoSpace& s = p.s();
        for (double z : hinge ? std::vector<double>{10, 28} : std::vector<double>{20}) {
            isoBox(p.cr, s, 0.43, 0.5, 0.36, 0.43, z, z + 4, Colour::hex(0x5F6872));
        }
        if (!hinge) {
            isoBox(p.cr, s, 0.44, 0.48, 0.30, 0.36, 16, 26, plank);
        }
    }
    p.end();
}

}  // namespace artgen
