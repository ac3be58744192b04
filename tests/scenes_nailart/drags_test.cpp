// The brush and the sticker drag in scenes that lack what they look up by name: the step that
// needs the missing object does nothing, with its log line, and the drag itself goes on.
#include <gtest/gtest.h>

#include "support/harness.h"

using testing_support::TestGame;

// Without its bubble sound the brush is silent, but still goes under the finger in the press
// frame and parks on the lift, with one log line for each.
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

// A sticker in a scene without the rotation manager: it is not selected for zooming, but it
// still keeps the point where it was grasped and stays where it is dropped.
TEST(NailItem, WithoutTheRotationManagerAStickerStillDragsFromWhereItWasGrasped) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({"objects": [
        {"name": "Sticker", "position": [1, 1, 0],
         "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "Items_Drag"}]}
    ]})"));
    g.frames(1);
    engine::GameObject& item = *g.find("Sticker");
    g.press(1.3f, 1.2f);
    g.move(2.3f, 0.2f);
    g.lift();
    EXPECT_NEAR(item.world_position().x, 2, 1e-4);
    EXPECT_NEAR(item.world_position().y, 0, 1e-4);
    EXPECT_EQ(g.log_count("Items_Drag on Sticker: no RotationManager on \"RotationManager\""), 1);
}
