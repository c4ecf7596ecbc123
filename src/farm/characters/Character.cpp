/*
 * Walks a figure over the grid one cell at a time and reports taps on it. startMove begins a loop
 * that feeds itself: moveRandom picks a direction, moveForward tweens to the next cell, and the
 * end of that tween calls moveRandom again. The position is the truth, and the cell is worked out
 * from it at each step. Clips are advanced by a separate clock in the juggler. Callbacks that
 * outlast a call hold weak pointers, so a removed character is not kept alive by its own walk.
 */
#include "farm/characters/Character.h"

#include <cmath>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/Ground.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/characters/CharactersData.h"
#include "platform/Services.h"

namespace farm {

// Advances the character's clips with the frames for as long as the character lives.
class Character::FrameClock : public scene::Animatable {
  public:
    // The juggler holds the clock, so a strong pointer here would keep the character alive with
    // it.
    explicit FrameClock(std::weak_ptr<Character> owner) : owner_(std::move(owner)) {}
    void advanceTime(float seconds) override {
        if (auto character = owner_.lock()) {
            // Only the walk clip on show advances; the hidden one stands still until it is swapped
            // in.
            if (character->shownWalk_)
                character->shownWalk_->advanceTime(seconds);
            character->advanceOtherClips(seconds);
        }
    }
    // Once the character is gone the clock counts as complete, so the juggler can let it go.
    bool isComplete() const override { return owner_.expired(); }

  private:
    std::weak_ptr<Character> owner_;
};

namespace {

// The turn is a quarter to either side, never straight back: high turns east to north, otherwise
// to south.
std::int32_t turnWhenBlocked(std::int32_t direction, bool high) {
    switch (direction) {
        case MovementDirection::EAST:
            return high ? MovementDirection::NORTH : MovementDirection::SOUTH;
        case MovementDirection::WEST:
            return high ? MovementDirection::SOUTH : MovementDirection::NORTH;
        case MovementDirection::NORTH:
            return high ? MovementDirection::WEST : MovementDirection::EAST;
        default:
            return high ? MovementDirection::EAST : MovementDirection::WEST;
    }
}

// The same turns as turnWhenBlocked with high set, but without chance.
std::int32_t turnAtScreenEdge(std::int32_t direction) {
    switch (direction) {
        case MovementDirection::EAST:
            return MovementDirection::NORTH;
        case MovementDirection::WEST:
            return MovementDirection::SOUTH;
        case MovementDirection::NORTH:
            return MovementDirection::WEST;
        default:
            return MovementDirection::EAST;
    }
}

// The walk grid has no cells past its edges: they count as blocked.
bool blocked(const Ground& ground, std::int32_t column, std::int32_t row) {
    // The grid test must come first, since it guards the array index.
    return !Ground::insideGrid(column, row) || ground.pathFindingData[column][row] == 1;
}

// In the coordinates of the ground's parent, the game's root: 960 wide, `maxY` high.
bool offScreen(const Ground& ground, const Point& world) {
    const scene::Point at = ground.transformationMatrix().apply(
        {static_cast<float>(world.x), static_cast<float>(world.y)});
    return at.x < 0 || at.x > 960 || at.y < 0 || at.y > FarmGame::maxY;
}

}  // namespace

Character::Character(std::uint32_t id, std::string_view atlas, float fps, double movementTime)
    : characterId(id), movementTime(movementTime) {
    const scene::TextureAtlas& frames = Assets::characterAtlas(atlas);
    westWalk_ = scene::MovieClip::create(frames.getTextures(WEST_WALK), fps);
    southWalk_ = scene::MovieClip::create(frames.getTextures(SOUTH_WALK), fps);
    // Both clips wait for startMove, so a figure that was never started stands on a still frame.
    westWalk_->stop();
    southWalk_->stop();
    notification_ = scene::Image::create(Assets::getTexture(NOTIFICATION_TEXTURE));
    // Puts the icon's lower edge at local 0, above the figure's frame.
    notification_->setPosition(NOTIFICATION_X, -notification_->height());
    notification_->setVisible(false);
}

// Kept apart from the constructor because self() needs the owning shared pointer, which does not
// exist until construction is over.
void Character::build() {
    addChild(notification_);
    showWalk();
    clock_ = std::make_shared<FrameClock>(self());
    juggler().add(clock_);
    addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                        [this](scene::TouchEvent& event) { onTouch(event); });
}

std::shared_ptr<Character> Character::self() {
    return std::static_pointer_cast<Character>(shared_from_this());
}

scene::Juggler& Character::juggler() {
    return FarmGame::juggler();
}

void Character::startMove() {
    westWalk_->play();
    southWalk_->play();
    moveRandom();
}

void Character::setState(std::uint32_t state) {
    if (state != STATE_NORMAL && state != STATE_NOTIFING)
        throw GameError("Unknown character state");
    state_ = state;
    notification_->setVisible(state == STATE_NOTIFING);
}

