// Colliders moved far in one frame report everything they passed over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boxes.h"

namespace engine {
namespace {

using test::box;
using test::pair;
using test::partners_of;
using test::solid;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr float kDt = 1.0f / 60;
constexpr float kTile = 0.18f, kSpacing = 0.2f, kBrush = 0.3f;

TEST(Sweep, FastSwipeAcrossARowReportsEveryTile) {
    PhysicsWorld world;
    std::vector<ColliderId> tiles;
    for (int i = 0; i < 20; ++i) tiles.push_back(world.add_box(box({-1.9f + kSpacing * i, 0}, {kTile, kTile})));
    const ColliderId brush = world.add_box(solid({-2.2f, 0}, {kBrush, kBrush}));
    ASSERT_THAT(world.step(kDt), IsEmpty());

    // Four units in one frame: the brush ends over the last two tiles only.
    world.set_shape(brush, solid({1.8f, 0}, {kBrush, kBrush}));
    EXPECT_THAT(partners_of(brush, world.step(kDt)), ElementsAreArray(tiles));

    // The last two are still overlapped; the others were left and can be entered again.
    world.set_shape(brush, solid({1.81f, 0.01f}, {kBrush, kBrush}));
    EXPECT_THAT(world.step(kDt), IsEmpty());
    // Back to tile 5, whose neighbour 4 it reaches too; 18 and 19 were never left.
    world.set_shape(brush, solid({-1.9f + kSpacing * 5, 0}, {kBrush, kBrush}));
    EXPECT_THAT(partners_of(brush, world.step(kDt)),
                ElementsAreArray(std::vector(tiles.begin() + 4, tiles.begin() + 18)));
}

// Brute force reference for an unturned brush over unturned tiles: slide it in tiny steps.
std::vector<std::size_t> tiles_passed(Vec2 from, Vec2 to, const std::vector<Vec2>& centres) {
    std::vector<std::size_t> hit;
    for (std::size_t t = 0; t < centres.size(); ++t) {
        constexpr int kSamples = 8000;
        for (int i = 0; i <= kSamples; ++i) {
            const Vec2 p = from + (to - from) * (float(i) / kSamples);
            const float reach = (kBrush + kTile) / 2;
            if (std::abs(p.x - centres[t].x) <= reach && std::abs(p.y - centres[t].y) <= reach) {
                hit.push_back(t);
                break;
            }
        }
    }
    return hit;
}

TEST(Sweep, DiagonalSwipeOverAGridMatchesASlowSlide) {
    PhysicsWorld world;
    std::vector<Vec2> centres;
    std::vector<ColliderId> tiles;
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 20; ++col) {
            centres.push_back({kSpacing * col, kSpacing * row});
            tiles.push_back(world.add_box(box(centres.back(), {kTile, kTile})));
        }
    }
    const Vec2 from{-0.37f, -0.23f}, to{3.41f, 2.63f};
    const ColliderId brush = world.add_box(solid(from, {kBrush, kBrush}));
    ASSERT_THAT(world.step(kDt), IsEmpty());
    world.set_shape(brush, solid(to, {kBrush, kBrush}));

    std::vector<ColliderId> expected;
    for (std::size_t t : tiles_passed(from, to, centres)) expected.push_back(tiles[t]);
    EXPECT_GT(expected.size(), 30u);
    EXPECT_THAT(partners_of(brush, world.step(kDt)), ElementsAreArray(expected));
}

TEST(Sweep, TurningBarCatchesWhatItSweepsBetweenItsEndPoses) {
    PhysicsWorld world;
    // At 45 degrees and 0.8 out: outside both the start and end bars and outside their hull.
    const ColliderId tile = world.add_box(box({0.566f, 0.566f}, {0.1f, 0.1f}));
    const ColliderId bar = world.add_box(solid({0, 0}, {2, 0.05f}, 0));
    ASSERT_THAT(world.step(kDt), IsEmpty());
    world.set_shape(bar, solid({0, 0}, {2, 0.05f}, 90));
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(tile, bar)));
    world.set_shape(bar, solid({0, 0}, {2, 0.05f}, 91));
    EXPECT_THAT(world.step(kDt), IsEmpty());
}

TEST(Sweep, TwoFastMoversMeetOnlyIfTheyCrossPaths) {
    PhysicsWorld world;
    const ColliderId a = world.add_box(box({-2, 0}, {0.2f, 0.2f}));
    const ColliderId b = world.add_box(solid({2, 0}, {0.2f, 0.2f}));
    const ColliderId c = world.add_box(box({0, 1}, {0.2f, 0.2f}));
    const ColliderId d = world.add_box(solid({1, 1}, {0.2f, 0.2f}));
    ASSERT_THAT(world.step(kDt), IsEmpty());

    // Head on: they pass through each other and are apart again at the end.
    world.set_shape(a, box({2.5f, 0}, {0.2f, 0.2f}));
    world.set_shape(b, solid({-2.5f, 0}, {0.2f, 0.2f}));
    // Same direction, one unit apart: their paths overlap, but they never do.
    world.set_shape(c, box({4, 1}, {0.2f, 0.2f}));
    world.set_shape(d, solid({5, 1}, {0.2f, 0.2f}));
    EXPECT_THAT(world.step(kDt), ElementsAre(pair(a, b)));
}

}  // namespace
}  // namespace engine
