// A paused game (its window in the background) draws and presents nothing, and game time
// stands; it draws again the frame it comes back.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/harness.h"

TEST(Idle, APausedGamePresentsNoFrameAndItsTimeStands) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("TitleScene"));
    g.frames(3);
    const long presented = g.backend().frames_presented();
    EXPECT_EQ(presented, 3);
    const double time = g.world().time().time;

    g.backend().set_paused(true);
    g.frames(30);
    EXPECT_EQ(g.backend().frames_presented(), presented);
    EXPECT_DOUBLE_EQ(g.world().time().time, time);

    g.backend().set_paused(false);
    g.frames(1);
    EXPECT_EQ(g.backend().frames_presented(), presented + 1);
    EXPECT_GT(g.world().time().time, time);
}
