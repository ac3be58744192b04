// The nail's tile grid and painting through it with the brush.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "interaction/mask_script.h"
#include "platform/render/components.h"
#include "scene_text.h"
#include "scenes/nailart/nail_art_scene.h"
#include "support/harness.h"

using engine::Vec3;
using interaction_test::scene;
using testing_support::TestGame;

namespace {

std::string corners(Vec3 a, Vec3 b) {
    auto v = [](Vec3 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]"; };
    return R"({ "name": "Start", "position": )" + v(a) + R"( }, { "name": "End", "position": )" + v(b) + " }";
}

// A scene with the paint list, a tile parent, a brush carrying the mask painting collider.
std::string paint_scene(Vec3 a, Vec3 b, float collider = 0.1f) {
    const std::string c = std::to_string(collider);
    return scene({
        R"({ "name": "ScriptObject", "components": [ { "type": "Nail_Art_Scene", "nail_paint_sprites":
             ["nailart/paint_tile_1", "nailart/paint_tile_2", "nailart/paint_tile_3", "nailart/paint_tile_4",
              "nailart/paint_tile_5", "nailart/paint_tile_6", "nailart/paint_tile_7"] } ] })",
        R"({ "name": "bubbles", "components": [ { "type": "AudioSource", "clip": "sfx/click_1" } ] })",
        corners(a, b),
        R"({ "name": "Tiles" })",
        R"({ "name": "Brush", "position": [10, 0, 0], "components": [ { "type": "Brush_Drag" } ], "children": [
             { "name": "BrushCol", "components": [ { "type": "BoxCollider", "is_trigger": true, "size": [)" + c + ", " + c +
            R"(, 0.2] },
               { "type": "Mask_Script", "start_point": "Start", "end_point": "End", "Tag_String": "msk_1",
                 "clone_obj": "Tiles", "scrpt_obj": "ScriptObject" } ] } ] })",
    });
}

std::vector<engine::GameObject*> tiles(TestGame& g) {
    auto v = g.find("Tiles")->children();
    return {v.begin(), v.end()};
}

std::string sprite_of(engine::GameObject* t) { return t->get_component<engine::SpriteRenderer>()->sprite.name; }

TEST(MaskGrid, CornersZeroOneAndOneZeroGiveThirtyTiles) {
    TestGame g;
    ASSERT_TRUE(g.load_json(paint_scene({0, 1, 0}, {1, 0, 0})));
    g.frames(1);
    const auto all = tiles(g);
    ASSERT_EQ(all.size(), 30u);
    std::set<float> xs, ys;
    for (auto* t : all) {
        const Vec3 p = t->world_position();
        xs.insert(p.x);
        ys.insert(p.y);
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(t->tag(), "msk_1");
        EXPECT_EQ(t->name(), "msk_1");
        EXPECT_EQ(sprite_of(t), "nailart/tile");
    }
    EXPECT_EQ(xs, (std::set<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f}));
    // Rows are the single-precision running differences from 1, bit for bit (0.4 and 0.2 come
    // out a little high, and the last row stays just above 0, at 2^-25, about 3e-8); a grid
    // laid out as start - k * 0.2 would not match.
    const std::vector<float> rows(ys.rbegin(), ys.rend());
    EXPECT_EQ(rows, (std::vector<float>{1.0f, 0x1.99999ap-1f, 0x1.333334p-1f, 0x1.99999cp-2f, 0x1.99999ep-3f, 0x1p-25f}));
}

TEST(MaskGrid, NoTilesUnlessTheStartIsAboveTheEndOrTheGridIsSane) {
    struct Case { Vec3 a, b; const char* log; };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, nullptr},       // level
        {{0, 0, 0}, {1, 1, 0}, nullptr},       // below
        {{0, 1, 0}, {0, 0, 0}, nullptr},       // no width: rows without tiles
        {{-1e4f, 1e4f, 0}, {1e4f, -1e4f, 0}, "Mask_Script on Brush/BrushCol: tile grid too large"},
        {{3e7f, 1, 0}, {3e7f + 8, 0, 0}, "Mask_Script on Brush/BrushCol: tile grid too large"},  // the step is lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y);
        TestGame g;
        ASSERT_TRUE(g.load_json(paint_scene(c.a, c.b)));
        g.frames(1);
        EXPECT_TRUE(tiles(g).empty());
        if (c.log) {
            EXPECT_TRUE(g.world().log().contains(c.log));
        }
    }
}

class Painting : public ::testing::Test {
protected:
    // One row of five tiles at y 0, x 0 to 0.8.
    void SetUp() override {
        ASSERT_TRUE(g.load_json(paint_scene({0, 0.1f, 0}, {0.9f, 0, 0})));
        g.frames(1);
        row = tiles(g);
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->world_position().x < b->world_position().x; });
        ASSERT_EQ(row.size(), 5u);
        mask = g.find("BrushCol")->get_component<Mask_Script>();
    }
    void choose(int paint_number) {
        g.find("ScriptObject")->get_component<Nail_Art_Scene>()->sel_nail_paint = paint_number - 1;
        g.find("BrushCol")->send_action("sprite_pass");
    }
    void rub(float x) {
        g.press(x, 0);
        g.frames(1);
        g.lift();
        g.frames(1);
    }
    TestGame g;
    std::vector<engine::GameObject*> row;
    Mask_Script* mask = nullptr;
};

TEST_F(Painting, ATileTouchedBeforeAnyPaintGoesBlank) {
    rub(0.4f);
    EXPECT_EQ(sprite_of(row[2]), "");
    EXPECT_EQ(sprite_of(row[1]), "nailart/tile");
    EXPECT_EQ(sprite_of(row[3]), "nailart/tile");
}

TEST_F(Painting, RepaintingTakesThePaintChosenLast) {
    choose(3);
    rub(0.4f);
    EXPECT_EQ(sprite_of(row[2]), "nailart/paint_tile_3");
    choose(7);
    EXPECT_EQ(sprite_of(row[2]), "nailart/paint_tile_3");  // painted tiles keep their paint
    rub(0.4f);
    rub(0.8f);
    EXPECT_EQ(sprite_of(row[2]), "nailart/paint_tile_7");
    EXPECT_EQ(sprite_of(row[4]), "nailart/paint_tile_7");
    EXPECT_EQ(sprite_of(row[0]), "nailart/tile");  // never touched, even by the parked brush's jumps
}

TEST_F(Painting, AFastSwipePaintsEveryTileOnTheWayButArrivingDoesNot) {
    choose(1);
    g.press(-1, 0);  // the brush arrives from its parking spot across the row: a jump
    g.frames(1);
    for (auto* t : row) EXPECT_EQ(sprite_of(t), "nailart/tile");
    g.move(2, 0);    // one frame across the whole row
    g.frames(1);
    for (auto* t : row) EXPECT_EQ(sprite_of(t), "nailart/paint_tile_1");
}

TEST_F(Painting, OtherTagsAreIgnoredAndABadPaintIndexKeepsThePaint) {
    choose(2);
    row[1]->set_tag("Untagged");
    rub(0.2f);
    EXPECT_EQ(sprite_of(row[1]), "nailart/tile");
    choose(8);  // beyond the list
    EXPECT_TRUE(g.world().log().contains("Mask_Script on Brush/BrushCol: paint 7 is not in nail_paint_sprites"));
    rub(0.6f);
    EXPECT_EQ(sprite_of(row[3]), "nailart/paint_tile_2");
}

}  // namespace
