// The nail art scene component on the real scene, driven through its operations the way the
// scene's controls send them, for the cases the end-to-end play does not reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "flow/loading_scene.h"
#include "interaction/items_drag.h"
#include "interaction/rotation_manager.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/draw_list.h"
#include "scenes/nailart/nail_art_scene.h"
#include "support/harness.h"

using testing_support::TestGame;

namespace {

// Sends the scene component its actions by name and checks the sprites, transforms, active objects
// and public state that result. The fixture loads the scene, finds the component and runs two
// frames; each test then sends actions and advances the game clock so that slides and waiting
// routines can finish before the checks. Actions and object names count fingers, paints and shapes
// from 1, while the component's own indices start at 0, so finger 4 reads back as 3. The look-up
// by name returns null for an inactive object, which is how the tests tell that something is
// hidden. Two tests at the end build small scenes from JSON instead.
class NailArt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Nail_Art_Scene"));
        g.frames(2);
        script = g.find("ScriptObject");
        s = script->get_component<Nail_Art_Scene>();
    }
    void op(const std::string& name) { script->send_action(name); }
    void op(const std::string& name, int k) { script->send_action(name, k); }
    std::string sprite(const std::string& name) {
        auto* o = g.find(name);
        auto* r = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
        return r ? r->sprite.name : "<none>";
    }
    bool matte_open() { return s->matte_btn->interactable; }
    // Reads the object that the zoom buttons act on from the rotation manager. Neither look-up is
    // checked for null, so this works only while an active RotationManager is in the scene.
    engine::GameObject* zoom_target() {
        return g.find("RotationManager")->get_component<RotationManager>()->object_to_be_rotated.get();
    }
    // Chooses a finger and lets the hand arrive.
    void choose(int finger) {
        op("Nail_Selection_Fun", finger);
        // Checks on positions and scale need the hand at rest. A test that wants to act while the
        // hand is still moving sends Nail_Selection_Fun itself instead of calling choose.
        g.seconds(1.1);
    }

    TestGame g;
    // Both pointers belong to the scene loaded in SetUp. A test that loads a scene again has to
    // look the component up afresh, as ASecondVisitStartsFresh does.
    engine::GameObject* script = nullptr;
    Nail_Art_Scene* s = nullptr;
};

TEST_F(NailArt, ShapePressesCycleFromShapeOneAndRestyleEveryLayer) {
    // The component starts at shape index 0, so the first press gives 1 and the fifth wraps from 4
    // to 0. Art is numbered one higher: after the first press the index is 1 and the sprites are
    // shape_2.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int press = 0; press < 6; ++press) {
        op("nail_shape_button_fun");
        const int k = expected[press] + 1;
        SCOPED_TRACE(press + 1);
        EXPECT_EQ(s->shape(), expected[press]);
        for (int f = 1; f <= 5; ++f) {
            EXPECT_EQ(sprite("nail_" + std::to_string(f)), "nailart/shape_" + std::to_string(k) + "_mask");
            EXPECT_EQ(sprite("nail_shade_" + std::to_string(f)), "nailart/shape_" + std::to_string(k) + "_shade");
            EXPECT_EQ(sprite("nail_white_" + std::to_string(f)), "nailart/shape_" + std::to_string(k) + "_white");
            // The tile parent carries its shape in a SpriteMask rather than a SpriteRenderer, so
            // the sprite helper cannot read it. It has to change with the visible layers, or paint
            // would be cut to the old outline.
            EXPECT_EQ(g.find("appearent_nail_" + std::to_string(f))->get_component<engine::SpriteMask>()->sprite.name,
                      "nailart/shape_" + std::to_string(k) + "_mask");
        }
    }
}

TEST_F(NailArt, BrushLookChangesEveryFourPaints) {
    choose(3);
    // The brush number is (paint - 1) / 4 + 1 in whole numbers. Paint 4 gives 3 / 4 + 1 = 1, paint
    // 5 gives 4 / 4 + 1 = 2 and paint 32 gives 31 / 4 + 1 = 8, so the cases sit on both sides of a
    // change and at the top of the range.
    const struct { int paint; const char* brush; } cases[] = {
        {1, "nailart/brush_1"}, {4, "nailart/brush_1"}, {5, "nailart/brush_2"}, {16, "nailart/brush_4"},
        {17, "nailart/brush_5"}, {32, "nailart/brush_8"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.paint);
        op("matte_nail_paint_sel_but", c.paint);
        EXPECT_EQ(sprite("Brush"), c.brush);
        EXPECT_EQ(s->sel_nail_paint, c.paint - 1);
        // Brush colliders are switched per nail: the chosen finger's is active and its neighbour's
        // is not, which keeps paint off the other nail.
        EXPECT_NE(g.find("brush_col_3"), nullptr);
        EXPECT_EQ(g.find("brush_col_2"), nullptr);
    }
}

