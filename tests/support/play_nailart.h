// Plays the nail art scene as a child would, by input only: taps on controls where the
// scene shows them, the brush rubbed over the nail in strokes, items dragged.
#pragma once
#include "platform/core/math.h"
#include "support/harness.h"

namespace testing_support {

// Where an interface control is on screen, in world units (canvas units / 100).
engine::Vec2 nailart_ui_point(TestGame& g, const std::string& name);
// Taps an interface control, or a scene object (a step button, a finger), by name.
void nailart_tap_ui(TestGame& g, const std::string& name);
void nailart_tap_object(TestGame& g, const std::string& name);

// Picks a finger in the overview and waits for the close-up and the paint controls.
void nailart_choose_finger(TestGame& g, int finger);
// Opens the matte (or glitter) grid, picks paint number `paint` and brushes the whole nail
// in the middle of the view, row by row.
void nailart_paint(TestGame& g, int paint, bool glitter = false);
// Brushes the rows of the nail between the top (0) and `share` (1: the whole nail).
void nailart_brush(TestGame& g, float share);
// Presses a step button once it has slid in and waits for the next step to be offered.
void nailart_next_step(TestGame& g, const std::string& step_button);
// From the texture step on: a texture (zoomed in twice), an edge, a white texture with a
// colour, two stickers and a gem (the last sticker dragged aside), then the finger is
// finished and the hand is back in the overview.
void nailart_finish_decoration(TestGame& g, int choice);

// With "Nail_Art_Scene" loaded and started: chooses a shape, decorates finger 2 through
// every step and presses the next button. Returns once the loading screen is requested.
// Every helper above checks the step it plays (the finger chosen, the nail painted, each
// look on the nail, each item placed, the step button at rest before it is pressed, the
// finger finished); true when every step completed.
bool play_nail_art(TestGame& g);

}  // namespace testing_support
