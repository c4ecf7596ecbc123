#pragma once
// The support screen: the device identifier and the site's address in the question box. A
// tap on the address opens the site; a tap anywhere else closes the screen.

#include <memory>
#include <string>

#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace farm {

class SupportScreen : public scene::Sprite {
  public:
    static constexpr float HEADING_OFFSET = 70, ADDRESS_OFFSET = 110;
    static constexpr float ADDRESS_SIZE = 28;

    static std::shared_ptr<SupportScreen> create();

    const scene::ImagePtr& box() const { return box_; }
    const scene::TextFieldPtr& heading() const { return heading_; }
    const scene::TextFieldPtr& address() const { return address_; }

  private:
    void build();
    void onTouch(scene::TouchEvent& event);

    scene::ImagePtr box_;
    scene::TextFieldPtr heading_;
    scene::TextFieldPtr address_;
};

}  // namespace farm
