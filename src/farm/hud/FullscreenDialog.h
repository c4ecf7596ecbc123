#pragma once
// The dialogue screen: plays a quest's lines one tap at a time, the speakers' portraits on
// alternating sides with the listener dimmed; a completion line ends in an XP notice.

#include <cstdint>
#include <memory>
#include <vector>

#include "farm/gameplay/quests/DialogPhase.h"
#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace farm {

class FullscreenDialog : public scene::Sprite {
  public:
    // The text column lies between the 200-wide portraits, clear of them by 10, so no line
    // runs under a speaker; a line holds at most four text lines of this size.
    static constexpr float TEXT_WIDTH = 480;
    static constexpr float TEXT_SIZE = 22;
    static constexpr int MAX_TEXT_LINES = 4;
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float DIMMED_ALPHA = 0.25f;
    static constexpr float RESUME_SECONDS = 2;
    static constexpr double RED_DEADLINE_SECONDS = 86400;
    static constexpr std::uint32_t DEADLINE_RED = 0xFF0000, DEADLINE_BLACK = 0x000000;

    // The lines the screen plays; the quest flow replaces or extends them.
    static std::vector<DialogPhase> dialogs;
    // The XP the completion notice shows.
    static std::int32_t questXp;

    // Builds the screen for a visible height of `maxY`.
    static std::shared_ptr<FullscreenDialog> create(double maxY);
    explicit FullscreenDialog(double maxY);

    // Starts the lines from the first; a deadline of 0 seconds shows none.
    void update(double deadlineSeconds);

    static void reset();

    std::size_t lineIndex() const { return index_; }
    const std::shared_ptr<scene::Image>& background() const { return background_; }
    const std::shared_ptr<scene::Image>& bar() const { return bar_; }
    const std::shared_ptr<scene::Image>& leftPicture() const { return left_; }
    const std::shared_ptr<scene::Image>& rightPicture() const { return right_; }
    const scene::TextFieldPtr& text() const { return text_; }
    const scene::TextFieldPtr& completionLabel() const { return completion_; }
    const scene::TextFieldPtr& deadlineLabel() const { return deadline_; }

  private:
    void build();
    void onTouch(scene::TouchEvent& event);
    void onLine();
    void onCompletion();
    void showText();
    static void showSpeaker(scene::Image& picture, std::uint32_t character);

    double maxY_;
    std::size_t index_ = 0;
    std::size_t speakerTurns_ = 0;
    bool lineHandler_ = false;
    bool completionHandler_ = false;
    std::shared_ptr<scene::Image> background_, bar_, left_, right_, border_;
    scene::TextFieldPtr text_, completion_, deadline_;
};

}  // namespace farm
