#pragma once
// Where the river's water lies: its centre line and width by y, in river coordinates (the river
// stands at world x 2000, y 0). The art generator paints this band and the level generator
// forbids building on it, so the picture and the rules cannot drift apart.

#include <algorithm>
#include <array>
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

// The piecewise-linear value of `points` at `y`, held flat past the last point.
template <std::size_t N>
constexpr double interpolate(const std::array<std::pair<double, double>, N>& points, double y) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (y <= points[i + 1].first) {
            const double t = (y - points[i].first) / (points[i + 1].first - points[i].first);
            return points[i].second + (points[i + 1].second - points[i].second) * t;
        }
    }
    return points[N - 1].second;
}

constexpr double centreAt(double y) {
    return interpolate(CENTRE, std::clamp(y, 0.0, HEIGHT));
}
constexpr double widthAt(double y) {
    return interpolate(WIDTH, std::clamp(y, 0.0, HEIGHT));
}

// True when a world point lies in the water (banks excluded).
constexpr bool isWater(double worldX, double worldY) {
    if (worldY < 0 || worldY >= HEIGHT)
        return false;
    const double x = worldX - WORLD_X;
    const double c = centreAt(worldY), half = widthAt(worldY) / 2;
    return x >= c - half && x <= c + half;
}

}  // namespace river
