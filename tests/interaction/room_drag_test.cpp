// Room items: the bring-to-front order, the bin shown while an item is held, the clamp on
// release, and drops into the bin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "interaction/game_manager.h"
#include "platform/render/components.h"
#include "scene_text.h"
#include "support/harness.h"

using engine::Vec3;
using interaction_test::scene;
using testing_support::TestGame;

namespace {

std::string item(const char* name, float x, float y, float z = 0, const char* tag = "NoDestroy") {
    return std::string(R"({ "name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(z) + R"(],
      "components": [ { "type": "SpriteRenderer", "sprite": "nailart/tile" }, { "type": "BoxCollider", "size": [1, 1, 0.2] },
                      { "type": "Drag_Generic", "min_x": -6, "max_x": 6, "min_y": -3, "max_y": 3 } ] })";
}

const std::string kRoomParts = R"({ "name": "ScriptObject", "components": [ { "type": "MainGridItemSelection", "bin": "Bin" } ] },
  { "name": "Bin", "active": false, "position": [3, -2, 0],
    "components": [ { "type": "BoxCollider", "size": [1, 1, 0.2], "is_trigger": true }, { "type": "BinTriggerScript" } ] })";

// The same with the bin far from everything, for items whose collider covers the view.
const std::string kFarBinParts = [] {
    std::string s = kRoomParts;
    s.replace(s.find("[3, -2, 0]"), 10, "[500, 500, 0]");
    return s;
}();

class Room : public ::testing::Test {
protected:
    void load(std::vector<std::string> items) {
        items.push_back(kRoomParts);
        ASSERT_TRUE(g.load_json(scene(items)));
        g.frames(1);
    }
    // The bin is looked up among all objects: find() sees only active ones.
    engine::GameObject* find_bin() {
        for (auto& o : g.world().objects())
            if (o->name() == "Bin" && !o->destroyed()) return o.get();
        return nullptr;
    }
    int order(const char* name) { return g.find(name)->get_component<engine::SpriteRenderer>()->sorting_order; }
    TestGame g;
};

TEST_F(Room, EachTouchBringsTheItemInFrontOfEveryEarlierOne) {
    load({item("A", -2, 0), item("B", 2, 0)});
    const int base = GameManager::Instance().layer_order;  // process-wide, never reset
    g.tap(-2, 0);
    EXPECT_EQ(order("A"), base + 1);
    g.tap(2, 0);
    EXPECT_EQ(order("B"), base + 2);
    g.tap(-2, 0);
    EXPECT_EQ(order("A"), base + 3);
    EXPECT_EQ(GameManager::Instance().layer_order, base + 3);
}

// Touches A, B and A again in a fresh room, prints the three drawing orders and exits.
[[noreturn]] void touch_a_b_a_and_exit() {
    int a1 = 0, b = 0, a2 = 0;
    {
        TestGame g;
        if (!g.load_json(scene({item("A", -2, 0), item("B", 2, 0), kRoomParts}))) std::exit(2);
        g.frames(1);
        auto order = [&](const char* n) { return g.find(n)->get_component<engine::SpriteRenderer>()->sorting_order; };
        g.tap(-2, 0);
        a1 = order("A");
        g.tap(2, 0);
        b = order("B");
        g.tap(-2, 0);
        a2 = order("A");
    }
    std::fprintf(stderr, "orders %d %d %d\n", a1, b, a2);
    std::exit(0);
}

// The drawing order is process-wide and never reset, so the first touches of a process are
// checked in a process of their own: the child runs only this test, from a fresh start.
TEST(RoomFirstTouches, AThenBThenADrawAtElevenTwelveThirteen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(touch_a_b_a_and_exit(), ::testing::ExitedWithCode(0), "orders 11 12 13");
}

TEST_F(Room, HeldItemIsTaggedAndShowsTheBinUntilReleased) {
    load({item("A", -2, 1, 0.5f)});
    g.press(-1.8f, 1.1f);
    EXPECT_EQ(g.find("A")->tag(), "Destroy");
    EXPECT_TRUE(find_bin()->active_self());
    EXPECT_EQ(GameManager::Instance().is_old_position, (Vec3{-2, 1, 0.5f}));
    g.move(0, 0);
    g.lift();
    EXPECT_EQ(g.find("A")->tag(), "NoDestroy");
    EXPECT_FALSE(find_bin()->active_self());
    // Released inside the rectangle: where it was dropped, its depth kept.
    const Vec3 p = g.find("A")->world_position();
    EXPECT_NEAR(p.x, -0.2f, 1e-4);
    EXPECT_NEAR(p.y, -0.1f, 1e-4);
    EXPECT_EQ(p.z, 0.5f);
}

