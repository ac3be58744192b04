// Plays the whole hand spa by input alone, as a child would: presses each due tool button,
// drags each tool over the hand in strokes at a child's finger speed until its stage is
// done, and presses the next button at the end. Every step is checked as it is played (the
// button lit, the tool arrived on screen, the stage's own sign of completion); a step that
// does not complete fails the test. Expects "HandSpaScene" loaded and started.
#pragma once
#include "support/harness.h"

// True when every step completed.
bool play_hand_spa(testing_support::TestGame& g);

// The same play a stage at a time (1 to 6): the press of the stage's due button until its
// tool has come to rest on screen, then the tool's work until the stage shows it is over
// (the next button lit; the polish gone, the tips fallen, the nails shining; after stage 6
// the next button at rest on screen). Each is true when its steps completed.
bool press_spa_button(testing_support::TestGame& g, int stage);
bool finish_spa_stage(testing_support::TestGame& g, int stage);
// Only the tool's work, without checking the outcome; and only the check, without the work.
void play_spa_stage(testing_support::TestGame& g, int stage);
bool finish_spa_stage_checks_only(testing_support::TestGame& g, int stage);
