/*
 * Holds the looks of the whole cast in one list, built on first use and not changed afterwards,
 * and finds a person in it by name. The atlas and portrait jobs walk this list, so a new entry
 * gets both pictures without further code.
 */
#include "world/Cast.h"

#include <stdexcept>

namespace artgen {

const std::vector<Look>& cast() {
    static const std::vector<Look> looks = [] {
        const Colour shoes = Colour::hex(0x3B2B20);
        std::vector<Look> v;
        // The colours are positional: skin, hair, shirt, trousers, shoes. They share one type, so
        // a swapped pair still compiles.
        Look sohrab{"sohrab",  pal::SKIN_MID,         pal::HAIR_DARK,
                    pal::BLUE, Colour::hex(0x5A4A3A), shoes};
        sohrab.moustache = true;
        v.push_back(sohrab);
        Look bahador{"bahador",  pal::SKIN_DARK,        pal::HAIR_DARK,
                     pal::GREEN, Colour::hex(0x4A5A6A), shoes};
        bahador.beard = true;
        bahador.build = 1.15;
        v.push_back(bahador);
        // The name is also a switch: characterAtlas compares it with this exact word to add the
        // tool frames.
        Look gholam{"gholam",   pal::SKIN_LIGHT, pal::HAIR_BROWN,
                    pal::CREAM, pal::ORANGE,     Colour::hex(0x6B4220)};
        gholam.hat = Hat::Straw;
        gholam.hatColour = pal::STRAW;
        gholam.overalls = true;
        v.push_back(gholam);
        Look abbas{"abbas",    pal::SKIN_LIGHT,       pal::HAIR_GREY,
                   pal::BROWN, Colour::hex(0x5A4A3A), shoes};
        abbas.hat = Hat::Felt;
        abbas.hatColour = Colour::hex(0x5B4636);
        // This also changes the walk: 12 frames a direction instead of 8, with shorter, lower
        // steps.
        abbas.elderly = true;
        abbas.beard = true;
        abbas.glasses = true;
        v.push_back(abbas);
        Look jafar{"jafar",  pal::SKIN_LIGHT,       pal::HAIR_BROWN,
                   pal::RED, Colour::hex(0x3E4A6A), shoes};
        jafar.hat = Hat::Cap;
        jafar.hatColour = Colour::hex(0x2F4F7F);
        jafar.moustache = true;
        jafar.build = 0.9;
        v.push_back(jafar);
        Look ladan{"ladan",     pal::SKIN_LIGHT,       pal::HAIR_DARK,
                   pal::PURPLE, Colour::hex(0x4A3A6A), shoes};
        ladan.hat = Hat::Scarf;
        ladan.hatColour = Colour::hex(0x2E9C8F);
        ladan.skirt = true;
        ladan.build = 0.95;
        v.push_back(ladan);
        Look laleh{"laleh",   pal::SKIN_MID,         pal::HAIR_BROWN,
                   pal::PINK, Colour::hex(0x4A4A5A), shoes};
        laleh.longHair = true;
        laleh.skirt = true;
        laleh.build = 0.92;
        v.push_back(laleh);
        return v;
    }();
    return looks;
}

// Names must match exactly, case included. The reference points into the static list, so callers
// may keep it.
const Look& castMember(const std::string& name) {
    for (const Look& l : cast()) {
        if (l.name == name) {
            return l;
        }
    }
    throw std::runtime_error("no character named " + name);
}

}  // namespace artgen
