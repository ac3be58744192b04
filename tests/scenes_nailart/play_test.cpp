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

// A finger already decorated keeps a way to be chosen in the overview: a tap on its nail (where
// its still "done" ring shows) brings it back into the close-up, and its nail takes new paint.
TEST(NailArtPlay, AFinishedFingerIsChosenAgainByATapOnItsNailAndRepainted) {
    TestGame g;
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    g.seconds(0.5);
    nailart_choose_finger(g, 2);
    nailart_paint(g, 5);
    nailart_finish_decoration(g, 2);
    engine::GameObject* hand = g.find("Hand");
    ASSERT_NEAR(hand->local_scale().x, 0.2f, 1e-3);  // back in the overview
    EXPECT_EQ(g.find("focus_2_outer"), nullptr);       // its spinning rings stay hidden
    ASSERT_NE(g.find("focus_2_done"), nullptr);
    EXPECT_EQ(g.find("focus_1_done"), nullptr);        // a finger never chosen keeps its spinning rings

    nailart_tap_object(g, "nail_2");
    g.seconds(1.2);
    EXPECT_EQ(scene(g).selected_finger(), 1);
    EXPECT_NEAR(hand->local_scale().x, 1.0f, 1e-3);
    EXPECT_TRUE(g.find("matte_btn")->get_component<engine::UiButton>()->interactable);
    EXPECT_EQ(g.find("focus_2_done"), nullptr);  // no tap target left under the brush

    nailart_paint(g, 9);
    EXPECT_GT(painted_share(g, 2, "nailart/paint_tile_9"), 0.8);
    // The other nails' paint stays fixed.
    EXPECT_EQ(painted_share(g, 1, "nailart/paint_tile_9"), 0);
}

// A sticker pulled towards the corner of the screen stops at the edge of the free part of the
// close-up (between the panels, above the zoom controls), and can be picked up there again.
TEST(NailArtPlay, AStickerDraggedToTheScreenCornerStaysWhereItCanBeReachedAgain) {
    TestGame g;
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    g.seconds(0.5);
    nailart_choose_finger(g, 2);
    nailart_paint(g, 5);
    for (const char* step : {"Nail_Paint_Next", "Animal_Next", "Pattern_Next", "White_Texture_Next"})
        nailart_next_step(g, step);
    nailart_tap_ui(g, "sticker_cell_1");
    ASSERT_EQ(scene(g).placed_items().size(), 1u);
    engine::GameObject* sticker = scene(g).placed_items()[0].get();
    const engine::Vec3 placed = sticker->world_position();

    g.child_drag({{placed.x, placed.y}, {2.5f, -1.5f}, {4.6f, -3.0f}});
    const engine::Vec3 dropped = sticker->world_position();
    EXPECT_NEAR(dropped.x, 1.1f, 1e-3);
    EXPECT_NEAR(dropped.y, -1.8f, 1e-3);

    // Grasped where it stopped and brought back to the tip of the nail.
    g.child_drag({{dropped.x, dropped.y}, {0.5f, 0}, {0, 1.2f}});
    EXPECT_NEAR(sticker->world_position().x, 0, 0.05f);
    EXPECT_NEAR(sticker->world_position().y, 1.2f, 0.05f);
}

TEST(NailArtPlay, BackInTheGalleryClosesItAndStaysInTheScene) {
    TestGame g;
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    g.seconds(0.5);
    nailart_tap_ui(g, "gallery_btn");
    ASSERT_TRUE(g.find("Gallery_Canvas")) << "the gallery opens";
    g.seconds(0.5);
    g.escape();
    g.seconds(0.2);
    EXPECT_FALSE(g.find("Gallery_Canvas"));
    EXPECT_TRUE(g.find("gallery_btn")) << "the scene's buttons are back";
    EXPECT_EQ(g.world().scene_name(), "Nail_Art_Scene");
    EXPECT_TRUE(g.world().pending_scene().empty());
    g.escape();
    EXPECT_EQ(g.world().scene_name(), "LoadingScene") << "with the gallery closed, back leaves";
}
