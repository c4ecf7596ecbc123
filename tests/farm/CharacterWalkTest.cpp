/*
 * Checks how a figure chooses and makes its steps, and how its pivot, notification icon and jumps
 * behave along the way. SetUp stops all figures, empties the walk grid and scripts the random
 * source, so that moveRandom on one figure uses up a known row of draws. After that one call the
 * figure walks on by itself, each finished step starting the next, until its tweens are removed.
 * Tests therefore let a measured time pass and compare position, direction, step count and number
 * of draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "CharacterFixture.h"
#include "farm/Utils.h"
#include "farm/characters/Abbas.h"
#include "farm/characters/Sohrab.h"

namespace farm {
namespace {

using D = MovementDirection;

class CharacterWalkTest : public test::CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        freezeAll();
        clearWalkGrid();
        // Has to follow the base set-up, which stores the source that TearDown puts back.
        scriptRandom();
    }
    Character& sohrab() { return *Sohrab::instance; }
    // NORTH lowers the row: ten steps north lead from (x, y) to (x, y - 10).
    static Point next(Point cell, std::int32_t direction) {
        const auto step = D::step(direction);
        return {cell.x + step.column, cell.y + step.row};
    }
    void block(Point cell) {
        ground()
            .pathFindingData[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)] =
            1;
    }
    // A cell in view whose neighbour in `direction` lies past the screen's left edge.
    Point cellAtLeftEdge(std::int32_t direction) {
        // Searches the row through the middle of the screen. The bounds on here.y keep the top and
        // bottom edges out of play, so that only the left edge can cause a turn.
        const Point middle = middleCell();
        for (std::int32_t c = 0; c < Ground::GRID; ++c) {
            const Point cell{static_cast<double>(c), middle.y};
            const Point here = stageOf(Utils::gridToPixel(c, static_cast<std::int32_t>(cell.y)));
            const Point ahead = next(cell, direction);
            const Point there = stageOf(Utils::gridToPixel(static_cast<std::int32_t>(ahead.x),
                                                           static_cast<std::int32_t>(ahead.y)));
            if (here.x >= 0 && there.x < 0 && here.y > 50 && here.y < 590)
                return cell;
        }
        ADD_FAILURE() << "no cell at the screen's left edge";
        return middle;
    }
};

TEST_F(CharacterWalkTest, ABlockedCellAheadTurnsByTheDrawnNumber) {
    // By compass, a draw above 0.5 turns left and any other turns right. The limit itself belongs
    // to the right turn: 0.5 turns EAST to SOUTH, while 0.51 turns SOUTH to EAST.
    const auto cases = std::to_array<std::tuple<std::int32_t, double, std::int32_t>>({
        {D::EAST, 0.7, D::NORTH},
        {D::EAST, 0.5, D::SOUTH},
        {D::WEST, 0.7, D::SOUTH},
        {D::WEST, 0.2, D::NORTH},
        {D::NORTH, 0.7, D::WEST},
        {D::NORTH, 0.2, D::EAST},
        {D::SOUTH, 0.51, D::EAST},
        {D::SOUTH, 0.0, D::WEST},
    });
    for (const auto& [heading, r, turned] : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << heading << ", r " << r);
        clearWalkGrid();
        const Point cell = middleCell();
        standOn(sohrab(), cell, heading);
        // Any count other than 0 would do to make the restart visible: without it the step would
        // bring the count to 6, not 1.
        sohrab().numForwardStep = 5;
        block(next(cell, heading));
        scripted.values = {r};
        sohrab().moveRandom();
        EXPECT_EQ(sohrab().movementDirection, turned);
        // The turn restarts the count; the step taken is its first.
        EXPECT_EQ(sohrab().numForwardStep, 1);
        // Half a step is enough to show which way the figure went, and removing the tween then
        // holds it there.
        seconds(Character::DEFAULT_MOVEMENT_TIME / 2);
        stage->juggler().removeTweens(&sohrab());
        const Point target = Utils::gridToPixel(static_cast<std::int32_t>(next(cell, turned).x),
                                                static_cast<std::int32_t>(next(cell, turned).y));
        // The sum below is the dot product of the way gone and the way to the neighbour; it is
        // positive when the two differ by less than a right angle.
        const Point start = Utils::gridToPixel(static_cast<std::int32_t>(cell.x),
                                               static_cast<std::int32_t>(cell.y));
        // Heading towards the turned neighbour.
        EXPECT_GT((sohrab().x() - start.x) * (target.x - start.x) +
                      (sohrab().y() - start.y) * (target.y - start.y),
                  0);
    }
}

TEST_F(CharacterWalkTest, TheScreenEdgeOverridesTheBlockedTurn) {
    const Point cell = cellAtLeftEdge(D::EAST);
    standOn(sohrab(), cell, D::EAST);
    // With 0.2 the two rules disagree, so the result shows which of them wins.
    scripted.values = {0.2};  // the blocked test alone would turn SOUTH
    block(next(cell, D::EAST));
    sohrab().moveRandom();
    EXPECT_EQ(sohrab().movementDirection, D::NORTH);

    standOn(sohrab(), cell, D::EAST);
    scripted.values = {0.9};
    // With 0.9 a blocked cell would also turn the figure NORTH, so the block is taken away and
    // only the edge can cause the turn.
    clearWalkGrid();
    sohrab().moveRandom();
    EXPECT_EQ(sohrab().movementDirection, D::NORTH);
}

TEST_F(CharacterWalkTest, TenStraightStepsThenASecondDrawPicksTheDirection) {
    standOn(sohrab(), middleCell(), D::NORTH);
    const Point start = sohrab().cell();
    scripted.fallback = 0.3;
    // One draw for each of the ten straight steps; the eleventh step uses the two pushed below.
    scripted.values = std::deque<double>(10, 0.3);
    scripted.values.push_back(0.3);  // the eleventh step's choice
    scripted.values.push_back(0.6);  // its second draw: EAST
    sohrab().moveRandom();
    // Each step starts in the frame after the last one ended: mid-step, well clear of both.
    seconds(9 * Character::DEFAULT_MOVEMENT_TIME + 0.5);
    // Ten steps begun, one draw each, all straight on.
    EXPECT_EQ(scripted.draws, 10);
    EXPECT_EQ(sohrab().movementDirection, D::NORTH);
    EXPECT_EQ(sohrab().numForwardStep, 10);
    seconds(Character::DEFAULT_MOVEMENT_TIME);
    // Ten draws from before plus two: one for the eleventh step and one for its direction.
    EXPECT_EQ(scripted.draws, 12);
    EXPECT_EQ(sohrab().movementDirection, D::EAST);
    // Unlike the turn at a blocked cell, which leaves the count at 1, this choice leaves it at 0.
    EXPECT_EQ(sohrab().numForwardStep, 0);
    EXPECT_EQ(sohrab().cell(), (Point{start.x, start.y - 10}));
}

TEST_F(CharacterWalkTest, AbbasTakesTwoAndAHalfSecondsPerCellTheOthersOnePointThree) {
    for (Character* walker : {static_cast<Character*>(Abbas::instance), &sohrab(),
                              static_cast<Character*>(&worker())}) {
        SCOPED_TRACE(walker->characterId);
        // The figure from the round before is still walking and would go on drawing from the
        // scripted source.
        freezeAll();
        const Point cell = middleCell();
        standOn(*walker, cell, D::SOUTH);
        const Point target = next(cell, D::SOUTH);
        const Point end = Utils::gridToPixel(static_cast<std::int32_t>(target.x),
                                             static_cast<std::int32_t>(target.y));
        walker->moveRandom();
        // Just short of the full time, so a figure that walks too fast would already be at the
        // end.
        seconds(walker->movementTime - 0.1);
        EXPECT_NE(walker->x(), static_cast<float>(end.x));
        // One frame more: the next step may have begun, by half a unit at most.
        seconds(0.1 + FRAME);
        EXPECT_NEAR(walker->x(), end.x, 1.0);
        EXPECT_NEAR(walker->y(), end.y, 1.0);
    }
    EXPECT_EQ(Abbas::instance->movementTime, 2.5);
    EXPECT_EQ(Abbas::instance->westWalk()->fps(), 13);
    EXPECT_EQ(sohrab().southWalk()->fps(), 12);
}

TEST_F(CharacterWalkTest, FiguresAtTheGridsEdgesNeverStepOffIt) {
    // The scripted queue is empty and would answer each draw with the same fallback of 0.1.
    platform::services().random = &services.random;
    // The four corners of a grid whose columns and rows run from 0 to 149. The index also serves
    // as the heading, so each figure starts in a different direction.
    const std::array<Point, 4> corners{{{0, 0}, {149, 149}, {0, 149}, {149, 0}}};
    const auto& cast = ground().namedCharacters;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        standOn(*cast[i], corners[i], static_cast<std::int32_t>(i));
        cast[i]->moveRandom();
    }
    // Looks after each of the 3600 frames, because a step off the grid might be undone again
    // before the end.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        frames();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The middle of the cell it stands on or walks through (its feet stand on the
            // cell's top corner, where rounding mid-step can tip them over an edge).
            const Point cell = Utils::pixelToGrid(cast[i]->x(), cast[i]->y() + 16);
            ASSERT_TRUE(Ground::insideGrid(static_cast<std::int32_t>(cell.x),
                                           static_cast<std::int32_t>(cell.y)))
                << "figure " << i << " at " << cell.x << ", " << cell.y;
        }
    }
}

TEST_F(CharacterWalkTest, FeetStandOnTheCellWhateverTheIconAndDirection) {
    // Serves as the measure for the pivot: the icon is a child as well, and its size must not
    // shift the feet.
    const auto& frame = *sohrab().southWalk();
    for (const std::int32_t direction : {D::WEST, D::NORTH, D::EAST, D::SOUTH}) {
        SCOPED_TRACE(direction);
        sohrab().setState(Character::STATE_NOTIFING);
        standOn(sohrab(), middleCell(), direction);
        scripted.values = {0.1};
        sohrab().moveRandom();
        EXPECT_EQ(sohrab().pivotX(), std::floor(frame.width() / 2));
        EXPECT_EQ(sohrab().pivotY(), frame.height() - Character::FEET_ABOVE_BOTTOM);
        // WEST and SOUTH are drawn mirrored. The mirroring turns about the pivot, so the pivot has
        // to lie on the feet or they would move sideways.
        EXPECT_EQ(sohrab().scaleX(), direction == D::WEST || direction == D::SOUTH ? -1 : 1);
    }
    // The atlas draws the feet at (32, 91) of a 64 × 128 frame.
    EXPECT_EQ(sohrab().pivotX(), 32);
    // The frame is 128 high, so FEET_ABOVE_BOTTOM comes to 37.
    EXPECT_EQ(sohrab().pivotY(), 91);
}

TEST_F(CharacterWalkTest, TheNotificationStateShowsOneIconAndRefusesOtherValues) {
    sohrab().setState(Character::STATE_NOTIFING);
    // Setting the same state again must not add a second icon.
    sohrab().setState(Character::STATE_NOTIFING);
    int icons = 0;
    for (std::size_t i = 0; i < sohrab().numChildren(); ++i)
        icons += sohrab().getChildAt(i) == sohrab().notificationIcon() ? 1 : 0;
    EXPECT_EQ(icons, 1);
    EXPECT_TRUE(sohrab().notificationIcon()->visible());
    try {
        sohrab().setState(2);
        FAIL() << "state 2 was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Unknown character state");
    }
    // The refused value must leave the earlier state in place.
    EXPECT_EQ(sohrab().state(), Character::STATE_NOTIFING);
    sohrab().setState(Character::STATE_NORMAL);
    EXPECT_FALSE(sohrab().notificationIcon()->visible());
}

TEST_F(CharacterWalkTest, AJumpFadesMovesAndWalksOnWithOneStep) {
    standOn(sohrab(), middleCell(), D::EAST);
    sohrab().moveRandom();
    // Leaves a step tween running when the jump is called, so that the jump has to replace it.
    seconds(0.3);
    const Point to = Utils::gridToPixel(static_cast<std::int32_t>(middleCell().x) + 2,
                                        static_cast<std::int32_t>(middleCell().y) + 2);
    const auto x = static_cast<std::int32_t>(to.x), y = static_cast<std::int32_t>(to.y);
    sohrab().jumpToPos(x, y);
    seconds(0.25);
    EXPECT_LT(sohrab().alpha(), 1);
    EXPECT_NE(sohrab().x(), x) << "moved before the fade-out ended";
    // By now 0.55 s have passed since the call: the fade-out is over and the figure stands at its
    // new place.
    seconds(0.3);
    EXPECT_EQ(sohrab().x(), x);
    EXPECT_EQ(sohrab().y(), y);
    // Each tween starts in the frame after the one before it ended.
    seconds(0.45 + 2 * FRAME);
    EXPECT_EQ(sohrab().alpha(), 1);
    // One step from there at one step's speed: a second step tween would pull it elsewhere.
    seconds(Character::DEFAULT_MOVEMENT_TIME + FRAME);
    // 35.8 is the length of one step of 32 across and 16 down, the root of 1280. The tolerance
    // covers a next step that has just begun.
    EXPECT_NEAR(std::hypot(sohrab().x() - x, sohrab().y() - y), 35.8, 1.5);
}

}  // namespace
}  // namespace farm