TEST_F(Room, ReleaseClampsIntoTheRectangleAndFlattensOnlyClampedItems) {
    struct Case { Vec3 at; Vec3 want; };
    const Case cases[] = {
        {{-20, 9, 3}, {-6, 3, 0}},
        {{20, -9, 3}, {6, -3, 0}},
        {{7, 0, 3}, {6, 0, 0}},
        {{1, 1, 3}, {1, 1, 3}},
        {{6, -3, 3}, {6, -3, 3}},  // on the edge is inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        TestGame fresh;
        // The item lies where it is to be released; a large collider lets the press reach it.
        std::string text = scene({
            std::string(R"({ "name": "A", "position": [)") + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ", " +
                std::to_string(c.at.z) + R"(], "components": [ { "type": "SpriteRenderer", "sprite": "nailart/tile" },
               { "type": "BoxCollider", "size": [60, 60, 0.2] },
               { "type": "Drag_Generic", "min_x": -6, "max_x": 6, "min_y": -3, "max_y": 3 } ] })",
            kFarBinParts});
        ASSERT_TRUE(fresh.load_json(text));
        fresh.frames(1);
        fresh.tap(0, 0);
        EXPECT_EQ(fresh.find("A")->world_position(), c.want);
    }
}

TEST_F(Room, AHeldItemDroppedOnTheBinIsGoneAfterHalfASecondAndTheBinHides) {
    load({item("A", -2, 0)});
    g.press(-2, 0);
    g.move(3, -2);  // onto the bin
    g.frames(2);    // the contact is seen in the next physics step
    EXPECT_NE(g.find("A"), nullptr);
    g.seconds(0.3);
    ASSERT_NE(g.find("A"), nullptr);
    EXPECT_LT(g.find("A")->local_scale().x, 0.7f);  // shrinking on its way in
    g.seconds(0.3);
    EXPECT_EQ(g.find("A"), nullptr);
    EXPECT_FALSE(find_bin()->active_self());
    g.lift();  // lifting over the bin afterwards changes nothing
    EXPECT_FALSE(find_bin()->active_self());
}

TEST_F(Room, LiftingDuringTheFlightStillCompletesTheDrop) {
    load({item("A", -2, 0)});
    g.press(-2, 0);
    g.move(3, -2);
    g.frames(2);
    g.lift();  // the finger lifts while the item flies into the bin
    EXPECT_TRUE(find_bin()->active_self());
    g.seconds(0.6);
    EXPECT_EQ(g.find("A"), nullptr);
    EXPECT_FALSE(find_bin()->active_self());
}

TEST_F(Room, TwoItemsInFlightBothGoAndTheBinHidesAfterTheLast) {
    load({item("A", -2, 0), item("B", 0, 2)});
    g.press(-2, 0);
    g.move(3, -2);
    g.frames(2);
    g.lift();
    g.press(0, 2);  // the second item reaches the bin while the first is still flying
    g.move(3, -2);
    g.frames(2);
    g.lift();
    g.seconds(0.45);  // the first has landed, the second has not
    EXPECT_EQ(g.find("A"), nullptr);
    ASSERT_NE(g.find("B"), nullptr);
    EXPECT_TRUE(find_bin()->active_self());
    g.seconds(0.15);
    EXPECT_EQ(g.find("B"), nullptr);
    EXPECT_FALSE(find_bin()->active_self());
}

TEST_F(Room, AnItemTouchingTheBinWhileNotHeldIsLeftAlone) {
    // B rests under the bin; showing the bin (by touching A) makes B enter it.
    load({item("A", -2, 0), item("B", 3, -2)});
    g.press(-2, 0);
    g.seconds(1);
    ASSERT_NE(g.find("B"), nullptr);
    EXPECT_EQ(g.find("B")->local_scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(g.find("B")->world_position(), (Vec3{3, -2, 0}));
    EXPECT_TRUE(find_bin()->active_self());
    g.lift();
    EXPECT_NE(g.find("A"), nullptr);
    EXPECT_FALSE(find_bin()->active_self());
}

TEST_F(Room, WithoutTheRoomComponentThePressStopsBeforeTheGrabOffset) {
    TestGame fresh;
    ASSERT_TRUE(fresh.load_json(scene({item("A", 0, 0)})));
    fresh.frames(1);
    fresh.press(0.3f, 0.3f);
    EXPECT_EQ(fresh.find("A")->tag(), "Destroy");  // steps before the missing object ran
    EXPECT_TRUE(fresh.world().log().contains("Drag_Generic on A: no MainGridItemSelection on \"ScriptObject\""));
    fresh.lift();
    EXPECT_EQ(fresh.find("A")->tag(), "NoDestroy");
}

}  // namespace
