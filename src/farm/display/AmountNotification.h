#pragma once
// A floating gain or payment: a picture and its amount that rise 30 units into place while
// they fade out over 1.5 s, then remove themselves. Hidden until `start`.

#include <cstdint>
#include <memory>
#include <string_view>

#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm {

class AmountNotification : public scene::Sprite {
  public:
    static constexpr float RISE = 30;
    static constexpr float SECONDS = 1.5f;
    static constexpr std::uint32_t LOSS_COLOR = 0xFF0000;

    // An amount of 0 finishes at once and shows nothing.
    void start();

    std::int32_t amount() const { return amount_; }
    const std::shared_ptr<scene::TextField>& label() const { return label_; }
    const std::shared_ptr<scene::Image>& picture() const { return picture_; }

  protected:
    AmountNotification(std::string_view pictureName, std::int32_t amount);
    // Children need an owned parent, so each kind is made here and then given its picture
    // and label.
    template <class Kind>
    static std::shared_ptr<Kind> built(std::int32_t amount) {
        auto notification = std::make_shared<Kind>(amount);
        notification->build();
        return notification;
    }

  private:
    void build();

    void finish();

    std::int32_t amount_;
    std::shared_ptr<scene::Image> picture_;
    std::shared_ptr<scene::TextField> label_;
};

}  // namespace farm
