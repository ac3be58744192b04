// Pointer ray tests and falling bodies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "boxes.h"

namespace engine {
namespace {

using test::box;
using test::solid;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

constexpr float kDt = 1.0f / 60;
// Rays start at this z and run towards +z, so a distance is the z of the collider's near face
// minus this value.
constexpr float kCameraZ = -10;

// The box fills z - depth / 2 to z + depth / 2: z 2 and depth 2 put the near face at 1, which is
// 11 from a camera at -10.
BoxShape layered(Vec2 centre, Vec2 size, float z, float depth, bool trigger = false) {
    BoxShape s = box(centre, size, 0, trigger);
    s.z = z;
    s.depth = depth;
    return s;
}

MATCHER_P2(Hit, id, distance, "") { return arg.id == id && std::abs(arg.distance - distance) < 1e-5f; }

// Three stacked cards under the pointer at different depths, one off to the side.
class Rays : public ::testing::Test {
protected:
    PhysicsWorld world;
    // These are added in an order other than that of distance, so hits listed in insertion order
    // would fail the tests. world has to stay declared above them, as members are initialised in
    // declaration order.
    ColliderId middle = world.add_box(layered({0, 0}, {2, 2}, 0, 1));           // front face 9.5 away
    ColliderId back = world.add_box(layered({0.5f, 0}, {2, 2}, 2, 2, true));    // 11
    ColliderId front = world.add_box(layered({0, 0.5f}, {1, 2}, -1, 0.5f));     // 8.75
    ColliderId aside = world.add_box(layered({5, 0}, {1, 1}, -5, 1));
};

TEST_F(Rays, HitsComeNearestFirstWithFrontFaceDistances) {
    // The pointer is inside all three cards, and back is listed although it is a trigger.
    EXPECT_THAT(world.raycast({0.1f, 0.2f}, kCameraZ, 100), ElementsAre(Hit(front, 8.75f), Hit(middle, 9.5f), Hit(back, 11)));
    EXPECT_THAT(world.raycast({1.2f, 0}, kCameraZ, 100), ElementsAre(Hit(back, 11)));
    EXPECT_THAT(world.raycast({0.1f, 0.2f}, kCameraZ, 10), ElementsAre(Hit(front, 8.75f), Hit(middle, 9.5f)));
    EXPECT_THAT(world.raycast({3, 3}, kCameraZ, 100), IsEmpty());
}

TEST_F(Rays, DisabledCollidersAndThoseBehindTheCameraAreIgnored) {
    BoxShape off = layered({0, 0.5f}, {1, 2}, -1, 0.5f);
    off.enabled = false;
    // set_shape takes a complete shape, so off repeats front's position and size and differs only
    // in enabled.
    world.set_shape(front, off);
    EXPECT_THAT(world.raycast({0.1f, 0.2f}, kCameraZ, 100), ElementsAre(Hit(middle, 9.5f), Hit(back, 11)));
    EXPECT_EQ(world.raycast_one(front, {0.1f, 0.2f}, kCameraZ), std::nullopt);
    // From z = 1 only the back card lies ahead.
    EXPECT_THAT(world.raycast({0.1f, 0.2f}, 1, 100), ElementsAre(Hit(back, 0)));
}

TEST_F(Rays, RaycastOneTestsOnlyThatCollider) {
    EXPECT_THAT(world.raycast_one(middle, {0.9f, -0.9f}, kCameraZ), ::testing::Optional(FloatEq(9.5f)));
    // Just outside middle, whose edge is at x = 1, yet inside back: a hit on another collider must
    // not count.
    EXPECT_EQ(world.raycast_one(middle, {1.1f, 0}, kCameraZ), std::nullopt);
    EXPECT_THAT(world.raycast_one(aside, {5, 0}, kCameraZ), ::testing::Optional(FloatEq(4.5f)));
    // An id that was never added gives an empty result.
    EXPECT_EQ(world.raycast_one(ColliderId{999}, {0, 0}, kCameraZ), std::nullopt);
}

TEST_F(Rays, FollowMovedAndTurnedColliders) {
    // The quarter turn swaps the sides, leaving x 4.9 to 5.1 and y -1 to 1; unturned, the bar
    // would miss (5, 0.9) and catch (5.5, 0). No step runs in this test, so queries must see a new
    // shape at once.
    world.set_shape(aside, {.world = test::rect_map({5, 0}, {2, 0.2f}, 90), .z = -5, .depth = 1});
    EXPECT_THAT(world.raycast({5, 0.9f}, kCameraZ, 100), ElementsAre(Hit(aside, 4.5f)));
    EXPECT_THAT(world.raycast({5.5f, 0}, kCameraZ, 100), IsEmpty());
    world.set_shape(aside, {.world = test::rect_map({7, 0}, {1, 1}), .z = -5, .depth = 1});
    EXPECT_THAT(world.raycast({5, 0}, kCameraZ, 100), IsEmpty());
    EXPECT_THAT(world.raycast({7.4f, 0.4f}, kCameraZ, 100), ElementsAre(Hit(aside, 4.5f)));
}

TEST(RaysOnSkewedBoxes, MissTheCornersOfTheBoundingBox) {
    PhysicsWorld world;
    // Rhombus with corners (+-1.414, 0) and (0, +-0.354).
    const float r = std::sqrt(0.5f);
    // The first four numbers are the images of the x and y axes, (1.414, 0.354) and (-1.414,
    // 0.354). A point is inside where |x| / 1.414 + |y| / 0.354 <= 1: (0.9, 0.1) gives 0.92 and
    // (0.9, 0.2) gives 1.20, though both lie in the bounding box.
    const ColliderId id = world.add_box({.world = {2 * r, 0.5f * r, -2 * r, 0.5f * r, 0, 0}});
    EXPECT_TRUE(world.raycast_one(id, {0.9f, 0.1f}, -1));
    EXPECT_FALSE(world.raycast_one(id, {0.9f, 0.2f}, -1));
    EXPECT_FALSE(world.raycast_one(id, {-1.3f, -0.3f}, -1));
}

TEST(Gravity, BodyFallsAndOthersStayPut) {
    PhysicsWorld world;
    const ColliderId falling = world.add_box(solid({1, 20}, {0.5f, 0.5f}));
    const ColliderId still = world.add_box(solid({3, 20}, {0.5f, 0.5f}));
    ASSERT_TRUE(world.add_gravity_body(falling));
    for (int i = 0; i < 60; ++i) world.step(kDt);

    const BodyPose fell = *world.body_pose(falling);
    const float t = 1.0f;
    const float expected_drop = 0.5f * 9.81f * t * t;
    // Semi-implicit Euler overshoots by g*t*dt/2, about 1.7% at 60 Hz.
    EXPECT_NEAR(20 - fell.position.y, expected_drop, 0.02f * expected_drop);
    EXPECT_FLOAT_EQ(fell.position.x, 1);
    EXPECT_FLOAT_EQ(fell.angle_deg, 0);
    const BodyPose stayed = *world.body_pose(still);
    EXPECT_FLOAT_EQ(stayed.position.y, 20);
    // The ray tests see the body where it fell.
    EXPECT_TRUE(world.raycast_one(falling, fell.position, -1));
    EXPECT_FALSE(world.raycast_one(falling, {1, 20}, -1));
}

TEST(Gravity, BodyLandsOnSolidsFallsThroughTriggersAndReportsEnteringThem) {
    PhysicsWorld world;
    const ColliderId body = world.add_box(solid({0, 3}, {0.5f, 0.5f}));
    const ColliderId zone = world.add_box(box({0, 1.5f}, {4, 0.5f}));
    world.add_box(solid({0, 0}, {4, 0.5f}));  // floor, top at 0.25
    world.add_gravity_body(body);
    std::vector<ContactPair> all;
    for (int i = 0; i < 180; ++i)
        for (const ContactPair& c : world.step(kDt)) all.push_back(c);
    // One entry only, though the body overlaps the zone for several steps in a row; landing on the
    // floor adds none.
    EXPECT_THAT(all, ElementsAre(test::pair(body, zone)));
    const BodyPose rest = *world.body_pose(body);
    // Floor top 0.25 plus half the body's height, 0.25.
    EXPECT_NEAR(rest.position.y, 0.5f, 0.02f);
}

TEST(Gravity, BodyAsleepOnAShelfFallsWhenTheShelfIsMovedAway) {
    PhysicsWorld world;
    const ColliderId body = world.add_box(solid({0, 0.5f}, {0.5f, 0.5f}));
    const ColliderId shelf = world.add_box(solid({0, 0}, {2, 0.5f}));
    world.add_gravity_body(body);
    for (int i = 0; i < 120; ++i) world.step(kDt);  // long enough for Box2D to let it sleep
    const float resting = world.body_pose(body)->position.y;
    world.set_shape(shelf, solid({10, 0}, {2, 0.5f}));
    // Half a second of free fall is about 1.25 units, well beyond the 0.5 asked for. A sleeping
    // body is not simulated, so it would hang in the air if moving the shelf did not wake it.
    for (int i = 0; i < 30; ++i) world.step(kDt);
    EXPECT_LT(world.body_pose(body)->position.y, resting - 0.5f);
}

TEST(Gravity, SetShapeTeleportsTheBody) {
    PhysicsWorld world;
    const ColliderId body = world.add_box(solid({0, 0}, {0.5f, 0.5f}));
    world.add_gravity_body(body);
    // Lets the body sink first, so the new shape has a changed pose to override.
    for (int i = 0; i < 10; ++i) world.step(kDt);
    world.set_shape(body, solid({4, 10}, {0.5f, 0.5f}, 30));
    const BodyPose moved = *world.body_pose(body);
    EXPECT_FLOAT_EQ(moved.position.x, 4);
    EXPECT_FLOAT_EQ(moved.position.y, 10);
    EXPECT_NEAR(moved.angle_deg, 30, 1e-4f);
    world.step(kDt);
    EXPECT_LT(world.body_pose(body)->position.y, 10);
}

}  // namespace
}  // namespace engine
