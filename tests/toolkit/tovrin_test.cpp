// The toolkit's tween recipes, cues and toggles, on a small scene stepped headless.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/vexa_button.h"
#include "platform/core/bridges.h"
#include "platform/core/world.h"
#include "platform/render/particles_component.h"
#include "support/harness.h"
#include "toolkit/tovrin.h"

using testing_support::TestGame;
using tovrin_namespace::tovrin;

namespace {

// The tests depend on these names and numbers: A and B have different depths, so a lost z shows
// up, B carries no components at all, and the effect and sound objects are found by the toolkit
// under exactly these names.
const char* kScene = R"json({
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
    { "name": "A", "position": [0, 0, 0.5],
      "components": [ { "type": "SpriteRenderer", "sprite": "common/cell", "sorting_order": 7 },
                      { "type": "BoxCollider" }, { "type": "VexaButton" } ] },
    { "name": "B", "position": [3, 2, 1.5] },
    { "name": "Hit_03", "components": [ { "type": "ParticleEffect", "burst": 5, "duration": 0.3 } ] },
    { "name": "particle_1", "components": [ { "type": "AudioSource", "clip": "sfx/sparkle" } ] },
    { "name": "particles_set_1", "components": [ { "type": "ParticleEffect", "rate": 10, "duration": 1 } ] },
    { "name": "last_2 (1)", "components": [ { "type": "ParticleEffect", "burst": 5, "duration": 0.3 } ] },
    { "name": "click_1" }
  ]
})json";

// Loads the scene anew for each test and steps one frame before looking up A and B. A failed load
// ends SetUp with a fatal failure, so the test body does not run with the null pointers. The
// pointers are only borrowed from the world in `g`.
struct Fixture : ::testing::Test {
    TestGame g;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    void SetUp() override {
        ASSERT_TRUE(g.load_json(kScene));
        g.frames(1);
        a = g.find("A");
        b = g.find("B");
    }
    engine::World& w() { return g.world(); }
};

