/*
 * Brings a game from its logo splash to the first farm and plays it without real time or a real
 * screen. Gestures such as tap and drag are built from press, moveTo and release, which hand one
 * pointer event to the stage and then advance one frame. Stage and game exist once a farm has been
 * entered, so one of the enter methods has to run before any gesture.
 */
#include "WorldFixture.h"

#include "farm/Utils.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HUD.h"
#include "farm/hud/RootTouchLock.h"

namespace farm::test {

// The game was created with the stage's juggler, so it is taken off and released before the stage.
// It may be null here, when no farm was entered or the test released it already.
WorldFixture::~WorldFixture() {
    if (game)
        game->removeFromParent();
    game.reset();
    stage.reset();
}

void WorldFixture::enterFarm(double aspectRatio) {
    enterFarmAtFirstQuest(aspectRatio);
    tapThroughConversation();
}

void WorldFixture::tapThroughConversation() {
    // Each line fades out and in before the next tap, as a reader's would; a completed quest
    // locks the game for a while and then goes on with the next quest's opening.
    constexpr int LONGEST_CONVERSATION = 80;
    const auto& screen = HUD::fullscreenDialog();
    // A closed screen alone is not the end: while the touch lock is held the next conversation may
    // still open.
    const auto going = [&] { return screen->parent() != nullptr || RootTouchLock::holds() > 0; };
    // The cap of 80 steps, each about half a second of game time, keeps a conversation that does
    // not end from hanging the test.
    for (int step = 0; step < LONGEST_CONVERSATION && going(); ++step) {
        if (screen->parent() != nullptr)
            tap({480, 320});
        frames(static_cast<int>(0.5f / FRAME));
    }
    ASSERT_FALSE(going()) << "the conversation never closed";
}

// An aspect ratio of 1.5 gives a viewport of 960 by 640, and 16/9 one of 960 by 540.
void WorldFixture::enterFarmAtFirstQuest(double aspectRatio) {
    // The viewport's height follows the screen; the stage is always 960 × 640 over it.
    stage = scene::Stage::create(960, static_cast<float>(960 / aspectRatio));
    game = FarmGame::create(stage->juggler(), aspectRatio);
    stage->addChild(game);
    // The logo splash over the main menu, then straight in, as the story screen's tap goes.
    frames(static_cast<int>(2.0f / FRAME));
    game->play();
    frames(static_cast<int>(0.2f / FRAME));
    // ground() dereferences this pointer without a check, so a farm that was not built has to fail
    // here.
    ASSERT_NE(FarmGame::ground(), nullptr);
}

void WorldFixture::frames(int count) {
    for (int i = 0; i < count; ++i)
        stage->advanceTime(FRAME);
}

// Scales the stage point to device pixels, which is what the stage expects. No frame runs here, so
// events of several fingers can fall into the same one.
void WorldFixture::queue(platform::PointerAction action, Point stagePoint, std::int64_t finger) {
    stage->handlePointer({action, finger, static_cast<float>(stagePoint.x) * stage->deviceScaleX(),
                          static_cast<float>(stagePoint.y) * stage->deviceScaleY()});
}

void WorldFixture::pointer(platform::PointerAction action, Point stagePoint, std::int64_t finger) {
    queue(action, stagePoint, finger);
    frames();
}

void WorldFixture::moveBoth(Point first, Point second) {
    queue(platform::PointerAction::Move, first, 1);
    queue(platform::PointerAction::Move, second, 2);
    frames();
}

void WorldFixture::press(Point stagePoint, std::int64_t finger) {
    pointer(platform::PointerAction::Down, stagePoint, finger);
}

void WorldFixture::moveTo(Point stagePoint, std::int64_t finger) {
    pointer(platform::PointerAction::Move, stagePoint, finger);
}

void WorldFixture::release(Point stagePoint, std::int64_t finger) {
    pointer(platform::PointerAction::Up, stagePoint, finger);
}

void WorldFixture::tap(Point stagePoint) {
    press(stagePoint);
    release(stagePoint);
}

void WorldFixture::drag(Point from, Point to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
        // The last move lands exactly on the target: from 0 to 100 in 4 steps the finger stops at
        // 25, 50, 75 and 100, and is lifted there.
        const double t = static_cast<double>(i) / steps;
        moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    release(to);
}

// The result depends on where the ground is scrolled and how far it is zoomed at this moment, so
// it has to be asked again after either changes.
Point WorldFixture::stageOf(Point world) {
    const scene::Point at =
        ground().localToGlobal({static_cast<float>(world.x), static_cast<float>(world.y)});
    return {at.x, at.y};
}

Point WorldFixture::cellPoint(std::int32_t column, std::int32_t row) {
    return Utils::gridToPixel(column, row);
}

void WorldFixture::expectFree(std::int32_t column, std::int32_t row, std::int32_t width,
                              std::int32_t height) {
    // The given cell is the footprint's highest column and row: a width of 4 at column 80 covers
    // 77 to 80. The whole footprint must lie inside the grid, as the indexes are not checked.
    for (std::int32_t c = column - width + 1; c <= column; ++c)
        for (std::int32_t r = row - height + 1; r <= row; ++r)
            ASSERT_EQ(ground().buildingsData[c][r].typeId, -1) << c << ", " << r;
}

}  // namespace farm::test

namespace farm::test {

Point WorldFixture::stagePointIn(const scene::DisplayObject& object, Point local) {
    const scene::Point at =
        object.localToGlobal({static_cast<float>(local.x), static_cast<float>(local.y)});
    return {at.x, at.y};
}

void WorldFixture::startPlacing(std::int32_t typeId) {
    // Both values are set before the frame runs, because that frame reads them to show the
    // preview.
    GameStateHolder::selectedBuildingID = typeId;
    GameStateHolder::currentGameState = GameState::PlacingBuilding;
    frames();
}

void WorldFixture::tapTool(const scene::DisplayObject& button) {
    // width() and height() include the button's scale, but the local point must not. A button 60
    // wide at scale 0.5 has its middle at 60 / 2 / 0.5 = 60 in its own points.
    tap(stagePointIn(
        button, {button.width() / 2 / button.scaleX(), button.height() / 2 / button.scaleY()}));
}

}  // namespace farm::test
