// The room decoration scene played by touch, as a child plays it: for the scene's own
// end-to-end test and for the whole-game test that chains every scene.
#pragma once
#include <string>

#include "platform/core/math.h"
#include "support/harness.h"

namespace testing_support {

// With "RoomDecorationSCene" loaded: scrolls to both ends, places two beds and one piece of
// every other kind, changes the wallpaper and the floor, drags pieces about, drops one in
// the bin and presses next. Input only; each step is checked as it is played (the view
// scrolled, a piece put in and carried where the finger went, the wallpaper and floor
// changed, the piece in the bin gone, the next button at rest). True when every step completed.
bool play_room(TestGame& g);

// play_room in two halves: everything before next, and next.
bool furnish_room(TestGame& g);
bool press_next(TestGame& g);

// The steps play_room is made of, for tests that look at the room between them.
namespace room_play {

// Lets the next button slide in.
void settle(TestGame& g);
// Holds an arrow ("ArrowLeft" or "ArrowRight") for `seconds`, then lifts.
void hold_arrow(TestGame& g, const std::string& arrow, double seconds);
// Opens category k (1 wallpaper, 2 floor, 3 bed, 4 window, 5 frame, 6 lamp, 7 plant,
// 8 rug, 9 shelf) from the main grid.
void open_category(TestGame& g, int k);
// Taps a cell of the open sub-grid by its name ("BedCell_2").
void choose(TestGame& g, const std::string& cell);
// Pieces placed in the room.
int placed(TestGame& g);
// Taps a furniture cell, checks a piece came in, and drags it from the view's centre by
// `to`, checking it went with the finger.
void place(TestGame& g, const std::string& cell, engine::Vec2 to);
// Taps a wallpaper or floor cell and checks the surface (an object's sprite) changed.
void cover(TestGame& g, const std::string& cell, const char* surface);
// Back to the main grid from the open sub-grid.
void back_to_categories(TestGame& g);
// Drags whatever lies at `from` (in the view's own coordinates, relative to its centre)
// to `to`, also relative to the view.
void drag_in_view(TestGame& g, engine::Vec2 from, engine::Vec2 to);
// Drags what lies at `from` (relative to the view) onto the bin and lets it fly in.
void drop_in_bin(TestGame& g, engine::Vec2 from);
// The view's centre x.
float view_x(TestGame& g);

}  // namespace room_play
}  // namespace testing_support
