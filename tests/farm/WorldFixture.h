#pragma once
// A game on a stage that has entered its first farm, driven as a player drives it: pointer
// events at stage points, one frame at a time, on the test clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "TestServices.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/Point.h"
#include "scene/Stage.h"

namespace farm::test {

class WorldFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60;

    WorldFixture() = default;
    ~WorldFixture() override;

    // Builds the game for a screen of this width over height and waits until the farm is
    // built (the logo splash, then the loading screen); Sohrab's first conversation is open.
    void enterFarmAtFirstQuest(double aspectRatio = 1.5);
    // The same, with that conversation tapped through to its end, as a player does first.
    void enterFarm(double aspectRatio = 1.5);
    // Taps the dialogue screen, a line at a time, until it closes for good; nothing when it
    // is closed.
    void tapThroughConversation();
    Ground& ground() { return *FarmGame::ground(); }

    void frames(int count = 1);
    void press(Point stagePoint, std::int64_t finger = 1);
    void moveTo(Point stagePoint, std::int64_t finger = 1);
    void release(Point stagePoint, std::int64_t finger = 1);
    // Two fingers moving in one frame (a pinch).
    void moveBoth(Point first, Point second);
    // Down and up at one point, a frame each.
    void tap(Point stagePoint);
    // Down at `from`, `steps` moves to `to`, up there.
    void drag(Point from, Point to, int steps = 4);

    // Where a world point is on the stage.
    Point stageOf(Point world);
    // The world point of a cell.
    static Point cellPoint(std::int32_t column, std::int32_t row);
    // Fails the test unless a footprint's cells are free.
    void expectFree(std::int32_t column, std::int32_t row, std::int32_t width, std::int32_t height);
    // The stage point of an image's own point.
    static Point stagePointIn(const scene::DisplayObject& object, Point local);
    // Selects a type for placing, as the build menu does, and lets the preview appear.
    void startPlacing(std::int32_t typeId);
    // Taps the middle of one of the build tools.
    void tapTool(const scene::DisplayObject& button);

    TestServices services;
    std::shared_ptr<scene::Stage> stage;
    std::shared_ptr<FarmGame> game;

  private:
    void pointer(platform::PointerAction action, Point stagePoint, std::int64_t finger);
    void queue(platform::PointerAction action, Point stagePoint, std::int64_t finger);
};

}  // namespace farm::test