TEST_F(NailArt, BackgroundGloveAndRingCycle) {
    // The field first is the picture number shown after the first press. It is 2 for the
    // background, which starts on picture 1, and 1 for glove and ring, which start at 0 with none
    // chosen.
    struct Cycle { const char* op; const char* object; const char* art; int count; int first; };
    const Cycle cycles[] = {{"bgs_Function", "inner_bg", "bg", 9, 2}, {"glove_but_fun", "glove", "glove", 10, 1},
                            {"ring_but_fun", "ring", "ring", 10, 1}};
    for (const Cycle& c : cycles) {
        SCOPED_TRACE(c.op);
        // The loop makes count + 1 presses so that the wrap is covered. For the glove, press 9
        // shows (0 + 9) % 10 + 1 = 10 and press 10 shows (0 + 10) % 10 + 1 = 1.
        for (int press = 0; press <= c.count; ++press) {
            op(c.op);
            const int shown = (c.first - 1 + press) % c.count + 1;
            EXPECT_EQ(sprite(c.object), std::string("nailart/") + c.art + "_" + std::to_string(shown)) << press + 1;
        }
    }
    EXPECT_EQ(sprite("outer_bg"), "nailart/bg_2");  // ten presses: 2, 3, ... 9, 1, 2
    EXPECT_EQ(s->background(), 2);
    EXPECT_EQ(s->glove_number(), 1);
    EXPECT_EQ(s->ring_number(), 1);
}

TEST_F(NailArt, ZoomStepsTestTheLimitBeforeTheStep) {
    choose(2);
    engine::GameObject* tex = g.find("texture_2");
    // Because the limit is compared before the step of 0.1, a value just inside it may overshoot
    // once: 1.95 is below 2 and goes to 2.05, while 2.0 is refused. Downwards, 0.55 goes to 0.45
    // and 0.5 is refused.
    const struct { float from; const char* op; float to; } cases[] = {
        {1.0f, "zoom_in", 1.1f},  {1.95f, "zoom_in", 2.05f}, {2.0f, "zoom_in", 2.0f},  {2.05f, "zoom_in", 2.05f},
        {1.0f, "zoom_out", 0.9f}, {0.55f, "zoom_out", 0.45f}, {0.5f, "zoom_out", 0.5f}, {0.45f, "zoom_out", 0.45f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " from " << c.from);
        // Different values on the three axes show which one decides. From x = 1.95 the y of 2.45
        // is already past 2, yet both step; from x = 0.5 the y of 1.0 has room left, yet neither
        // does. A z of 3 reveals whether a step took place, since a step sets it to 1.
        tex->set_local_scale({c.from, c.from + 0.5f, 3});
        op(c.op);
        // Exact comparison of floats is sound here because a refused case uses the same literal
        // for both values.
        const bool stepped = c.to != c.from;
        EXPECT_NEAR(tex->local_scale().x, c.to, 1e-5);
        EXPECT_NEAR(tex->local_scale().y, c.from + 0.5f + (c.to - c.from), 1e-5);  // y follows x's step
        EXPECT_EQ(tex->local_scale().z, stepped ? 1.0f : 3.0f);
    }
    // Each nail keeps its own zoom.
    tex->set_local_scale({1, 1, 1});
    op("zoom_in");
    // Choosing finger 4 moves the zoom target from texture_2 to texture_4, so the zoom out that
    // follows must leave the 1.1 on texture_2 alone.
    choose(4);
    op("zoom_out");
    EXPECT_NEAR(tex->local_scale().x, 1.1f, 1e-5);
    EXPECT_NEAR(g.find("texture_4")->local_scale().x, 0.9f, 1e-5);
}

