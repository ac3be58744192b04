// Where a child touches to press a named object, for scenes whose controls are a mix of
// world objects and user-interface elements.
#pragma once
#include <string>

#include "platform/core/math.h"
#include "support/harness.h"

namespace testing_support {

// The named object's place on screen, for objects of the world and of a user interface
// alike, as a world point for the test game's input.
engine::Vec2 touch_point(TestGame& g, const std::string& name);
// A child's tap on the named object.
void tap_on(TestGame& g, const std::string& name);

}  // namespace testing_support
