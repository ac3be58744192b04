// A pass of the whole game by input, as a child plays it: the scenes in their order, each
// with the function that plays it through. The whole-game test plays two passes, the soak
// command many, in one process.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace testing_support {

// Plays the scene on show through by input until it leaves for the next one; false if it
// could not (a control missing, the scene never left).
using ScenePlay = std::function<bool(testing_support::TestGame&)>;

struct PassStep {
    std::string scene;
    ScenePlay play;  // empty for the last step, where the pass ends
};

// Title, menu, hand spa, nail art, dress-up, room, last scene, and back to the menu, with
// the loading screen between each.
const std::vector<PassStep>& whole_game_pass();

struct PassReport {
    std::vector<std::string> reached;    // scenes that were on show, in order
    std::vector<std::string> completed;  // scenes that were played through
    bool complete = false;               // back at the menu after the last scene
    std::string stopped;                 // why the pass ended early
};

// Plays one pass: the first starts the game at the title as at process start; later ones
// start at the menu, where a pass ends.
PassReport play_pass(testing_support::TestGame& g, bool first);

// Resident memory of this process in bytes.
std::size_t resident_bytes();

}  // namespace testing_support
