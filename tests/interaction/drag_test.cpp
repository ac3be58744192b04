// Tool drags of the hand spa: grasp point, return to the pick-up spot, the shower and soap
// effects, and a drag removed while the finger is down.
#include <gtest/gtest.h>

#include "interaction/drag.h"
#include "interaction/game_manager.h"
#include "platform/render/particles_component.h"
#include "scene_text.h"
#include "support/harness.h"

using engine::Vec3;
using interaction_test::scene;
using testing_support::TestGame;

namespace {

constexpr float kTol = 1e-4f;

void expect_near(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
}

// The showers's Drag names only its sound. The water is found through the object name
// "shower_particl", so renaming that object would break the shower tests. The towel lies at z 2 so
// that a lost depth would show.
const std::string kTools = scene({
    R"({ "name": "towel", "position": [1, 1, 2], "components": [ { "type": "BoxCollider", "size": [2, 2, 0.2] }, { "type": "Drag" } ] })",
    R"({ "name": "shower-copy", "position": [-3, 1, 0], "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
         { "type": "Drag", "ShowerSound": "ShowerAudio" } ] })",
    R"({ "name": "shower_particl", "components": [ { "type": "ParticleEffect", "rate": 10, "looping": true } ] })",
    R"({ "name": "ShowerAudio", "components": [ { "type": "AudioSource", "clip": "sfx/click_1", "loop": true } ] })",
    R"({ "name": "soap-copy", "position": [-3, -2, 0], "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2] },
         { "type": "Drag", "soapBubbleSound": "SoapAudio" } ] })",
    R"({ "name": "SoapAudio", "components": [ { "type": "AudioSource", "clip": "sfx/click_2", "loop": true } ] })",
});

class ToolDrag : public ::testing::Test {
protected:
    // If loading fails, the assertion leaves SetUp and GoogleTest skips the test body, so the
    // lookups below never run on an empty world.
    void SetUp() override { ASSERT_TRUE(g.load_json(kTools)); g.frames(1); }
    engine::GameObject& obj(const char* name) { return *g.find(name); }
    bool playing(const char* audio) { return obj(audio).get_component<engine::AudioSource>()->is_playing(); }
    bool water() { return obj("shower_particl").get_component<engine::ParticleEffect>()->is_playing(); }
    TestGame g;
};

// The press at (1.5, 0.5) on a towel centred at (1, 1) fixes an offset of (-0.5, 0.5). Moving to
// (3, -1) then gives (2.5, -0.5), and moving to (-2, 2) gives (-2.5, 2.5). The z of 2 takes no
// part in this.
TEST_F(ToolDrag, GraspedOffCentreKeepsTheGraspPointAndItsDepth) {
    int downs = 0, moves = 0, ups = 0;
    Drag* d = obj("towel").get_component<Drag>();
    d->ActionDownEvent.subscribe([&] { ++downs; });
    d->ActionMoveEvent.subscribe([&] { ++moves; });
    d->ActionUpEvent.subscribe([&] { ++ups; });

    g.press(1.5f, 0.5f);  // half a unit right of and below the centre
    expect_near(obj("towel").world_position(), {1, 1, 2});  // no snap at the press
    g.move(3, -1);
    expect_near(obj("towel").world_position(), {2.5f, -0.5f, 2});
    g.move(-2, 2);
    expect_near(obj("towel").world_position(), {-2.5f, 2.5f, 2});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(ups, 0);
    g.lift();
    EXPECT_EQ(ups, 1);
}

TEST_F(ToolDrag, AReleasedToolReturnsToWhereItWasPickedUp) {
    g.press(1.2f, 1.3f);
    // The pick-up spot is the tool's own position at the press, not the pointer's (1.2, 1.3), and
    // it is kept in the shared GameManager.
    expect_near(GameManager::Instance().is_old_position, {1, 1, 2});
    g.move(-1, -2);
    g.move(0, 0);  // over the hand
    g.lift();
    // Exact comparison: the stored position is put back as it was, not worked out again from the
    // pointer and the grasp offset, which could round differently.
    EXPECT_EQ(obj("towel").world_position(), (Vec3{1, 1, 2}));
    EXPECT_TRUE(g.world().cursor_visible());
    // A second pick-up from the same spot returns there too.
    g.press(0.8f, 0.8f);
    g.move(4, 2);
    g.lift();
    EXPECT_EQ(obj("towel").world_position(), (Vec3{1, 1, 2}));
}

TEST_F(ToolDrag, ShowerTiltsAndWatersWhileHeldAndStopsOnRelease) {
    g.press(-3, 1);
    EXPECT_TRUE(water());
    EXPECT_TRUE(playing("ShowerAudio"));
    // The tilt is animated, so it needs time to reach 20 degrees, whereas water and sound are
    // already on right after the press.
    g.seconds(0.6);
    EXPECT_NEAR(obj("shower-copy").local_euler().z, 20, 1e-3);
    g.lift();
    EXPECT_FALSE(water());
    EXPECT_FALSE(playing("ShowerAudio"));
    EXPECT_EQ(obj("shower-copy").world_position(), (Vec3{-3, 1, 0}));
    // On release the effects stop and the position returns at once, but the tilt back to 0 takes
    // time again.
    g.seconds(0.6);
    EXPECT_NEAR(obj("shower-copy").local_euler().z, 0, 1e-3);
}

TEST_F(ToolDrag, SoapBubblesPlayOnlyWhileHeld) {
    g.press(-3, -2);
    EXPECT_TRUE(playing("SoapAudio"));
    // Both tools use the same component. This shows that holding the soap does not start the
    // shower's effects.
    EXPECT_FALSE(playing("ShowerAudio"));
    g.move(0, 0);
    g.lift();
    EXPECT_FALSE(playing("SoapAudio"));
    EXPECT_EQ(obj("soap-copy").world_position(), (Vec3{-3, -2, 0}));
}

TEST_F(ToolDrag, AToolWhoseDragIsRemovedWhileHeldIsNotReturned) {
    g.press(-2.8f, 1.1f);
    g.move(0, 0);
    // Lets the tilt finish before the component goes, so the angle checked at the end is the full
    // 20 degrees.
    g.seconds(0.6);
    auto& shower = obj("shower-copy");
    shower.remove_component(*shower.get_component<Drag>());
    g.move(1, 1);  // no longer follows
    g.lift();
    // Grasped at (-2.8, 1.1), the shower keeps an offset of (-0.2, -0.1) and was last moved to (0,
    // 0). The later move to (1, 1) and the lift leave it there, because both the following and the
    // return are done by Drag.
    expect_near(shower.world_position(), {-0.2f, -0.1f, 0});
    EXPECT_NEAR(shower.local_euler().z, 20, 1e-3);  // the tilt stays
    // Stopping the water and sound is also part of Drag's release, so both keep running once the
    // component is removed.
    EXPECT_TRUE(water());
    EXPECT_TRUE(playing("ShowerAudio"));
}

TEST_F(ToolDrag, AMissingParticleEffectEndsThePressAtThatStep) {
    g.world().destroy(obj("shower_particl"));
    // Lets the destruction take effect before the press looks for the object by name.
    g.frames(1);
    g.press(-3, 1);
    EXPECT_FALSE(playing("ShowerAudio"));  // the step after the missing effect never ran
    EXPECT_TRUE(g.world().log().contains("Drag on shower-copy: no particle effect on \"shower_particl\""));
}

}  // namespace
