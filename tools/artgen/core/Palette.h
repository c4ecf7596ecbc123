// The game's colours: named swatches, the three-face shading rule and the colour variants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace artgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static Colour hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }
    // The face that looks up: 18 % of the way to white.
    Colour top() const { return mix(Colour{1, 1, 1, a}, 0.18); }
    // The face turned away from the light.
    Colour shade() const { return {r * 0.72, g * 0.72, b * 0.72, a}; }
    Colour mix(const Colour& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Colour scaled(double f) const { return {r * f, g * f, b * f, a}; }
    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

namespace pal {
// Fixed and shared swatches.
inline const Colour GRASS = Colour::hex(0x64B43C);
inline const Colour GRASS_DARK = Colour::hex(0x4E9A2E);
inline const Colour GRASS_LIGHT = Colour::hex(0x86C85A);
inline const Colour FOLIAGE = Colour::hex(0x3F9A36);
inline const Colour FOLIAGE_LIGHT = Colour::hex(0x5DB84A);
inline const Colour FOLIAGE_DARK = Colour::hex(0x2F7A28);
inline const Colour TRUNK = Colour::hex(0x7A4E2A);
inline const Colour SOIL = Colour::hex(0x8B5A2B);
inline const Colour SAND = Colour::hex(0xD9B77A);
inline const Colour STONE = Colour::hex(0xB3B1A6);
inline const Colour ROCK_DARK = Colour::hex(0x75736C);
inline const Colour WATER = Colour::hex(0x4FA8E0);
inline const Colour WATER_DEEP = Colour::hex(0x2F75B0);
inline const Colour FOAM = Colour::hex(0xDFF4FF);
inline const Colour WOOD = Colour::hex(0xB07A45);
inline const Colour NATURAL_WOOD = Colour::hex(0xB9874E);
inline const Colour PLASTER = Colour::hex(0xF2E6D0);
inline const Colour TERRACOTTA = Colour::hex(0xC8553D);
inline const Colour GLASS = Colour::hex(0xBFE6F2, 0.8);
inline const Colour METAL = Colour::hex(0xB9C2CB);
inline const Colour OUTLINE = Colour::hex(0x3B2B20);
inline const Colour SHADOW = Colour::hex(0x1F3A14, 0.30);
inline const Colour WHITE = Colour::hex(0xFFFFFF);
inline const Colour CREAM = Colour::hex(0xFEE0B7);
inline const Colour SKIN_LIGHT = Colour::hex(0xF1C7A1);
inline const Colour SKIN_MID = Colour::hex(0xD9A57A);
inline const Colour SKIN_DARK = Colour::hex(0xB47A52);
inline const Colour HAIR_DARK = Colour::hex(0x3B2B20);
inline const Colour HAIR_BROWN = Colour::hex(0x6B4220);
inline const Colour HAIR_GREY = Colour::hex(0xC9C9C9);
inline const Colour STRAW = Colour::hex(0xE8C76A);
inline const Colour GOLD_COIN = Colour::hex(0xE3B23C);
// Variant bases.
inline const Colour RED = Colour::hex(0xD2453B);
inline const Colour BLUE = Colour::hex(0x3E7FCF);
inline const Colour BROWN = Colour::hex(0x9B6434);
inline const Colour SILVER = Colour::hex(0xB9C2CB);
inline const Colour GOLD = Colour::hex(0xE3B23C);
inline const Colour YELLOW = Colour::hex(0xF3D23B);
inline const Colour PINK = Colour::hex(0xEF87B6);
inline const Colour ORANGE = Colour::hex(0xF28B2D);
inline const Colour PURPLE = Colour::hex(0x8E5CC2);
inline const Colour GREEN = Colour::hex(0x4FAF4B);
}  // namespace pal

// The accent colour of a variant suffix ("red", "blue", ...), or nothing for an unknown word.
std::optional<Colour> variantColour(const std::string& suffix);

// Splits a key such as "wooden_bench_1_red" into its stem and variant word ("red"); a key
// without a colour word keeps an empty variant.
struct VariantKey {
    std::string stem;
    std::string variant;
};
VariantKey splitVariant(const std::string& key);

}  // namespace artgen
