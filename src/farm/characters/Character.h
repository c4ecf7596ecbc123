#pragma once
// A figure that walks the farm's grid one cell at a time, turning away from blocked cells and
// the screen's edges and now and then at random. It may show a notification icon over its
// head, and a tap on it asks for its dialogue. It is drawn in the ground's building layer by
// its vertical position.

#include <cstdint>
#include <memory>
#include <string_view>

#include "farm/IsometricTile.h"
#include "farm/Point.h"
#include "farm/ai/MovementDirection.h"
#include "scene/Image.h"
#include "scene/Juggler.h"
#include "scene/MovieClip.h"
#include "scene/Sprite.h"
#include "scene/TouchEvent.h"

namespace farm {

class Character : public scene::Sprite, public IsometricTile {
  public:
    static constexpr std::uint32_t STATE_NORMAL = 0;
    static constexpr std::uint32_t STATE_NOTIFING = 1;
    static constexpr double DEFAULT_MOVEMENT_TIME = 1.3;
    static constexpr float WALK_FPS = 12;
    // The feet stand this far above the bottom of a frame.
    static constexpr float FEET_ABOVE_BOTTOM = 37;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr std::int32_t STRAIGHT_STEPS = 10;
    static constexpr float NOTIFICATION_X = 30;
    // Named characters below this tutorial stage keep quiet, all but Sohrab.
    static constexpr std::int32_t TALKING_STAGE = 11;
    static constexpr std::string_view NOTIFICATION_TEXTURE = "hud_character_notification_txt";
    static constexpr std::string_view WEST_WALK = "walk_west";
    static constexpr std::string_view SOUTH_WALK = "walk_south";

    std::uint32_t characterId;
    std::int32_t movementDirection = MovementDirection::EAST;
    std::int32_t numForwardStep = 0;
    double movementTime;

    // Starts the walk from where the character stands.
    void startMove();
    // Throws "Unknown character state" for anything but the two states.
    void setState(std::uint32_t state);
    std::uint32_t state() const { return state_; }
    std::int32_t depth() const override { return static_cast<std::int32_t>(y()); }
    // The depth follows the position alone.
    void setDepth(std::int32_t) override {}

    // Fades out, moves to the point, fades in and walks on.
    void jumpToPos(std::int32_t x, std::int32_t y);
    // Picks the direction of the next step, then takes it.
    void moveRandom();
    // One step in the current direction.
    void moveForward();

    // The cell under the feet, as (column, row).
    Point cell() const;
    const std::shared_ptr<scene::MovieClip>& westWalk() const { return westWalk_; }
    const std::shared_ptr<scene::MovieClip>& southWalk() const { return southWalk_; }
    const std::shared_ptr<scene::Image>& notificationIcon() const { return notification_; }

  protected:
    Character(std::uint32_t id, std::string_view atlas, float fps,
              double movementTime = DEFAULT_MOVEMENT_TIME);
    // Finishes an owned character: the frame clock and the tweens hold it weakly.
    template <class T>
    static std::shared_ptr<T> built(std::shared_ptr<T> character) {
        character->build();
        return character;
    }
    // False stops the walk where the character stands until it is moved on.
    virtual bool walks() const { return true; }
    // Clips a class advances besides the shown walk.
    virtual void advanceOtherClips(float) {}
    std::shared_ptr<Character> self();
    static scene::Juggler& juggler();

  private:
    class FrameClock;

    void build();
    void showWalk();
    void onTouch(scene::TouchEvent& event);

    std::shared_ptr<scene::MovieClip> westWalk_;
    std::shared_ptr<scene::MovieClip> southWalk_;
    std::shared_ptr<scene::MovieClip> shownWalk_;
    std::shared_ptr<scene::Image> notification_;
    std::shared_ptr<FrameClock> clock_;
    std::uint32_t state_ = STATE_NORMAL;
};

}  // namespace farm
