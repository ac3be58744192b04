// The dress-up scene played by a child, for end-to-end tests that chain the scenes.
#pragma once
#include "support/harness.h"
#include "support/touch_point.h"

namespace testing_support {

// With "DressUpScenes" loaded: opens the dresses, puts on dress 10 and then dress 3, opens
// the necklaces, puts on necklace 2, waits for the next button to come to rest on screen and
// presses it. Each step is checked as it is played (the panel open, the piece on the girl);
// true when every step completed.
bool play_dress_up(TestGame& g);

}  // namespace testing_support
