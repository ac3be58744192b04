// Plays the whole hand spa by input alone, as a child would: presses each due tool button,
// drags each tool over the hand in strokes at a child's finger speed until its stage is
// done, and presses the next button at the end. Expects "HandSpaScene" loaded and started.
#pragma once
#include "support/harness.h"

void play_hand_spa(testing_support::TestGame& g);

// The same play a stage at a time (1 to 6): the press of the stage's button and the slide of
// its tool, then the tool's work until the next button is due (after stage 6: until the next
// button has come into view).
void press_spa_button(testing_support::TestGame& g, int stage);
void finish_spa_stage(testing_support::TestGame& g, int stage);
