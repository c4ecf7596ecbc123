// The 60 player avatars: the cast's seven among friendly strangers of varied face shape, age,
// skin, hair, head covering, glasses and expression, each on its own tinted tile.
#pragma once

#include <string>

#include "core/Canvas.h"

namespace artgen::ui {

inline constexpr int AVATAR_COUNT = 60;

// The avatar that shows the cast member `name`; throws for a name outside the cast.
int castAvatarNumber(const std::string& name);

// Draws avatar `number` (1 to 60) filling the square (x, y, size, size).
void drawAvatar(Canvas& c, int number, double x, double y, double size);

}  // namespace artgen::ui
