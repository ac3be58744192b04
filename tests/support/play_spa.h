// Plays the whole hand spa by input alone, as a child would: presses each due tool button,
// drags each tool over the hand in strokes at a child's finger speed until its stage is
// done, and presses the next button at the end. Expects "HandSpaScene" loaded and started.
#pragma once
#include "support/harness.h"

void play_hand_spa(testing_support::TestGame& g);
