// The characters: one description per person, drawn the same way wherever they appear (the
// menu figures, the dialogue portraits, the walking atlases and the worker's menu picture).
#pragma once

#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Paint.h"

namespace artgen {

enum class Hat { None, Straw, Cap, Felt, Scarf };

struct Look {
    std::string name;  // file-name word: abbas, bahador, ...
    Colour skin, hair, shirt, trousers, shoes;
    Hat hat = Hat::None;
    Colour hatColour = pal::STRAW;
    double build = 1.0;  // width of the body: under 1 slim, over 1 stocky
    bool longHair = false;
    bool beard = false;
    bool moustache = false;
    bool glasses = false;
    bool elderly = false;   // grey brows, a stoop and a walking stick
    bool skirt = false;     // a long skirt in the trousers' colour
    bool overalls = false;  // bib and straps in the trousers' colour over the shirt
};

const std::vector<Look>& cast();
// Throws for a name outside the cast.
const Look& castMember(const std::string& name);

}  // namespace artgen
