// The nail brush in a scene without its bubble sound: it stays silent but still goes under
// the finger in the press frame and parks on the lift, with one log line for each.
#include <gtest/gtest.h>

#include "support/harness.h"

using testing_support::TestGame;

TEST(NailBrush, WithoutItsSoundTheBrushStillFollowsAndParks) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({"objects": [
        {"name": "Brush", "position": [1, 1, 4], "components": [{"type": "Brush_Drag"}]}
    ]})"));
    g.frames(1);
    engine::GameObject& brush = *g.find("Brush");
    g.press(-1, 0.5f);
    EXPECT_NEAR(brush.local_position().x, -1, 1e-4);
    EXPECT_NEAR(brush.local_position().y, 0.5f, 1e-4);
    g.lift();
    EXPECT_EQ(brush.world_position(), (engine::Vec3{10, 0, 0}));
    EXPECT_EQ(g.log_count("Brush_Drag on Brush: no audio source on \"bubbles\""), 2);
}