TEST_F(NailArt, WithNoFingerChosenTheNailStepsDoNothing) {
    // The count is taken before any action, so the later comparison shows tiles being added or
    // removed without fixing how many the scene holds.
    const std::size_t tiles_before = g.world().find_with_tag("msk_1").size();
    op("matte_nail_paint_sel_but", 6);
    op("texture_change_fun", 2);
    op("Edge_Change_Fun", 2);
    op("white_texture_change_fun", 2);
    op("stickers_but_fun", 1);
    op("gems_but_fun", 1);
    op("zoom_in");
    g.seconds(1.1);
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(sprite("texture_" + std::to_string(f)), "");
        EXPECT_EQ(sprite("edge_" + std::to_string(f)), "");
        EXPECT_EQ(g.find("texture_" + std::to_string(f))->local_scale().x, 1.0f);
        EXPECT_EQ(g.find("brush_col_" + std::to_string(f)), nullptr);
    }
    EXPECT_TRUE(s->placed_items().empty());
    EXPECT_EQ(g.world().find_with_tag("msk_1").size(), tiles_before);
    // What does not need a nail still happens: the brush look and the step button's slide.
    EXPECT_EQ(sprite("Brush"), "nailart/brush_2");
    EXPECT_NEAR(g.where("Nail_Paint_Next").x, 3.98f, 0.01f);
    EXPECT_EQ(zoom_target(), s->color_pallet.get());
}

TEST_F(NailArt, OutOfRangeChoicesChangeNothing) {
    choose(1);
    // A valid choice goes first so that the rejected ones have something to spoil: after 0 and 13
    // the nail must still show texture 3, neither cleared nor clamped to an end of the range.
    op("texture_change_fun", 3);
    op("texture_change_fun", 0);
    op("texture_change_fun", 13);
    op("Edge_Change_Fun", 99);
    op("color_function", 13);
    op("stickers_but_fun", 40);
    op("Nail_Selection_Fun", 6);
    op("Nail_Selection_Fun", 0);
    g.seconds(1.1);
    EXPECT_EQ(sprite("texture_1"), "nailart/texture_3");
    EXPECT_EQ(sprite("edge_1"), "");
    EXPECT_EQ(g.find("texture_1")->get_component<engine::SpriteRenderer>()->color, engine::Color::white());
    EXPECT_TRUE(s->placed_items().empty());
    EXPECT_EQ(s->selected_finger(), 0);
    // Choosing a finger records its outer and inner ring here. Two entries therefore mean that
    // finger 1 was recorded and that the rejected fingers 6 and 0 added nothing.
    EXPECT_EQ(s->del_focuses.size(), 2u);
}

TEST_F(NailArt, AColourTintsAllFiveTextureLayersAndAllFortyCells) {
    op("color_function", 7);
    const engine::Color want = s->clrs[6];
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(g.find("texture_" + std::to_string(f))->get_component<engine::SpriteRenderer>()->color, want);
    // The size is asserted before the loop, since an empty list would let the colour check pass
    // without looking at a single cell.
    ASSERT_EQ(s->grid_w_textures.size(), 40u);
    for (auto& cell : s->grid_w_textures) EXPECT_EQ(cell->get_component<engine::UiImage>()->color, want);
}

TEST_F(NailArt, ItemsLandOnTheChosenNailBecomeTheZoomTargetAndFollowTheHand) {
    choose(5);
    op("stickers_but_fun", 4);
    op("gems_but_fun", 2);
    ASSERT_EQ(s->placed_items().size(), 2u);
    engine::GameObject* sticker = s->placed_items()[0].get();
    engine::GameObject* gem = s->placed_items()[1].get();
    EXPECT_EQ(sticker->parent(), g.find("Hand"));
    EXPECT_EQ(gem->parent(), g.find("Hand"));
    // The item placed last takes over the zoom, so after a sticker and then a gem the zoom buttons
    // act on the gem.
    EXPECT_EQ(zoom_target(), gem);
    const engine::Vec3 nail = g.find("nail_5")->world_position();
    EXPECT_NEAR(sticker->world_position().x, nail.x, 1e-4);
    EXPECT_NEAR(sticker->world_position().y, nail.y, 1e-4);
    EXPECT_NEAR(sticker->world_euler().z, 0, 1e-3);  // upright on screen, whatever the hand's turn
    EXPECT_NE(sticker->get_component<Items_Drag>(), nullptr);
    // Items are children of the hand, so the move back to the overview must change their world
    // position but not this local one. Comparing both shows that the sticker travels with its nail
    // and does not slide over it.
    const engine::Vec3 local = sticker->local_position();
    op("hand_button_fun");
    g.seconds(1.2);
    EXPECT_EQ(sticker->local_position(), local);
    EXPECT_NEAR(sticker->world_position().x, g.find("nail_5")->world_position().x, 1e-4);
}

