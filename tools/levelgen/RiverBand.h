#pragma once
// Where the river's water lies: its centre line, width and wavy banks by y, in river coordinates
// (the river stands at world x 2000, y 0). The art generator paints this band and the level
// generator forbids building on it, so the picture and the rules cannot drift apart.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace river {

constexpr double WORLD_X = 2000;
constexpr double HEIGHT = 2300;

constexpr std::array<std::pair<double, double>, 12> CENTRE = {{{0, 120},
                                                               {51, 160},
                                                               {307, 245},
                                                               {563, 295},
                                                               {819, 300},
                                                               {877, 315},
                                                               {1128, 480},
                                                               {1331, 582},
                                                               {1587, 710},
                                                               {1788, 884},
                                                               {2044, 980},
                                                               {2300, 1050}}};
constexpr std::array<std::pair<double, double>, 7> WIDTH = {
    {{0, 170}, {819, 180}, {1128, 190}, {1587, 240}, {1788, 260}, {2044, 300}, {2300, 330}}};

// The bridge's fixed cell spans the water here; the banks keep still so both abutments stay dry.
constexpr double BRIDGE_TOP = 1040, BRIDGE_BOTTOM = 1290, BRIDGE_FADE = 90;

// A smooth curve through `points` (a cubic Hermite with averaged slopes, so the river bends
// instead of kinking at each point), held flat past the ends.
template <std::size_t N>
constexpr double smooth(const std::array<std::pair<double, double>, N>& points, double y) {
    auto slope = [&points](std::size_t i) {
        auto secant = [&points](std::size_t a) {
            return (points[a + 1].second - points[a].second) /
                   (points[a + 1].first - points[a].first);
        };
        if (i == 0)
            return secant(0);
        if (i == N - 1)
            return secant(N - 2);
        return (secant(i - 1) + secant(i)) / 2;
    };
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (y <= points[i + 1].first) {
            const double h = points[i + 1].first - points[i].first;
            const double t = (y - points[i].first) / h, t2 = t * t, t3 = t2 * t;
            return (2 * t3 - 3 * t2 + 1) * points[i].second + (t3 - 2 * t2 + t) * h * slope(i) +
                   (-2 * t3 + 3 * t2) * points[i + 1].second + (t3 - t2) * h * slope(i + 1);
        }
    }
    return points[N - 1].second;
}

constexpr double centreAt(double y) {
    return smooth(CENTRE, std::clamp(y, 0.0, HEIGHT));
}
constexpr double widthAt(double y) {
    return smooth(WIDTH, std::clamp(y, 0.0, HEIGHT));
}

// How far a bank wanders from the smooth band at `y`: a few units in and out, still at the
// bridge. `side` is -1 for the left bank, 1 for the right.
inline double bankWave(double y, int side) {
    const double phase = side < 0 ? 0.0 : 1.7;
    const double wave = 5.5 * std::sin(y / 61 + phase) + 3.5 * std::sin(y / 23 + 2.3 * phase);
    const double distance = std::max(BRIDGE_TOP - y, y - BRIDGE_BOTTOM);
    return wave * std::clamp(distance / BRIDGE_FADE, 0.0, 1.0);
}

// The water's edge on one bank at `y`, in river x.
inline double bankAt(double y, int side) {
    const double yy = std::clamp(y, 0.0, HEIGHT);
    return centreAt(yy) + side * (widthAt(yy) / 2 + bankWave(yy, side));
}

// True when a world point lies in the water (banks excluded).
inline bool isWater(double worldX, double worldY) {
    if (worldY < 0 || worldY >= HEIGHT)
        return false;
    const double x = worldX - WORLD_X;
    return x >= bankAt(worldY, -1) && x <= bankAt(worldY, 1);
}

}  // namespace river