Point Character::cell() const {
    // The pivot lies at the feet, so this is the cell the figure stands on, not the one behind its
    // head.
    return Utils::pixelToGrid(x(), y());
}

void Character::moveRandom() {
    const Ground& ground = Ground::instance();
    const Point here = cell();
    const std::int32_t before = movementDirection;
    // Drawn at every step, even when the way is free and the number goes unused.
    const double r = platform::services().random->next();
    const MovementDirection::Step ahead = MovementDirection::step(before);
    const auto column = static_cast<std::int32_t>(here.x) + ahead.column;
    const auto row = static_cast<std::int32_t>(here.y) + ahead.row;
    if (blocked(ground, column, row))
        movementDirection = turnWhenBlocked(before, r > 0.5);
    // Tested second and turned from the old direction, so for a cell both blocked and off screen
    // this turn replaces the random one.
    if (offScreen(ground, Utils::gridToPixel(column, row)))
        movementDirection = turnAtScreenEdge(before);
    // A turn starts a new straight run, which puts off the random change in moveForward.
    if (movementDirection != before)
        numForwardStep = 0;
    moveForward();
}

void Character::moveForward() {
    // Returning without a tween ends the loop: nothing calls moveRandom again until someone
    // restarts the walk.
    if (!walks())
        return;
    // After STRAIGHT_STEPS counted steps the next one draws a direction afresh, which may be the
    // same again.
    if (++numForwardStep > STRAIGHT_STEPS) {
        movementDirection = MovementDirection::fromFraction(platform::services().random->next());
        numForwardStep = 0;
    }
    const Point here = cell();
    const MovementDirection::Step step = MovementDirection::step(movementDirection);
    const auto column = static_cast<std::int32_t>(here.x) + step.column;
    const auto row = static_cast<std::int32_t>(here.y) + step.row;
    // A direction pointing off the grid is not taken: the character waits out the step where
    // it stands, and the next choice turns it away from the edge.
    const Point target =
        Ground::insideGrid(column, row) ? Utils::gridToPixel(column, row) : Point{x(), y()};
    // Even a step that stays in place runs the full tween, because its completion is what leads to
    // the next choice.
    std::weak_ptr<Character> weak = self();
    juggler()
        .tween(self(), static_cast<float>(movementTime))
        ->moveTo(static_cast<float>(target.x), static_cast<float>(target.y))
        .onComplete([weak] {
            if (auto character = weak.lock())
                character->moveRandom();
        });
    showWalk();
}

void Character::showWalk() {
    // Two clips serve four directions. East shows the south clip as drawn and south shows it
    // mirrored; north shows the west clip as drawn and west shows it mirrored.
    const bool south = movementDirection == MovementDirection::EAST ||
                       movementDirection == MovementDirection::SOUTH;
    const auto& shown = south ? southWalk_ : westWalk_;
    const auto& other = south ? westWalk_ : southWalk_;
    if (shownWalk_ != shown) {
        // The walk goes in at index 0 so that the notification icon stays in front of it.
        removeChild(other);
        addChildAt(shown, 0);
        shownWalk_ = shown;
    }
    // From the frame, never from bounds that hold the icon above the head.
    setPivot(std::floor(shown->width() / 2), shown->height() - FEET_ABOVE_BOTTOM);
    const bool mirrored = movementDirection == MovementDirection::SOUTH ||
                          movementDirection == MovementDirection::WEST;
    // The mirror turns about the pivot, which sits at half the frame's width, so the figure does
    // not jump sideways.
    setScaleX(mirrored ? -1.0f : 1.0f);
}

void Character::jumpToPos(std::int32_t x, std::int32_t y) {
    // Ends the running step first; otherwise its tween would go on pulling the figure while it
    // fades.
    juggler().removeTweens(this);
    std::weak_ptr<Character> weak = self();
    // The move happens while the figure is invisible: fade out, place, fade in, and only then walk
    // on. Each stage looks the character up again, since it may be gone by then.
    juggler().tween(self(), FADE_SECONDS)->fadeTo(0).onComplete([weak, x, y] {
        auto character = weak.lock();
        if (!character)
            return;
        character->setPosition(static_cast<float>(x), static_cast<float>(y));
        juggler().tween(character, FADE_SECONDS)->fadeTo(1).onComplete([weak] {
            if (auto walker = weak.lock())
                walker->moveRandom();
        });
    });
}

void Character::onTouch(scene::TouchEvent& event) {
    if (!event.getTouch(this, scene::TouchPhase::Ended))
        return;
    // A drag of the camera that began on the figure is no tap.
    if (Ground::instance().sweeping)
        return;
    // Before the talking stage of the tutorial, Sohrab alone answers taps.
    if (FarmGame::tutorialStage < TALKING_STAGE && characterId != CharactersData::SOHRAB)
        return;
    WorldCallbacks::call(WorldCallbacks::onCharacterClick, characterId);
    // Reached only by a tap that was reported; the ones turned away above travel on to other
    // listeners.
    event.stopPropagation();
}

}  // namespace farm