TEST_F(NailArt, SwitchingFingerMidDecorationAppliesLaterChoicesToTheNewFinger) {
    choose(2);
    op("matte_grid_active_fun");
    g.seconds(1.1);
    op("matte_nail_paint_sel_but", 3);
    g.seconds(0.1);
    op("Nail_Paint_Next");
    g.seconds(1.1);
    op("texture_change_fun", 1);
    op("Nail_Selection_Fun", 4);  // at once, while the animal textures are offered
    EXPECT_EQ(s->selected_finger(), 3);
    EXPECT_NE(g.find("animal_texture_grid"), nullptr);  // the grid stays
    op("texture_change_fun", 5);
    EXPECT_EQ(sprite("texture_2"), "nailart/texture_1");
    EXPECT_EQ(sprite("texture_4"), "nailart/texture_5");
    g.seconds(1.1);
    const auto& hand = *g.find("Hand");
    EXPECT_NEAR(hand.world_euler().z, 16.51f, 0.05f);
}

// A step button that cannot be pressed yet is drawn faded (more transparent over its light
// cell, a touch grey), never darkened; once a finger is chosen it draws as its neighbours.
TEST_F(NailArt, ALockedStepButtonLooksFadedNotDark) {
    // Reads the colour from the draw list of the last frame, so it tests what reaches the renderer
    // and not just a component's field. ADD_FAILURE is used because the fatal gtest macros return
    // void and cannot be used in a lambda that returns a colour.
    auto drawn = [&](const std::string& sprite) {
        for (const engine::DrawUi& u : g.backend().last_frame().ui)
            if (u.sprite == sprite) return u.color;
        ADD_FAILURE() << sprite << " is not drawn";
        return engine::Color{};
    };
    ASSERT_FALSE(matte_open());
    const engine::Color open = drawn("nailart/step_shape"), locked = drawn("nailart/step_paint");
    EXPECT_LE(locked.a, 0.5f * open.a);
    // Each channel is measured against the open button's red. If that is 1.0, the locked button
    // needs an alpha of at most half the open one's and channels of at least 0.85, so it fades by
    // transparency and not by darkening.
    for (const float c : {locked.r, locked.g, locked.b}) EXPECT_GE(c, 0.85f * open.r) << "darkened";
    choose(2);
    ASSERT_TRUE(matte_open());
    const engine::Color now = drawn("nailart/step_paint");
    EXPECT_EQ(std::tie(now.r, now.g, now.b, now.a), std::tie(open.r, open.g, open.b, open.a));
}

TEST_F(NailArt, AFinishedFingerCanBeChosenAgainAndItsRingsStayHidden) {
    choose(1);
    op("Stickers_Next");
    // The closing routine has put the overview back by about 2.2 seconds, as the timeline test
    // below checks, so the finger is chosen again only after it has ended.
    g.seconds(2.3);
    EXPECT_EQ(g.find("focus_1_outer"), nullptr);
    choose(1);
    EXPECT_TRUE(matte_open());
    op("texture_change_fun", 6);
    EXPECT_EQ(sprite("texture_1"), "nailart/texture_6");
    op("hand_button_fun");
    g.seconds(1.1);
    EXPECT_EQ(g.find("focus_1_outer"), nullptr);
    EXPECT_EQ(g.find("focus_1_inner"), nullptr);
    EXPECT_NE(g.find("focus_2_outer"), nullptr);
    EXPECT_EQ(s->selected_finger(), 0);  // the overview keeps the last finger
}

