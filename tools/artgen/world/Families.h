// The drawing routines of the world pictures, one per family, and the table that picks one.
#pragma once

#include "world/Piece.h"

namespace artgen {

void drawFamily(Piece& p);

// Buildings.cpp
void drawHouse(Piece& p);
void drawGreenhouse(Piece& p);
void drawBridge(Piece& p);
void drawGardenBed(Piece& p);
void drawSeededBed(Piece& p);
// Fences.cpp
void drawFence(Piece& p);
// Nature.cpp
void drawStones(Piece& p);
void drawBush(Piece& p);
void drawTree(Piece& p);
void drawMushroom(Piece& p);
void drawClover(Piece& p);
void drawWildFlower(Piece& p);
void drawPavement(Piece& p);
void drawPit(Piece& p);
// Furniture.cpp
void drawBench(Piece& p);
void drawChair(Piece& p);
void drawStool(Piece& p);
void drawBarrel(Piece& p);
void drawCrate(Piece& p);
void drawTrashCan(Piece& p);
void drawBucket(Piece& p);
void drawVase(Piece& p);
void drawPoison(Piece& p);
void drawDogFood(Piece& p);
void drawEggs(Piece& p);
void drawSign(Piece& p);
void drawLampPost(Piece& p);
void drawUmbrella(Piece& p);
void drawWheelbarrow(Piece& p);
void drawTool(Piece& p);
void drawGameBox(Piece& p);
void drawSoda(Piece& p);
void drawDogHouse(Piece& p);
void drawWell(Piece& p);
void drawScarecrow(Piece& p);
void drawGrassCutter(Piece& p);
void drawPicnic(Piece& p);
// Animals.cpp
void drawHen(Piece& p);
void drawCowPicture(Piece& p);
void drawSheepPicture(Piece& p);
// Water.cpp
void drawFountainPicture(Piece& p);
void drawLakePicture(Piece& p);
void drawPondPicture(Piece& p);
// Items.cpp: the never-placed items' menu pictures.
void drawItem(Piece& p);

}  // namespace artgen
