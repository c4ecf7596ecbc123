#pragma once
// The one-line news text over the main menu, fetched once from the game's server: black on
// a light plate (so it reads over the menu's top border), tappable once it has arrived; a
// tap opens the game's site.

#include <memory>
#include <string>

#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm {

class NewsLine : public scene::Sprite {
  public:
    static constexpr float WIDTH = 960, HEIGHT = 30, FONT_SIZE = 25;
    static constexpr std::size_t MAX_LENGTH = 512;
    static constexpr float PLATE_ALPHA = 0.7f;
    static constexpr std::uint32_t PLATE_COLOR = 0xFEE0B7;

    static std::shared_ptr<NewsLine> create();

    // `Utils` `getfeed`: the request; the answer fills the line.
    void request();
    // The whole text of a 2xx answer, up to 512 code units.
    void show(std::u16string text);

    const scene::TextFieldPtr& FeedTxt() const { return feed_; }
    const std::shared_ptr<scene::Quad>& plate() const { return plate_; }

  private:
    void build();

    scene::TextFieldPtr feed_;
    std::shared_ptr<scene::Quad> plate_;
};

}  // namespace farm