TEST_F(NailArt, StickersNextRunsTheWholeEndOfTheFingerOnItsTimeline) {
    choose(3);
    op("White_Texture_Next");
    g.seconds(1.1);
    op("stickers_but_fun", 2);
    engine::GameObject* item = s->placed_items()[0].get();
    ASSERT_NE(g.find("stickers_grid"), nullptr);
    ASSERT_NE(g.find("zoom_ins"), nullptr);
    g.find("main_buttons")->set_active(false);  // as a paint grid leaves it
    op("Stickers_Next");
    const double t0 = g.world().time().time;
    // Each call advances to a fixed offset from t0 rather than by a fixed amount, so rounding to
    // whole frames does not add up over the checks. Offsets must be passed in rising order.
    auto until = [&](double t) { g.seconds(t0 + t - g.world().time().time); };
    until(0.05);
    EXPECT_EQ(g.find("stickers_grid"), nullptr);
    EXPECT_NE(g.find("zoom_ins"), nullptr);  // the gem routine has not started
    EXPECT_NE(item->get_component<Items_Drag>(), nullptr);
    until(0.2);
    EXPECT_EQ(g.find("zoom_ins"), nullptr);
    EXPECT_EQ(item->get_component<Items_Drag>(), nullptr);
    // The zoom is handed to a neutral object at the moment the item loses its drag, so later zoom
    // presses cannot resize a decoration that is now fixed.
    EXPECT_EQ(zoom_target(), g.find("empt"));
    until(1.05);
    EXPECT_NEAR(g.find("Hand")->local_scale().x, 1.0f, 1e-4);
    EXPECT_TRUE(matte_open());
    // Between 1.05 and 1.3 seconds the hand starts to shrink and the paint button locks. The rings
    // and main buttons are still hidden at that point and come back only near the end, once the
    // hand is small again.
    until(1.3);
    EXPECT_LT(g.find("Hand")->local_scale().x, 0.99f);
    EXPECT_FALSE(matte_open());
    EXPECT_EQ(g.find("focus_1_outer"), nullptr);
    until(2.05);
    EXPECT_EQ(g.find("main_buttons"), nullptr);
    until(2.2);
    EXPECT_NE(g.find("main_buttons"), nullptr);
    EXPECT_NE(g.find("focus_1_outer"), nullptr);
    EXPECT_EQ(g.find("focus_3_outer"), nullptr);
    EXPECT_NEAR(g.find("Hand")->local_scale().x, 0.2f, 1e-4);
    EXPECT_EQ(s->fingers_finished(), 1);
    EXPECT_NE(g.find("Next_button"), nullptr);  // offered once the first finger is done
}

TEST_F(NailArt, RingsSpinBothWaysForTheWholeScene) {
    auto angles = [&] {
        std::vector<float> a;
        // The outer ring goes in before the inner one for each finger, so even indices are outer
        // rings and odd ones inner. The sign expected below relies on this order.
        for (int f = 1; f <= 5; ++f)
            for (const char* which : {"_outer", "_inner"})
                a.push_back(g.find("focus_" + std::to_string(f) + which)->world_euler().z);
        return a;
    };
    g.seconds(40);  // past the end of the first 36-second pass
    const auto before = angles();
    g.seconds(0.5);
    const auto after = angles();
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The remainder folds the difference into -180 to 180, so a ring that passes the full turn
        // still reads correctly: from 350 to 40 the raw difference is -310 and the result is 50.
        const float turned = std::remainder(after[i] - before[i], 360.0f);
        // Fifty degrees in half a second is 100 degrees a second, so a 36-second pass makes
        // exactly ten full turns and the next can begin without a jump.
        EXPECT_NEAR(turned, i % 2 == 0 ? -50 : 50, 1.5) << i;
    }
}

TEST_F(NailArt, GalleryHidesExactlyTheInterfaceElementsAndShowsThemAllAgain) {
    g.find("Next_canvas")->set_active(false);  // hidden before the gallery opens
    op("Galley_View");
    EXPECT_NE(g.find("Gallery_Canvas"), nullptr);
    EXPECT_EQ(g.find("main_buttons"), nullptr);
    EXPECT_EQ(g.find("Next_canvas"), nullptr);
    EXPECT_NE(g.find("Hand"), nullptr);
    EXPECT_EQ(g.find("GalleryPicture")->get_component<engine::UiImage>()->sprite.name, "");  // nothing saved yet
    op("Galley_OFF");
    EXPECT_EQ(g.find("Gallery_Canvas"), nullptr);
    EXPECT_NE(g.find("main_buttons"), nullptr);
    // This canvas was already hidden when the gallery opened, yet closing shows it. Closing
    // activates the whole list and does not restore the earlier state of each element.
    EXPECT_NE(g.find("Next_canvas"), nullptr);
}

