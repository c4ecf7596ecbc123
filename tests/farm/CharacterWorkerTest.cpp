/*
 * Steps a farm worker through time and checks which clip it displays while working or wandering,
 * when a change of state takes hold and where the worker stands. The worker tests share one
 * pattern: setWorkerState is called, then the clock runs past APPLY_DELAY, because the new look
 * appears only after that delay. Going to a work place and back to a free cell is done by a jump
 * that fades the worker out and in again. The remaining tests cover the choice of a cell on a full
 * grid and the lookups that lead from a name or id to a character.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterFixture.h"
#include "farm/Consts.h"
#include "farm/Utils.h"
#include "farm/characters/CharactersData.h"
#include "farm/characters/Laleh.h"
#include "farm/hud/FullscreenDialog.h"

namespace farm {
namespace {

class CharacterWorkerTest : public test::CharacterFixture {
  protected:
    // The parent is compared as well as the flag, because a clip detached from the worker can
    // still have its own visible flag set.
    bool shows(const std::shared_ptr<scene::MovieClip>& clip) {
        return clip->parent().get() == &worker() && clip->visible();
    }
};

TEST_F(CharacterWorkerTest, AtWorkTheWorkerShowsItsToolsAndStaysOnItsCell) {
    Gholam& gholam = worker();
    gholam.setWorkerState(Gholam::WORKING_A);
    seconds(Gholam::APPLY_DELAY + 2 * FRAME);
    EXPECT_TRUE(shows(gholam.workA()));
    EXPECT_FALSE(shows(gholam.workB()));
    EXPECT_FALSE(gholam.westWalk()->visible());
    EXPECT_FALSE(gholam.southWalk()->visible());
    EXPECT_EQ(gholam.workA()->fps(), 7);
    // The step under way ends; no other follows.
    seconds(Character::DEFAULT_MOVEMENT_TIME);
    // These coordinates also serve after the switch to the second work look, which must leave x
    // unchanged.
    const float x = gholam.x(), y = gholam.y();
    seconds(10);
    EXPECT_EQ(gholam.x(), x);
    EXPECT_EQ(gholam.y(), y);

    gholam.setWorkerState(Gholam::WORKING_B);
    seconds(Gholam::APPLY_DELAY + 2 * FRAME);
    EXPECT_TRUE(shows(gholam.workB()));
    EXPECT_FALSE(shows(gholam.workA()));
    const std::size_t frame = gholam.workB()->currentFrame();
    // The same look again leaves the animation running where it was.
    gholam.setWorkerState(Gholam::WORKING_B);
    seconds(Gholam::APPLY_DELAY + 2 * FRAME);
    EXPECT_TRUE(shows(gholam.workB()));
    // The comparison needs a waiting time that is not a whole number of animation loops, since a
    // full loop would end on the same frame.
    EXPECT_NE(gholam.workB()->currentFrame(), frame) << "the clock stopped";
    EXPECT_EQ(gholam.x(), x);
}

TEST_F(CharacterWorkerTest, ReleasedWithinHalfASecondTheWorkLookNeverShows) {
    Gholam& gholam = worker();
    gholam.setWorkerState(Gholam::WORKING_A);
    bool everShown = false;
    // The release comes 0.3 seconds after the order to work, before the delay is over, so the
    // pending look has to be dropped. Checking after each frame also catches a look that appears
    // for a single frame.
    for (int i = 0; i < static_cast<int>(0.3 / FRAME); ++i) {
        frames();
        everShown = everShown || shows(gholam.workA());
    }
    gholam.setWorkerState(Gholam::WANDERING);
    // Its step may fade nothing: alpha stays 1 until the release's jump begins.
    for (int i = 0; i < static_cast<int>(Gholam::APPLY_DELAY / FRAME) - 1; ++i) {
        // The loop stops one frame short of the full delay, because the fade may begin on the
        // frame that completes it.
        frames();
        everShown = everShown || shows(gholam.workA());
        ASSERT_EQ(gholam.alpha(), 1) << "frame " << i;
    }
    seconds(4 * FRAME);
    EXPECT_LT(gholam.alpha(), 1) << "the jump to a free cell began";
    seconds(2);
    EXPECT_FALSE(everShown || shows(gholam.workA()));
    EXPECT_EQ(gholam.alpha(), 1);
    EXPECT_EQ(gholam.workerState(), Gholam::WANDERING);
    EXPECT_TRUE(gholam.southWalk()->visible());
}

TEST_F(CharacterWorkerTest, ATimeAtTheGardenThenBackToAFreeCell) {
    Gholam& gholam = worker();
    // The pixel position is cut to whole numbers once, and the same cut values serve for the jump
    // and for the later comparisons.
    const Point garden = Utils::gridToPixel(static_cast<std::int32_t>(middleCell().x),
                                            static_cast<std::int32_t>(middleCell().y));
    const auto x = static_cast<std::int32_t>(garden.x), y = static_cast<std::int32_t>(garden.y);
    gholam.setWorkerState(Gholam::WORKING_A);
    gholam.jumpToPos(x, y);
    // A jump lasts one second, half for fading out and half for fading in; two more frames let it
    // finish.
    seconds(1 + 2 * FRAME);
    EXPECT_EQ(gholam.alpha(), 1);
    seconds(20);
    EXPECT_EQ(gholam.x(), x);
    EXPECT_EQ(gholam.y(), y);
    gholam.setWorkerState(Gholam::WANDERING);
    // The cell it lands on, read once the fade-out has ended and before it walks off.
    seconds(Gholam::APPLY_DELAY + 0.5 + 2 * FRAME);
    EXPECT_NE(gholam.x(), x);
    const Point cell = gholam.cell();
    // A 0 in this grid marks a cell free to walk on. The grid is indexed by x first, then y.
    EXPECT_EQ(ground().pathFindingData[static_cast<std::size_t>(cell.x)]
                                      [static_cast<std::size_t>(cell.y)],
              0);
    seconds(0.5 + FRAME);
    EXPECT_EQ(gholam.alpha(), 1);
    // Walking on: it is somewhere else a few steps later.
    const float there = gholam.x();
    seconds(3 * Character::DEFAULT_MOVEMENT_TIME);
    EXPECT_NE(gholam.x(), there);
}

TEST_F(CharacterWorkerTest, AWorkerGetsACellOnAFullFarm) {
    constexpr std::int32_t SMALL_STONE = 41;
    for (auto& column : ground().buildingsData)
        for (GroundTileData& cell : column)
            cell.typeId = SMALL_STONE;
    // Only a cell at the grid's corner is free, outside the area walkers are put in.
    ground().buildingsData[0][0].typeId = -1;
    // With one free cell left the random choice has a single possible result, so it can be
    // compared exactly.
    EXPECT_EQ(ground().getRandomTranversablePoint(), (Point{0, 0}));
    ground().buildingsData[0][0].typeId = SMALL_STONE;
    // With no free cell at all, the cell under the centre of the ground is returned although it is
    // occupied, so a worker still gets a place.
    EXPECT_EQ(ground().getRandomTranversablePoint(),
              Utils::pixelToGrid(Consts::GROUND_WIDTH / 2.0, Consts::GROUND_HEIGHT / 2.0));
}

TEST(CharactersData, NamesIdsAndPortraits) {
    EXPECT_EQ(CharactersData::charNameToInt("Lale"), CharactersData::LALE);
    EXPECT_EQ(CharactersData::charNameToInt("Sohrab"), 6u);
    // Names are matched exactly: a longer spelling, a lower-case first letter and an empty name
    // end in the same error.
    for (const char* bad : {"Laleh", "sohrab", ""}) {
        try {
            CharactersData::charNameToInt(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Invalid character name");
        }
    }
    EXPECT_EQ(CharactersData::getCharacterSpeechTextureName(CharactersData::LALE),
              "char_laleh_speech_txt");
    EXPECT_THROW(CharactersData::getCharacterSpeechTextureName(7), std::exception);
}

TEST_F(CharacterWorkerTest, EveryNamedCharacterHasItsOneObjectAndTheWorkerNone) {
    EXPECT_EQ(CharactersData::getCharacterInstance(CharactersData::LALE), Laleh::instance);
    EXPECT_NE(Laleh::instance, nullptr);
    // An id without a character gives nullptr here, while the speech texture lookup throws for the
    // same id 7.
    EXPECT_EQ(CharactersData::getCharacterInstance(7), nullptr);
    try {
        // Gholam is a known id but has no single object, so the lookup throws instead of returning
        // nullptr.
        CharactersData::getCharacterInstance(CharactersData::GHOLAM);
        FAIL() << "Gholam was found";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Gholam is not singlton.");
    }
    const auto& cast = ground().namedCharacters;
    // The cast is compared by position, so a character added to the ground must be added at the
    // same place in this list.
    const std::vector<std::uint32_t> order{CharactersData::SOHRAB, CharactersData::BAHADOR,
                                           CharactersData::ABBAS,  CharactersData::JAFAR,
                                           CharactersData::LADAN,  CharactersData::LALE};
    // Hidden until they speak: only those who spoke after the first conversation's first
    // line walk now.
    const auto& lines = FullscreenDialog::dialogs;
    const auto spoke = [&](std::uint32_t id) {
        // The first dialog line is skipped. The test for an empty list keeps begin() + 1 from
        // passing the end.
        return std::any_of(lines.begin() + (lines.empty() ? 0 : 1), lines.end(),
                           [id](const DialogPhase& line) { return line.character == id; });
    };
    ASSERT_EQ(cast.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(cast[i]->characterId, order[i]);
        EXPECT_EQ(CharactersData::getCharacterInstance(order[i]), cast[i].get());
        EXPECT_EQ(cast[i]->visible(), spoke(order[i])) << order[i];
    }
    EXPECT_FALSE(worker().touchable());
}

}  // namespace
}  // namespace farm
