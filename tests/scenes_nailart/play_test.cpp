// The nail art scene played end to end by input only, as a child plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "interaction/items_drag.h"
#include "interaction/vexa_button.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "scenes/nailart/nail_art_scene.h"
#include "support/harness.h"
#include "support/play_nailart.h"

using namespace testing_support;

namespace {

Nail_Art_Scene& scene(TestGame& g) { return *g.find("ScriptObject")->get_component<Nail_Art_Scene>(); }

std::string sprite(TestGame& g, const std::string& name) {
    engine::GameObject* o = g.find(name);
    auto* sr = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    return sr ? sr->sprite.name : "<none>";
}

// Share of a nail's tiles that carry this paint.
double painted_share(TestGame& g, int finger, const std::string& paint) {
    auto tiles = g.find("appearent_nail_" + std::to_string(finger))->children();
    int total = 0, painted = 0;
    for (auto* t : tiles) {
        if (t->tag() != "msk_1") continue;
        ++total;
        painted += t->get_component<engine::SpriteRenderer>()->sprite.name == paint;
    }
    return total ? static_cast<double>(painted) / total : 0;
}

// Where a placed item sits in the hand's own frame.
engine::Vec3 in_hand(engine::GameObject* item) { return item->local_position(); }

}  // namespace

TEST(NailArtPlay, TwoFingersDecoratedThroughEveryStepThenOnToDressUp) {
    TestGame g;
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    g.seconds(0.5);
    EXPECT_FALSE(g.find("matte_btn")->get_component<engine::UiButton>()->interactable);
    EXPECT_EQ(g.find("Next_button"), nullptr);  // not offered before a finger is done

    nailart_tap_ui(g, "shape_btn");
    EXPECT_EQ(sprite(g, "nail_1"), "nailart/shape_2_mask");

    // ---- finger 2, matte paint 5
    nailart_choose_finger(g, 2);
    EXPECT_EQ(scene(g).selected_finger(), 1);
    EXPECT_TRUE(g.find("matte_btn")->get_component<engine::UiButton>()->interactable);
    EXPECT_TRUE(g.find("glitter_btn")->get_component<engine::UiButton>()->interactable);
    nailart_paint(g, 5);
    EXPECT_GT(painted_share(g, 2, "nailart/paint_tile_5"), 0.8);
    EXPECT_EQ(sprite(g, "Brush"), "nailart/brush_2");
    nailart_finish_decoration(g, 2);
    EXPECT_EQ(sprite(g, "texture_2"), "nailart/white_2");  // the white texture replaced the animal one
    EXPECT_EQ(sprite(g, "edge_2"), "nailart/edge_2");
    EXPECT_NEAR(g.find("texture_2")->local_scale().x, 1.2f, 1e-4);
    ASSERT_EQ(scene(g).placed_items().size(), 3u);
    engine::GameObject* hand = g.find("Hand");
    for (auto& item : scene(g).placed_items()) EXPECT_EQ(item->parent(), hand);
    // The dragged gem left the stickers; all three are fixed now.
    const engine::Vec3 gem_at = in_hand(scene(g).placed_items()[2].get());
    EXPECT_GT(gem_at.y - in_hand(scene(g).placed_items()[0].get()).y, 0.8f);
    EXPECT_EQ(scene(g).placed_items()[2]->get_component<Items_Drag>(), nullptr);
    // Back in the overview: finger 2's rings stay hidden, the others show; the way out is offered.
    EXPECT_NEAR(hand->local_scale().x, 0.2f, 1e-3);
    EXPECT_EQ(g.find("focus_2_outer"), nullptr);
    EXPECT_NE(g.find("focus_1_outer"), nullptr);
    EXPECT_FALSE(g.find("matte_btn")->get_component<engine::UiButton>()->interactable);
    EXPECT_FALSE(g.find("glitter_btn")->get_component<engine::UiButton>()->interactable);
    EXPECT_NE(g.find("Next_button"), nullptr);

    // ---- finger 4, glitter paint 20: finger 2's paint is fixed and the stickers kept their place
    nailart_choose_finger(g, 4);
    nailart_paint(g, 20, true);
    EXPECT_GT(painted_share(g, 4, "nailart/paint_tile_20"), 0.8);
    EXPECT_GT(painted_share(g, 2, "nailart/paint_tile_5"), 0.8);
    EXPECT_EQ(painted_share(g, 2, "nailart/paint_tile_20"), 0);
    EXPECT_EQ(in_hand(scene(g).placed_items()[2].get()), gem_at);
    nailart_finish_decoration(g, 3);
    EXPECT_EQ(scene(g).placed_items().size(), 6u);
    EXPECT_EQ(in_hand(scene(g).placed_items()[2].get()), gem_at);
    EXPECT_EQ(sprite(g, "texture_2"), "nailart/white_2");  // finger 2 untouched by finger 4's choices
    EXPECT_EQ(sprite(g, "texture_4"), "nailart/white_3");
    const auto& del = scene(g).del_focuses;
    ASSERT_EQ(del.size(), 4u);
    EXPECT_EQ(del[0]->name(), "focus_2_outer");
    EXPECT_EQ(del[1]->name(), "focus_2_inner");
    EXPECT_EQ(del[2]->name(), "focus_4_outer");
    EXPECT_EQ(del[3]->name(), "focus_4_inner");

    // ---- whole-hand choices and the gallery
    nailart_tap_ui(g, "bg_btn");
    EXPECT_EQ(sprite(g, "inner_bg"), "nailart/bg_2");
    nailart_tap_ui(g, "glove_btn");
    EXPECT_EQ(sprite(g, "glove"), "nailart/glove_1");
    nailart_tap_ui(g, "ring_btn");
    EXPECT_EQ(sprite(g, "ring"), "nailart/ring_1");
    nailart_tap_ui(g, "gallery_btn");
    EXPECT_NE(g.find("Gallery_Canvas"), nullptr);
    EXPECT_EQ(g.find("main_buttons"), nullptr);
    nailart_tap_ui(g, "GalleryClose");
    EXPECT_EQ(g.find("Gallery_Canvas"), nullptr);
    EXPECT_NE(g.find("main_buttons"), nullptr);

    // ---- the way out
    nailart_tap_ui(g, "Next_button");
    g.seconds(0.7);
    EXPECT_TRUE(testing_support::through_loading_to(g, 3, "DressUpScenes", 5.5));
}

TEST(NailArtPlay, TheReusablePlayLeavesThroughTheLoadingScreenForDressUp) {
    TestGame g;
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    play_nail_art(g);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    g.seconds(5.5);
    EXPECT_EQ(g.world().scene_name(), "DressUpScenes");
}
