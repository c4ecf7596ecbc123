#pragma once
// The farm with its walking figures, where a test may take one figure out of the crowd: the
// others stand still so that only the chosen one draws from a scripted random source.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "WorldFixture.h"
#include "farm/characters/Character.h"
#include "farm/characters/Gholam.h"
#include "platform/Device.h"

namespace farm::test {

// Hands out the queued fractions, then `fallback`; counts every draw.
class CountingRandom : public platform::Random {
  public:
    double next() override {
        ++draws;
        if (values.empty())
            return fallback;
        const double value = values.front();
        values.pop_front();
        return value;
    }
    std::deque<double> values;
    double fallback = 0.1;
    int draws = 0;
};

class CharacterFixture : public WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Every figure stops where it stands (its step tween ends without a successor).
    void freezeAll();
    // Scripted draws from now on.
    void scriptRandom();
    // Nothing blocks a walker anywhere.
    void clearWalkGrid();
    // The cell under the middle of the screen.
    Point middleCell();
    // Puts a frozen figure on a cell, facing a direction, with a fresh step count.
    void standOn(Character& walker, Point cell, std::int32_t direction);
    // Cells near the middle of the screen where gardens (with a free cell around each) fit
    // on free ground without touching each other.
    std::vector<Point> freeSpots(std::size_t count);
    // A garden set down on free ground near the middle of the screen, and the conversation it
    // may open read; its index.
    std::int32_t addGarden();
    // Puts a frozen figure, shown, on a cell near the middle of the screen where nothing is
    // drawn over its chest; the stage point of its chest.
    Point showInTheOpen(Character& walker);
    // The stage point of a figure's chest.
    Point chestOf(const Character& walker);
    void seconds(double time) { frames(static_cast<int>(time / FRAME + 0.5)); }
    Gholam& worker() { return *ground().workers.front(); }

    CountingRandom scripted;

  private:
    platform::Random* original_ = nullptr;
};

}  // namespace farm::test
