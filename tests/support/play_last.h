// The last scene played by a child, for end-to-end tests that chain the scenes.
#pragma once
#include "support/harness.h"

namespace testing_support {

// With "LastScene" loaded: takes three bites out of the cake, each checked to leave a bite
// where it fell, and presses the home button. True when every step completed.
bool play_last_scene(TestGame& g);

}  // namespace testing_support