// Angle difference folded into -180..180.
float angle_diff(float x, float y) {
    // fmod leaves a value strictly between -360 and 360, so a single turn added or taken away is
    // enough: 359 against 1 gives 358, then -2.
    float d = std::fmod(x - y, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

// The two moves last 1 s and 0.5 s; the wait of 1.05 s ends past both, so the end values can be
// held to a tight tolerance. The depths 0.5 and 1.5 come from the scene and must survive.
TEST_F(Fixture, MoveAxisFormsChangeOnlyTheirAxes) {
    tovrin::move_x(a, 2, 1);
    tovrin::move(b, -1, -2, 0.5f);
    g.seconds(1.05);
    EXPECT_NEAR(a->world_position().x, 2, 1e-4);
    EXPECT_NEAR(a->world_position().y, 0, 1e-4);
    EXPECT_NEAR(a->world_position().z, 0.5, 1e-4);
    EXPECT_NEAR(b->world_position().x, -1, 1e-4);
    EXPECT_NEAR(b->world_position().y, -2, 1e-4);
    EXPECT_NEAR(b->world_position().z, 1.5, 1e-4);
}

// Despite their names, these two calls rotate about the x or y axis, to 60 and 30 degrees here,
// and the scale has to stay at exactly 1.
TEST_F(Fixture, ScaleXAndYTurnTheObjectAndLeaveItsScale) {
    tovrin::scale_x(a, 60, 0.5f);
    tovrin::scale_y(b, 30, 0.5f);
    g.seconds(0.6);
    EXPECT_NEAR(a->world_euler().x, 60, 0.01);
    EXPECT_NEAR(b->world_euler().y, 30, 0.01);
    EXPECT_EQ(a->local_scale(), (engine::Vec3{1, 1, 1}));
}

// Going to 10 degrees in 0.5 s makes 20 degrees a second, hence 5 at 0.25 s. The tween must still
// be running after its first cycle.
TEST_F(Fixture, ShakeZTurnsToTheAngleThenJumpsBackAndRepeats) {
    tovrin::shake_z(a, 10, 0.5f);
    g.seconds(0.25);
    EXPECT_NEAR(a->world_euler().z, 5, 0.3);
    g.seconds(0.35);  // 0.6 s: a fifth into the second cycle (a swing back would be at 8)
    EXPECT_NEAR(a->world_euler().z, 2, 0.3);
    EXPECT_TRUE(w().tweens().runner.running(a->id(), engine::TweenKind::RotateTo));
}

TEST_F(Fixture, RotateByOneTurnsAtSevenHundredDegreesASecondForever) {
    tovrin::rotate_by(a, 1);
    g.seconds(0.25);
    // 700 degrees a second for 0.25 s is 175. Comparing through angle_diff makes it irrelevant in
    // which turn the engine reports the angle.
    EXPECT_NEAR(angle_diff(a->world_euler().z, 175), 0, 2);
    g.seconds(0.35);  // 0.6 s: one turn took 360/700 = 0.514 s, then on the same way
    EXPECT_NEAR(angle_diff(a->world_euler().z, 700 * 0.6f - 360), 0, 2);
    g.seconds(2);
    EXPECT_TRUE(w().tweens().runner.running(a->id(), engine::TweenKind::RotateBy));
}

// The first number is the whole turn in degrees and its sign the direction, the second the speed:
// 3600 at 100 a second makes a pass of 36 s, and 0.5 s gives 50 degrees.
TEST_F(Fixture, SpinTurnsSteadilyAtItsSpeedInEitherDirection) {
    tovrin::spin(a, -3600, 100);
    tovrin::spin(b, 3600, 100);
    g.seconds(0.5);
    EXPECT_NEAR(angle_diff(a->world_euler().z, -50), 0, 2);
    EXPECT_NEAR(angle_diff(b->world_euler().z, 50), 0, 2);
    g.seconds(36);  // past one whole pass of 36 s: still turning, at the same rate
    // After 36.5 s the total is -3650 degrees, which folds to -50: ten full turns and the same
    // half second as before.
    EXPECT_NEAR(angle_diff(a->world_euler().z, -100 * 36.5f), 0, 3);
    EXPECT_TRUE(w().tweens().runner.running(a->id(), engine::TweenKind::RotateBy));
}

// One pulse shrinks from 1 to 0.8 in 0.5 s and grows back in the next 0.5 s, so 0.6 s gives 0.8 +
// 0.2 / 5 = 0.84 and 1.0 s gives full size again.
TEST_F(Fixture, PopUpTwiceLeavesOnePulseAndPopStopSettlesAtFullSize) {
    tovrin::pop_up(a);
    g.seconds(0.25);
    tovrin::pop_up(a);  // identical: dropped, the first pulse keeps its timing
    g.seconds(0.25);
    EXPECT_NEAR(a->local_scale().x, 0.8, 0.01);
    g.seconds(0.1);  // 0.6 s: on the way back (a restart from 1 would be at 0.96)
    EXPECT_NEAR(a->local_scale().x, 0.84, 0.01);
    g.seconds(0.4);
    EXPECT_NEAR(a->local_scale().x, 1.0, 0.01);
    g.seconds(0.25);
    // Stopped 1.25 s in, partway through the second pulse, so the size has to be brought back to 1
    // within 0.15 s. The check a second later shows that no pulse is left to shrink it again.
    tovrin::pop_Stop(a);
    g.seconds(0.15);
    EXPECT_NEAR(a->local_scale().x, 1.0, 1e-4);
    EXPECT_NEAR(a->local_scale().y, 1.0, 1e-4);
    g.seconds(1);
    EXPECT_NEAR(a->local_scale().x, 1.0, 1e-4);
}

// Each leg takes 0.4 s: out at 0.4 s, home at 0.8 s. A swings in x between 0 and 1, B in y between
// 2 and 3.
TEST_F(Fixture, BounceSwingsOneAxisBetweenItsPlaceAndTheValueUntilStopped) {
    tovrin::bounce_x(a, 1, 0.4f);
    tovrin::bounce_y(b, 3, 0.4f);
    g.seconds(0.4);
    EXPECT_NEAR(a->world_position().x, 1, 0.05);
    EXPECT_NEAR(b->world_position().y, 3, 0.05);
    EXPECT_NEAR(b->world_position().x, 3, 1e-4);  // the other axis stays
    g.seconds(0.4);  // back where they started
    EXPECT_NEAR(a->world_position().x, 0, 0.05);
    EXPECT_NEAR(b->world_position().y, 2, 0.05);
    g.seconds(0.2);
    // At 1.0 s A is on its second way out. Stopping leaves it where it is, so its x is compared
    // exactly, and B's own tween must go on.
    tovrin::stop_tweens(a);
    const float x = a->world_position().x;
    g.seconds(0.5);
    EXPECT_EQ(a->world_position().x, x);
    EXPECT_FALSE(w().tweens().runner.running(a->id(), engine::TweenKind::MoveTo));
    EXPECT_TRUE(w().tweens().runner.running(b->id(), engine::TweenKind::MoveTo));
}

// With time at 0.5 the curve gives 0.5 * 0.5 = 0.25, so x goes from 1 to 1.25 on its way to 2. z
// has no target and keeps its scale.
TEST_F(Fixture, ScaleEaseUsesTheNamedCurve) {
    tovrin::scale_ease(a, 2, 3, 0.5f, "easeInQuad");
    g.seconds(0.25);  // halfway in time, a quarter of the way on an ease-in square
    EXPECT_NEAR(a->local_scale().x, 1.25, 0.05);
    g.seconds(0.3);
    EXPECT_NEAR(a->local_scale().x, 2, 1e-4);
    EXPECT_NEAR(a->local_scale().y, 3, 1e-4);
    EXPECT_NEAR(a->local_scale().z, 1, 1e-4);
}

TEST_F(Fixture, MoveToGoesWhereTheOtherWasAtTheCall) {
    tovrin::move_to(a, b, 1);
    // B moves away after the call, yet A must still arrive at B's old place (3, 2, 1.5), depth
    // included.
    b->set_world_position({-3, -3, 0});
    g.seconds(1.05);
    EXPECT_NEAR(a->world_position().x, 3, 1e-4);
    EXPECT_NEAR(a->world_position().y, 2, 1e-4);
    EXPECT_NEAR(a->world_position().z, 1.5, 1e-4);
}

TEST_F(Fixture, NameFormsActOnTheNamedObjectAndDoNothingWithoutAMatch) {
    tovrin::move(w(), "B", 0, 0, 0.2f);
    tovrin::move(w(), "nobody", 1, 1, 0.2f);
    tovrin::rotate_by(w(), "nobody", 1);
    tovrin::pop_up(w(), "nobody");
    tovrin::move_to(w(), "A", "nobody", 0.2f);
    tovrin::layer(w(), "nobody", 3);
    tovrin::hit(w(), "nobody");
    // Only the move of B found its object, so it is the single tween; move_to with a real A but no
    // target must not start one either.
    EXPECT_EQ(w().tweens().runner.size(), 1u);
    g.seconds(0.3);
    EXPECT_NEAR(b->world_position().x, 0, 1e-4);
    EXPECT_EQ(a->world_position(), (engine::Vec3{0, 0, 0.5f}));
    EXPECT_FALSE(g.find("Hit_03")->get_component<engine::ParticleEffect>()->is_playing());
}

TEST_F(Fixture, CallOutDropsToOneWaitsAndLeavesUpwards) {
    a->get_component<engine::SpriteRenderer>()->start_routine(tovrin::call_out_fun(a));
    g.seconds(1.05);
    EXPECT_NEAR(a->world_position().y, 1, 0.02);
    g.seconds(0.85);  // 1.9 s: still waiting
    EXPECT_NEAR(a->world_position().y, 1, 0.02);
    g.seconds(1.2);
    EXPECT_NEAR(a->world_position().y, 4, 0.02);
}

TEST_F(Fixture, HitMovesTheSharedBurstToTheTargetAndPlaysIt) {
    auto* burst = g.find("Hit_03");
    b->set_world_position({1, 2, 0});
    // No frame is stepped between the calls and the checks: the burst must be moved and started
    // within the call itself. The second hit then takes the same object on to A, depth included.
    tovrin::hit(b);
    EXPECT_EQ(burst->world_position(), (engine::Vec3{1, 2, 0}));
    EXPECT_TRUE(burst->get_component<engine::ParticleEffect>()->is_playing());
    tovrin::hit(w(), "A");
    EXPECT_EQ(burst->world_position(), (engine::Vec3{0, 0, 0.5f}));
}

TEST_F(Fixture, ParticlesOnePlaysTheSetThenTheClosingBurstTwoSecondsLater) {
    auto* closing = g.find("last_2 (1)")->get_component<engine::ParticleEffect>();
    a->get_component<engine::SpriteRenderer>()->start_routine(tovrin::particles_1(w()));
    // Checked before any frame passes, so the routine has to run up to its first wait as soon as
    // it is started. The closing burst may then begin only between 1.9 s and 2.1 s.
    EXPECT_TRUE(g.find("particles_set_1")->get_component<engine::ParticleEffect>()->is_playing());
    g.seconds(1.9);
    EXPECT_FALSE(closing->is_playing());
    g.seconds(0.2);
    EXPECT_TRUE(closing->is_playing());
}

TEST_F(Fixture, CuesWithoutTheirObjectOrComponentDoNothing) {
    // "click_1" has no audio source; the others are missing altogether.
    tovrin::click_1(w());
    tovrin::click_2(w());
    tovrin::good_job(w());
    tovrin::particles_3(w());
    tovrin::sprite_off(b);
    tovrin::col_off(b);
    tovrin::but_off(b);
    tovrin::layer(b, 4);
    // A null object is accepted like a name without a match, and the empty tween runner below
    // shows that the move started nothing.
    tovrin::hit(nullptr);
    tovrin::move(nullptr, 1, 1, 1);
    EXPECT_EQ(w().tweens().runner.size(), 0u);
    // The one effect in the scene that particles_3 could reach was played by it.
    EXPECT_TRUE(g.find("last_2 (1)")->get_component<engine::ParticleEffect>()->is_playing());
}

// Switches off and on through a mix of the pointer and name forms, so both have to reach the same
// component. The order 7 comes from the scene and must outlast the sprite's off and on; only layer
// changes it.
TEST_F(Fixture, TogglesSwitchTheirComponentAndKeepTheSortingOrder) {
    tovrin::sprite_off(a);
    EXPECT_FALSE(a->get_component<engine::SpriteRenderer>()->enabled());
    tovrin::sprite_on(w(), "A");
    EXPECT_TRUE(a->get_component<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(a->get_component<engine::SpriteRenderer>()->sorting_order, 7);
    tovrin::layer(w(), "A", -3);
    EXPECT_EQ(a->get_component<engine::SpriteRenderer>()->sorting_order, -3);
    tovrin::col_off(a);
    tovrin::but_off(w(), "A");
    EXPECT_FALSE(a->get_component<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(a->get_component<VexaButton>()->enabled());
    tovrin::col_on(w(), "A");
    tovrin::but_on(a);
    EXPECT_TRUE(a->get_component<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(a->get_component<VexaButton>()->enabled());
}
