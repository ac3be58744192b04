// Begin contacts of trigger volumes: once per entry, ended by leaving, disabling or removal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "boxes.h"

namespace engine {
namespace {

using test::box;
using test::pair;
using test::solid;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr float kDt = 1.0f / 60;

// A unit trigger tile at the origin and a small solid brush parked well away from it.
class TileAndBrush : public ::testing::Test {
protected:
    void SetUp() override {
        tile = world.add_box(box({0, 0}, {1, 1}));
        brush = world.add_box(solid(away, {0.4f, 0.4f}));
        ASSERT_THAT(world.step(kDt), IsEmpty());
    }
    void move_brush(Vec2 to) { ASSERT_TRUE(world.set_shape(brush, solid(to, {0.4f, 0.4f}))); }

    static constexpr Vec2 away{3, 0};
    static constexpr Vec2 over{0.3f, 0.1f};
    PhysicsWorld world;
    ColliderId tile = 0, brush = 0;
};

TEST_F(TileAndBrush, EnteringIsReportedOnceWhileOverlapping) {
    move_brush(over);
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(tile, brush)));
    EXPECT_THAT(world.step(kDt), IsEmpty());
    move_brush({-0.2f, -0.1f});  // still inside
    EXPECT_THAT(world.step(kDt), IsEmpty());
}

TEST_F(TileAndBrush, LeavingAndComingBackIsReportedAgain) {
    move_brush(over);
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(tile, brush)));
    move_brush(away);
    EXPECT_THAT(world.step(kDt), IsEmpty());
    move_brush(over);
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(tile, brush)));
}

TEST_F(TileAndBrush, DisablingEitherEndsTheContactAndEnablingWhileOverlappingBeginsAnother) {
    move_brush(over);
    ASSERT_THAT(world.step(kDt), ElementsAre(pair(tile, brush)));
    for (ColliderId which : {tile, brush}) {
        SCOPED_TRACE(which == tile ? "tile" : "brush");
        BoxShape shape = which == tile ? box({0, 0}, {1, 1}) : solid(over, {0.4f, 0.4f});
        shape.enabled = false;
        world.set_shape(which, shape);
        EXPECT_THAT(world.step(kDt), IsEmpty());
        shape.enabled = true;
        world.set_shape(which, shape);
        EXPECT_THAT(world.step(kDt), ElementsAre(pair(tile, brush)));
        EXPECT_THAT(world.step(kDt), IsEmpty());
    }
}

TEST_F(TileAndBrush, MovingWhileDisabledDoesNotSweep) {
    BoxShape hidden = solid({-3, 0}, {0.4f, 0.4f});
    hidden.enabled = false;
    world.set_shape(brush, hidden);
    EXPECT_THAT(world.step(kDt), IsEmpty());
    // Comes back on the far side of the tile: the move happened while disabled, so nothing.
    world.set_shape(brush, solid({-3, 0}, {0.4f, 0.4f}));
    EXPECT_THAT(world.step(kDt), IsEmpty());
}

TEST_F(TileAndBrush, RemovedColliderIsNeverReported) {
    move_brush(over);
    ASSERT_THAT(world.step(kDt), ElementsAre(pair(tile, brush)));
    world.remove(brush);
    EXPECT_FALSE(world.set_shape(brush, solid(away, {0.4f, 0.4f})));
    EXPECT_THAT(world.step(kDt), IsEmpty());

    // A new collider where the old one was is a new entry with a new id.
    const ColliderId again = world.add_box(solid(over, {0.4f, 0.4f}));
    EXPECT_NE(again, brush);
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(tile, again)));
    world.remove(tile);
    world.set_shape(again, solid({0.1f, 0}, {0.4f, 0.4f}));
    EXPECT_THAT(world.step(kDt), IsEmpty());
    EXPECT_EQ(world.size(), 1u);
}

TEST_F(TileAndBrush, PairsWithoutATriggerAreNotReported) {
    const ColliderId wall = world.add_box(solid({0, 2}, {1, 1}));
    world.step(kDt);
    move_brush({0, 1.6f});
    EXPECT_THAT(world.step(kDt), IsEmpty());
    // Turning the wall into a trigger while the brush sits in it begins a contact.
    world.set_shape(wall, box({0, 2}, {1, 1}));
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(wall, brush)));
}

TEST(Contacts, TwoTriggersOverlappingAtCreationAreReportedAtTheFirstStep) {
    PhysicsWorld world;
    const ColliderId a = world.add_box(box({0, 0}, {1, 1}));
    const ColliderId b = world.add_box(box({0.5f, 0.5f}, {1, 1}));
    world.add_box(box({5, 5}, {1, 1}));
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(a, b)));
    EXPECT_THAT(world.step(kDt), IsEmpty());
}

// Exact shapes, not bounding boxes: each case places a small tile a hair off or on an edge.
struct ShapeCase {
    const char* name;
    BoxShape shape;
    Vec2 tile_centre;
    float tile_size;
    bool touches;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

ShapeCase thin_bar(float gap) {
    // A 2-long, 0.02-thick bar at 45 degrees, its near edge `gap` away from the tile's corner (0.5, 0.5).
    const float half_thickness = 0.01f;
    const float c = (1 + std::sqrt(2.0f) * (half_thickness + gap)) / 2;
    return {gap > 0 ? "thin rotated bar just missing" : "thin rotated bar just touching",
            box({c, c}, {2, 2 * half_thickness}, -45), {0, 0}, 1, gap < 0};
}

ShapeCase rhombus(Vec2 tile_centre, bool touches) {
    // A unit square turned 45 degrees inside a parent scaled (2, 0.5): a rhombus with corners
    // (+-1.414, 0) and (0, +-0.354). At x = 0.9 its upper edge is at y = 0.129.
    const float r = std::sqrt(0.5f);
    BoxShape s;
    s.world = {2 * r, 0.5f * r, -2 * r, 0.5f * r, 0, 0};
    s.trigger = true;
    return {touches ? "skewed rhombus touching" : "skewed rhombus missing", s, tile_centre, 0.1f, touches};
}

class ShapeContact : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeContact, FollowsTheExactOutline) {
    const ShapeCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId tile = world.add_box(solid(c.tile_centre, {c.tile_size, c.tile_size}));
    const ColliderId shape = world.add_box(c.shape);
    const auto contacts = world.step(kDt);
    if (c.touches) {
        EXPECT_THAT(contacts, ElementsAre(pair(tile, shape)));
    } else {
        EXPECT_THAT(contacts, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, ShapeContact,
                         ::testing::Values(thin_bar(0.002f), thin_bar(-0.002f), rhombus({0.9f, 0.2f}, false),
                                           rhombus({0.9f, 0.17f}, true)),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace engine