TEST_F(NailArt, NextLeavesForDressUpHalfASecondAfterThePress) {
    op("Next_level");
    // The two waits bracket the delay: after 0.45 seconds the scene must still be here, and after
    // 0.55 it must have gone.
    g.seconds(0.45);
    EXPECT_EQ(g.world().scene_name(), "Nail_Art_Scene");
    g.seconds(0.1);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 3);
}

TEST_F(NailArt, BackWhileARoutineWaitsLeavesForTheMenuAndTheRoutineNeverResumes) {
    choose(2);
    // After its wait this routine asks for "RotationManager", which the loading screen lacks:
    // resuming there would log that.
    op("White_Texture_Next");
    g.seconds(0.5);
    // Only lines logged after this point are searched, so mentions of RotationManager from the
    // scene's own start or play do not count. The three seconds that follow outlast the routine's
    // wait.
    const std::size_t lines = g.world().log().lines().size();
    g.escape();
    g.frames(1);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    g.seconds(3);
    for (std::size_t i = lines; i < g.world().log().lines().size(); ++i)
        EXPECT_EQ(g.world().log().lines()[i].find("RotationManager"), std::string::npos) << g.world().log().lines()[i];
    EXPECT_EQ(g.find("ScriptObject"), nullptr);
}

TEST_F(NailArt, ASecondVisitStartsFresh) {
    // Every action here moves a value away from its start, so anything that outlived the scene,
    // such as a static field, would show in the checks after the second load.
    op("nail_shape_button_fun");
    op("bgs_Function");
    op("glove_but_fun");
    op("ring_but_fun");
    choose(2);
    op("stickers_but_fun", 1);
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    g.frames(2);
    auto* again = g.find("ScriptObject")->get_component<Nail_Art_Scene>();
    EXPECT_EQ(again->selected_finger(), -1);
    EXPECT_EQ(again->shape(), 0);
    EXPECT_EQ(again->background(), 1);
    EXPECT_EQ(again->glove_number(), 0);
    EXPECT_EQ(again->ring_number(), 0);
    EXPECT_TRUE(again->placed_items().empty());
    EXPECT_TRUE(again->del_focuses.empty());
    EXPECT_NEAR(g.find("Hand")->local_scale().x, 0.2f, 1e-6);
    EXPECT_FALSE(again->matte_btn->interactable);
}

}  // namespace

namespace {

// Counts the nail's tiles that no longer show the blank sprite, whatever paint they carry. The tag
// test skips other children of the nail, and the nail must be active, as the look-up is not
// checked.
int painted_tiles(TestGame& g, int finger) {
    int n = 0;
    for (auto* t : g.find("appearent_nail_" + std::to_string(finger))->children())
        if (t->tag() == "msk_1") n += t->get_component<engine::SpriteRenderer>()->sprite.name != "nailart/tile";
    return n;
}

}  // namespace

TEST_F(NailArt, PaintedTilesDrawOneOrderAboveBlankOnes) {
    choose(2);
    op("matte_nail_paint_sel_but", 2);
    g.frames(1);
    g.child_drag({{-1.1f, 2.0f}, {1.1f, 2.0f}});
    int painted = 0, blank = 0;
    for (auto* t : g.find("appearent_nail_2")->children()) {
        if (t->tag() != "msk_1") continue;
        auto* sr = t->get_component<engine::SpriteRenderer>();
        const bool is_painted = sr->sprite.name == "nailart/paint_tile_2";
        (is_painted ? painted : blank) += 1;
        EXPECT_EQ(sr->sorting_order, is_painted ? 7 : 6);
    }
    // These two counts guard the loop above: one short stroke must leave both painted and blank
    // tiles, or one of the two sorting orders would never have been tested.
    EXPECT_GT(painted, 5);
    EXPECT_GT(blank, 100);
}

