// The test game refuses input no screen would deliver, and the play helpers fail where a
// step they play does not complete: a play test cannot pass by pressing controls parked off
// screen or by skipping a stage.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_spa.h"

using testing_support::TestGame;

TEST(PlayChecks, APressOrMoveOutsideTheWindowFailsWithThePointAndWhatLiesThere) {
    TestGame g;
    ASSERT_TRUE(g.load("HandSpaScene"));
    g.seconds(0.5);
    // The later tools wait beside the screen until their stage; a press there names them.
    const engine::Vec2 cutter = g.where("NailCutterObject");
    ASSERT_FALSE(g.on_screen(cutter));
    EXPECT_NONFATAL_FAILURE(g.press(cutter.x, cutter.y), ") is outside the window over \"");
    g.lift();
    // A move off screen while held fails too, unless the test allows it.
    g.press(0, 0);
    EXPECT_NONFATAL_FAILURE(g.move(0, -5), "a move at (0.000000, -5.000000) is outside the window");
    {
        testing_support::OffScreenDrag allowed(g);
        const int failed = g.failed_steps();
        g.move(0, -5);
        EXPECT_EQ(g.failed_steps(), failed);
    }
    g.lift();
    {
        testing_support::OffScreenDrag allowed(g);  // never a press
        EXPECT_NONFATAL_FAILURE(g.press(0, -5), "a press at (0.000000, -5.000000) is outside the window");
    }
}

TEST(PlayChecks, TheSpaPlayFailsAtAStageThatIsNotDueOrDoesNotComplete) {
    TestGame g;
    ASSERT_TRUE(g.load("HandSpaScene"));
    g.seconds(0.5);
    ASSERT_TRUE(press_spa_button(g, 1));
    ASSERT_TRUE(finish_spa_stage(g, 1));
    // Stage 2 skipped: the towel's button is not lit yet.
    bool played = true;
    EXPECT_NONFATAL_FAILURE(played = press_spa_button(g, 3), "button3 is lit when its stage is due");
    EXPECT_FALSE(played);
    // The shower brought in but its work left undone: the stage does not complete.
    ASSERT_TRUE(press_spa_button(g, 2));
    EXPECT_NONFATAL_FAILURE(played = finish_spa_stage_checks_only(g, 2), "stage 2 completes: button3 lights");
    EXPECT_FALSE(played);
}

TEST(PlayChecks, AWaitThatRunsOutFailsTheTestWithItsReason) {
    TestGame g;
    ASSERT_TRUE(g.load("MainScene"));
    bool ok = true;
    EXPECT_NONFATAL_FAILURE(ok = g.wait_until(0.5, [] { return false; }, "the moon rises"), "the moon rises");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(g.wait_until(0.5, [] { return true; }, "at once"));
}
