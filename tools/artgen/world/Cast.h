// The characters' looks, shared by their walking atlases, their portraits and the worker's
// menu picture.
#pragma once

#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Paint.h"

namespace artgen {

enum class Hat { None, Straw, Cap, Scarf };

struct Look {
    std::string name;  // file-name word: abbas, bahador, ...
    Colour skin, hair, shirt, trousers;
    Hat hat = Hat::None;
    bool longHair = false;
    bool beard = false;
    bool moustache = false;
    bool elderly = false;
    bool skirt = false;
};

const std::vector<Look>& cast();
const Look& castMember(const std::string& name);

// A head of radius r at `centre`, in three-quarter view turned left, or from behind.
void drawHead(cairo_t* cr, const Look& look, Pt centre, double r, bool fromBehind);

}  // namespace artgen