TEST_F(NailArt, SwitchingFingerWithTheBrushOutPaintsNothingOnTheWay) {
    choose(2);
    op("matte_nail_paint_sel_but", 2);
    g.frames(1);
    g.child_drag({{-1.1f, 2.0f}, {1.1f, 2.0f}});
    const int before = painted_tiles(g, 2);
    // The tour visits every other nail and ends on finger 2 again, so its tiles pass under the
    // brush both leaving and returning. The count must match exactly, as even one extra tile means
    // that a moving hand was painted.
    for (int f : {5, 4, 1, 3, 2}) {
        op("Nail_Selection_Fun", f);
        g.seconds(1.1);
    }
    EXPECT_EQ(painted_tiles(g, 2), before);
}

TEST_F(NailArt, AfterASwitchMidPaintTheBrushPaintsOnlyWithTheNewFingersPaint) {
    choose(2);
    op("matte_nail_paint_sel_but", 3);
    g.frames(1);
    op("Nail_Selection_Fun", 3);  // the child picks another finger with the brush out
    g.seconds(1.1);
    op("matte_nail_paint_sel_but", 9);
    g.frames(1);
    // The stroke crosses the nail twice at different heights. Any tile still tied to the earlier
    // choice would turn up with paint 3, which is why both paints are counted separately.
    g.child_drag({{-1.1f, 2.2f}, {1.1f, 2.2f}, {1.1f, 1.9f}, {-1.1f, 1.9f}});
    int with_new = 0, with_old = 0;
    for (auto* t : g.find("appearent_nail_3")->children()) {
        if (t->tag() != "msk_1") continue;
        const std::string& p = t->get_component<engine::SpriteRenderer>()->sprite.name;
        with_new += p == "nailart/paint_tile_9";
        with_old += p == "nailart/paint_tile_3";
    }
    EXPECT_GT(with_new, 10);
    EXPECT_EQ(with_old, 0);
    EXPECT_EQ(g.find("brush_col_2"), nullptr);  // only the chosen nail's collider is out
}

// A scene with the component and one step button only: each missing named object is logged
// once when the scene starts, the steps that need it do nothing, and the rest of each step goes on.
TEST(NailArtFragment, MissingNamedObjectsAreLoggedOnceAndOnlyTheirStepsDoNothing) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({"objects": [
        {"name": "ScriptObject", "components": [{"type": "Nail_Art_Scene"}]},
        {"name": "Pattern_Next", "position": [8, 0, 0]}
    ]})"));
    g.frames(1);
    for (const char* name : {"empt", "Nail_Paint_Next", "Animal_Next", "White_Texture_Next", "Stickers_Next",
                             "Gems_Next"})
        EXPECT_EQ(g.log_count(std::string("Nail_Art_Scene on ScriptObject: no \"") + name + "\""), 1) << name;
    EXPECT_EQ(g.log_count("Nail_Art_Scene on ScriptObject: no RotationManager on \"RotationManager\""), 1);
    EXPECT_EQ(g.log_count("Nail_Art_Scene on ScriptObject: no ScreenshotPreview on \"Screen_Shot_OBJ\""), 1);

    engine::GameObject* script = g.find("ScriptObject");
    script->send_action("Animal_Next");
    g.seconds(2.1);
    // The only step button in this scene still slides in from x = 8, although the other objects
    // its step looks for are absent.
    EXPECT_NEAR(g.where("Pattern_Next").x, 3.98f, 0.01f);
    script->send_action("White_Texture_Next");
    g.seconds(1.1);
    // One line comes from the scene's start and the second from the routine, which asks for the
    // manager again after its wait.
    EXPECT_EQ(g.log_count("Nail_Art_Scene on ScriptObject: no RotationManager on \"RotationManager\""), 2);
}

// With no finger chosen a paint choice leaves every brush collider as it was.
TEST(NailArtFragment, APaintChosenBeforeAnyFingerLeavesTheBrushCollidersAlone) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({"objects": [
        {"name": "ScriptObject", "components": [{"type": "Nail_Art_Scene", "brush_col": ["bc1", "bc2"]}]},
        {"name": "bc1"},
        {"name": "bc2"}
    ]})"));
    g.frames(1);
    // Both pointers are fetched while the colliders are active, because a look-up by name would
    // return null for a hidden one. active_self can then report the flag either way.
    engine::GameObject* bc1 = g.find("bc1");
    engine::GameObject* bc2 = g.find("bc2");
    g.find("ScriptObject")->send_action("matte_nail_paint_sel_but", 3);
    g.frames(1);
    EXPECT_TRUE(bc1->active_self());
    EXPECT_TRUE(bc2->active_self());
}
