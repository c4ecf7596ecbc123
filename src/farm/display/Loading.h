#pragma once
// The loading screen shown while the farm is built: black, with a word in the lower left.

#include <memory>
#include <string_view>

#include "scene/Sprite.h"

namespace farm {

class Loading : public scene::Sprite {
  public:
    static constexpr std::u16string_view TEXT = u"...ÁnHm¬nIM";

    static std::shared_ptr<Loading> create(double maxY);
};

}  // namespace farm
