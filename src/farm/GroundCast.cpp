// The ground's walking figures: the named characters and the hired workers.
#include "farm/Ground.h"
#include "farm/Utils.h"
#include "farm/characters/Abbas.h"
#include "farm/characters/Bahador.h"
#include "farm/characters/Gholam.h"
#include "farm/characters/Jafar.h"
#include "farm/characters/Ladan.h"
#include "farm/characters/Laleh.h"
#include "farm/characters/Sohrab.h"

namespace farm {

namespace {

// The cell arrives as a Point of column and row, and both are cut to whole numbers before the grid
// conversion turns them into the pixel position.
void placeOnCell(Character& walker, const Point& cell) {
    const Point at =
        Utils::gridToPixel(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
    walker.setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
}

}  // namespace

// The walker goes in twice: into the list whose cells are closed to buildings, and into the
// building layer, where the same object serves as the picture and as the tile that reports its
// depth.
void Ground::addWalker(const std::shared_ptr<Character>& walker) {
    walkers.push_back(walker);
    addToBuildingLayer(walker, *walker);
}

void Ground::addCast() {
    namedCharacters = {Sohrab::create(), Bahador::create(), Abbas::create(),
                       Jafar::create(),  Ladan::create(),   Laleh::create()};
    for (const auto& character : namedCharacters) {
        character->setVisible(false);
        addWalker(character);
    }
}

// Each character draws its own random cell, and it is placed before its walk starts.
void Ground::startCast() {
    for (const auto& character : namedCharacters) {
        placeOnCell(*character, getRandomTranversablePoint());
        character->startMove();
    }
}

void Ground::addWorker() {
    auto worker = Gholam::create();
    placeOnCell(*worker, getRandomTranversablePoint());
    addWalker(worker);
    worker->startMove();
    // sendWorker searches only this list, so a worker missing from it would walk about but never
    // tend a garden.
    workers.push_back(worker);
}

}  // namespace farm
