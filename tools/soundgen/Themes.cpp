/*
 * Holds the music of the menu and the farm as note text and turns each into a mastered loop. A
 * theme is a list of passages that point at shared eight-bar sections, so an edit to a section is
 * heard in each passage that plays it.
 */
#include "Themes.h"

#include "Arrangement.h"
#include "Mastering.h"

namespace soundgen {
namespace {

// 4/4 at 72 to the quarter, written in eighths.
constexpr Section MENU_A{
    "r:2 1 2 3:4 | 4 3 2 3 1:4 | r:2 3 4 5:3 6 | 5 4 3 4 5:4 | "
    "6:3 5 4:2 3 4 | 5:3 4 3:2 2 3 | 2:2 3 2 1 7, 1:2 | 1:7 r",
    "135:8 | 135:8 | 613:8 | 74:8 | 461:8 | 613:8 | 74:8 | 135:8"};
// Ends on `7,` over the chord `74`, which leaves the phrase open; MENU_A comes back after it and
// closes on 1 over `135`.
constexpr Section MENU_B{
    "5:2 6 7 1':4 | 7 1' 7 6 5:4 | 6:3 5 4:2 5 6 | 5:3 4 3:4 | "
    "4:2 5 6 7:3 6 | 6 5 4 5 6:4 | 5:3 4 3 2 3:2 | 2:3 1 7,:4",
    "357:8 | 74:8 | 613:8 | 357:8 | 461:8 | 613:8 | 74:8 | 74:8"};

// 6/8 at 100 to the dotted quarter, written in eighths.
constexpr Section FARM_A{
    "5:2 3 5:2 6 | 7:2 6 5:3 | 4:2 5 4:2 3 | 2:2 3 4:3 | "
    "6:2 5 4:2 3 | 5:2 4 3:2 2 | 3:2 2 1:2 7, | 1:4 r:2",
    "357:6 | 357:6 | 74:6 | 74:6 | 613:6 | 357:6 | 74:6 | 135:6"};
// The last bar climbs from `7,` to 4, leading up to the 5 that opens FARM_A.
constexpr Section FARM_B{
    "1':2 7 6:2 5 | 6:2 7 1':3 | 7:2 6 5:2 3 | 5:4 r:2 | "
    "4:2 5 6:2 7 | 1':2 7 6:2 5 | 4:2 3 2:2 3 | 7,:2 1 2 3 4",
    "613:6 | 613:6 | 357:6 | 357:6 | 461:6 | 613:6 | 74:6 | 74:6"};

}  // namespace

// The arpeggio and the bass each fill one bar of 8 steps, and the drum lines hold two characters
// per step, 16 in all; a change to stepsPerBar has to be carried through them and the sections.
Stereo menuTheme() {
    const Piece piece{
        .mode = &SHUR_ON_D,
        .stepSeconds = 60.0 / 72.0 / 2.0,
        .stepsPerBar = 8,
        .arpeggio = "1:2 3:2 4:2 3 2",
        .bassLine = "1:6 3:2",
        .drums = "D.......t...s...",
        .drumFill = "D...k.k.T...t.kk",
        .passages = {{&MENU_A, Lead::Ney, Lead::None, true, 0},
                     {&MENU_B, Lead::Santur, Lead::None, true, 0.6},
                     {&MENU_A, Lead::Ney, Lead::Santur, true, 0.6}},
        .seed = 11,
    };
    return masterLoop(renderLoop(piece), piece.stepSeconds);
}

// Here a bar has 6 steps, so the arpeggio and bass lengths add up to 6 and the drum lines have 12
// characters.
Stereo farmTheme() {
    const Piece piece{
        .mode = &SHUR_ON_D,
        .stepSeconds = 0.3,
        .stepsPerBar = 6,
        .arpeggio = "1 3 4 2 3 4",
        .bassLine = "1:3 3:2 1",
        .drums = "D...t.d.s.t.",
        .drumFill = "D.k.T.D.t.TT",
        .passages = {{&FARM_A, Lead::Tar, Lead::None, false, 1.0},
                     {&FARM_A, Lead::Ney, Lead::None, true, 1.0},
                     {&FARM_B, Lead::Tar, Lead::None, true, 1.0},
                     {&FARM_B, Lead::Ney, Lead::Santur, true, 1.0},
                     {&FARM_A, Lead::Tar, Lead::Ney, true, 1.0}},
        .seed = 23,
    };
    return masterLoop(renderLoop(piece), piece.stepSeconds);
}

}  // namespace soundgen
