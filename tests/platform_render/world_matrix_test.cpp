// World matrices are kept between frames; every change that moves an object on screen must
// reach the kept matrices of it and everything below it.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/harness.h"

using namespace engine;

namespace {
void expect_at(const GameObject& o, float x, float y) {
    const Vec3 p = o.world_position();
    EXPECT_NEAR(p.x, x, 1e-5f) << o.path();
    EXPECT_NEAR(p.y, y, 1e-5f) << o.path();
}
}  // namespace

TEST(WorldMatrix, AKeptMatrixFollowsEveryChangeAboveIt) {
    testing_support::TestGame g;
    World& w = g.world();
    GameObject& top = w.create_object("Top");
    GameObject& mid = w.create_object("Mid", &top);
    GameObject& leaf = w.create_object("Leaf", &mid);
    mid.set_local_position({1, 0, 0});
    leaf.set_local_position({1, 0, 0});
    expect_at(leaf, 2, 0);  // read once, so the chain is kept

    top.set_local_position({5, 0, 0});
    expect_at(leaf, 7, 0);
    top.set_local_scale({2, 2, 1});
    expect_at(leaf, 9, 0);
    mid.set_local_euler({0, 0, 90});
    expect_at(leaf, 7, 2);
    top.set_world_position({0, 0, 0});
    expect_at(leaf, 2, 2);

    // Re-parented where it stands, then carried by its new parent.
    GameObject& other = w.create_object("Other");
    other.set_local_position({0, -3, 0});
    expect_at(other, 0, -3);
    leaf.set_parent(&other, true);
    expect_at(leaf, 2, 2);
    other.set_local_position({0, 0, 0});
    expect_at(leaf, 2, 5);
    top.set_local_position({9, 9, 0});
    expect_at(leaf, 2, 5);  // the old parent no longer moves it
    leaf.set_parent(nullptr, false);
    expect_at(leaf, 2, 5);  // its local values are now world values
}

TEST(WorldMatrix, ACopyIsPlacedWhereAskedEvenAfterItsOriginalWasRead) {
    testing_support::TestGame g;
    World& w = g.world();
    GameObject& holder = w.create_object("Holder");
    holder.set_local_position({3, 0, 0});
    GameObject& original = w.create_object("Original", &holder);
    GameObject& child = w.create_object("Child", &original);
    child.set_local_position({0, 1, 0});
    expect_at(child, 3, 1);

    GameObject* copy = w.instantiate(original, &holder, Vec3{-1, 0, 0});
    ASSERT_NE(copy, nullptr);
    expect_at(*copy, -1, 0);
    ASSERT_EQ(copy->children().size(), 1u);
    expect_at(*copy->children()[0], -1, 1);
    holder.set_local_position({4, 0, 0});
    expect_at(*copy->children()[0], -1 + 1, 1);
}
