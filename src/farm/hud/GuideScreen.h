#pragma once
// The guide: a title and seven sections in a column that a drag on the band moves up and
// down without limits, and a back button to the main menu. Built once; keeps its scroll.

#include <array>
#include <memory>
#include <string_view>

#include "scene/Button.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace farm {

class GuideScreen : public scene::Sprite {
  public:
    static constexpr std::u16string_view TITLE = u"ÁpIM nj SÎozÃQ ÁIµ¹ÀHn";
    static constexpr std::string_view TEXT = "texts/guide.txt";
    static constexpr std::string_view SECTION_BREAK = "\n---\n";
    static constexpr float COLUMN_X = 70, COLUMN_Y = 100, TEXT_WIDTH = 700;
    static constexpr float BACK_Y = 80;

    static std::shared_ptr<GuideScreen> create();

    const scene::ButtonPtr& backButton() const { return back_; }
    const std::shared_ptr<scene::Sprite>& column() const { return column_; }
    const std::array<scene::TextFieldPtr, 8>& texts() const { return texts_; }
    float bandTop() const { return bandTop_; }
    float bandHeight() const { return bandHeight_; }

  private:
    void build();
    void onTouch(scene::TouchEvent& event);

    scene::ButtonPtr back_;
    std::shared_ptr<scene::Sprite> column_;
    std::array<scene::TextFieldPtr, 8> texts_;
    float bandTop_ = 0, bandHeight_ = 0;
};

}  // namespace farm
