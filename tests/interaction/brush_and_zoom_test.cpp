// The paint brush's line and parking, and the rotation manager's zoom limits.
#include <gtest/gtest.h>

#include "interaction/rotation_manager.h"
#include "platform/audio/audio_source.h"
#include "scene_text.h"
#include "support/harness.h"

using engine::Vec3;
using interaction_test::scene;
using testing_support::TestGame;

namespace {

// Compares per component within 1e-4, for positions worked out from the pointer. Where a fixed
// value is written or a position must stay untouched, the tests compare exactly with EXPECT_EQ
// instead.
void expect_near(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST(BrushDrag, FollowsOnlyAboveTheLineAndParksOnLift) {
    TestGame g;
    ASSERT_TRUE(g.load_json(scene({
        R"({ "name": "bubbles", "components": [ { "type": "AudioSource", "clip": "sfx/click_1", "loop": true } ] })",
        // The brush hangs under a moved parent: it follows in local coordinates.
        R"({ "name": "Holder", "position": [0.5, 0, 0], "children": [
             { "name": "Brush", "position": [1, 1, 4], "components": [ { "type": "Brush_Drag" } ] } ] })",
    })));
    g.frames(1);
    engine::GameObject& brush = *g.find("Brush");
    auto* sound = g.find("bubbles")->get_component<engine::AudioSource>();

    g.press(-1, -2.5f);  // below the line: stays where it was
    // The line gates only the movement. A press below it still starts the sound, which then runs
    // until the lift.
    EXPECT_EQ(brush.local_position(), (Vec3{1, 1, 4}));
    EXPECT_TRUE(sound->is_playing());
    g.move(-1, -2.0f);   // just above: under the finger, no grab offset, z 0
    expect_near(brush.local_position(), {-1, -2.0f, 0});
    g.move(2, 1);
    expect_near(brush.local_position(), {2, 1, 0});
    // The pointer's world point is written as the local position, so the parent's offset comes on
    // top: local x 2 under Holder at x 0.5 gives world x 2.5.
    expect_near(brush.world_position(), {2.5f, 1, 0});
    g.move(3, -2.2f);    // below again: stays at its last spot
    expect_near(brush.local_position(), {2, 1, 0});
    g.lift();
    // Parking, unlike following, is set in world coordinates: the brush ends at world x 10
    // although its parent is shifted by 0.5.
    EXPECT_EQ(brush.world_position(), (Vec3{10, 0, 0}));
    EXPECT_FALSE(sound->is_playing());
    g.move(0, 0);        // moving without a press does nothing
    EXPECT_EQ(brush.world_position(), (Vec3{10, 0, 0}));
}

// S1 is the selection from the start. The two stickers' colliders are one unit wide and centred
// four units apart, so a press can reach only one of them.
class Zoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.load_json(scene({
            R"({ "name": "RotationManager", "components": [ { "type": "RotationManager", "object_to_be_rotated": "S1" } ] })",
            R"({ "name": "S1", "position": [-2, 0, 0], "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] }, { "type": "Items_Drag" } ] })",
            R"({ "name": "S2", "position": [2, 0, 0], "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] }, { "type": "Items_Drag" } ] })",
        })));
        g.frames(1);
        rm = g.find("RotationManager")->get_component<RotationManager>();
    }
    // Looks the object up again on each call and dereferences the result, so it must not be called
    // once S1 is destroyed.
    engine::GameObject& s1() { return *g.find("S1"); }
    TestGame g;
    RotationManager* rm = nullptr;
};

// Only x is tested against the limits, while x and y both take the 0.1 step. From (1.9, 0.4, 3), x
// is below 2, so zooming in gives (2.0, 0.5, 1). At a limit the scale is left as it is.
TEST_F(Zoom, SingleStepsFollowXAndSetZToOne) {
    struct Case { Vec3 from; bool in; Vec3 want; };
    const Case cases[] = {
        {{1, 1, 1}, true, {1.1f, 1.1f, 1}},
        {{0.6f, 0.6f, 1}, false, {0.5f, 0.5f, 1}},
        {{0.5f, 0.5f, 1}, false, {0.5f, 0.5f, 1}},  // at the lower limit: nothing
        {{1.9f, 0.4f, 3}, true, {2.0f, 0.5f, 1}},
        {{2.0f, 0.5f, 1}, true, {2.0f, 0.5f, 1}},   // at the upper limit: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << (c.in ? " in" : " out"));
        s1().set_local_scale(c.from);
        c.in ? rm->zoom_in() : rm->zoom_out();
        EXPECT_EQ(s1().local_scale(), c.want);
    }
}

TEST_F(Zoom, LimitsAreReachedAfterSinglePrecisionRounding) {
    s1().set_local_scale({1, 1, 1});
    // Each step adds a rounded 0.1, and the error builds up. Nine steps stay below 2, so a tenth
    // is still allowed and lands slightly above it. The limit therefore has to hold for values
    // past 2, not just for 2 itself.
    for (int i = 0; i < 9; ++i) g.find("RotationManager")->send_action("zoom_in");
    EXPECT_LT(s1().local_scale().x, 2.0f);
    g.find("RotationManager")->send_action("zoom_in");
    const float top = s1().local_scale().x;
    EXPECT_GT(top, 2.0f);  // about 2.0000002
    EXPECT_LT(top, 2.000001f);
    rm->zoom_in();
    EXPECT_EQ(s1().local_scale().x, top);

    s1().set_local_scale({1, 1, 1});
    // The same happens downwards: five steps from 1 end just under 0.5, and a sixth must change
    // nothing.
    for (int i = 0; i < 5; ++i) rm->zoom_out();
    const float bottom = s1().local_scale().x;
    EXPECT_LT(bottom, 0.5f);  // about 0.4999999
    EXPECT_GT(bottom, 0.49999f);
    rm->zoom_out();
    EXPECT_EQ(s1().local_scale().x, bottom);
}

TEST_F(Zoom, TouchingAnotherStickerMovesTheZoomToItAndItStaysWhereDropped) {
    // The grasp is 0.2 right of and 0.1 above S2's centre at (2, 0). That offset is kept, so
    // dropping at (1, -1) leaves the centre at (0.8, -1.1).
    g.press(2.2f, 0.1f);
    g.move(1, -1);
    g.lift();
    EXPECT_EQ(rm->object_to_be_rotated.get(), g.find("S2"));
    expect_near(g.find("S2")->world_position(), {0.8f, -1.1f, 0});
    rm->zoom_in();
    EXPECT_EQ(g.find("S2")->local_scale(), (Vec3{1.1f, 1.1f, 1}));
    EXPECT_EQ(s1().local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(Zoom, WithoutASelectionNothingHappens) {
    g.world().destroy(s1());
    // The selection still refers to the destroyed object here, so the zoom has to notice the
    // pending destruction itself. After the next frame the call ends with a log entry.
    rm->zoom_in();  // destroyed this frame: already not zoomable
    g.frames(1);
    rm->zoom_out();
    EXPECT_TRUE(g.world().log().contains("RotationManager on RotationManager: no selected object to zoom"));
}

}  // namespace
