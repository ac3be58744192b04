// The dress-up scene played by a child, for end-to-end tests that chain the scenes.
#pragma once
#include <string>

#include "platform/core/math.h"
#include "support/harness.h"

namespace testing_support {

// Where a child touches to press the named object: its place on screen, for objects of
// the world and of a user interface alike, as a world point for the test game's input.
engine::Vec2 touch_point(TestGame& g, const std::string& name);
// A child's tap on the named object.
void tap_on(TestGame& g, const std::string& name);

// With "DressUpScenes" loaded: opens the dresses, puts on dress 10 and then dress 3, opens
// the necklaces, puts on necklace 2, waits for the next button to come in and presses it.
void play_dress_up(TestGame& g);

}  // namespace testing_support
