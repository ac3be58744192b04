// Where a child touches to press a named object, for scenes whose controls are a mix of
// world objects and user-interface elements.
#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "support/harness.h"

namespace testing_support {

// The named object's place on screen, for objects of the world and of a user interface
// alike, as a world point for the test game's input.
engine::Vec2 touch_point(TestGame& g, const std::string& name);
// A child's tap on the named object.
void tap_on(TestGame& g, const std::string& name);
// Waits, at most `limit` seconds, until the named object is on screen and has stopped
// moving (still for a fifth of a second), as a child waits for a button or tool to arrive
// before touching it; fails the test with `what` if it never does.
bool comes_to_rest(TestGame& g, const std::string& name, double limit, const std::string& what);

}  // namespace testing_support
