// The room component's operations, called the way its controls call them: the two arrows
// together, the scroll resetting the view's height and depth, choices without a match, the
// fit of the camera, and a scene missing the objects the component looks up.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"
#include "scenes/room/main_grid_item_selection.h"
#include "support/harness.h"

using engine::Vec3;
using testing_support::TestGame;

namespace {

// The tests call the component's methods directly on the real scene, so no touch input or buttons
// take part. Each test gets a freshly loaded scene, and nothing a test places or scrolls carries
// over.
class RoomComponent : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use room
        // without checking it again.
        ASSERT_TRUE(g.load("RoomDecorationSCene"));
        g.frames(1);
        room = g.find("ScriptObject")->get_component<MainGridItemSelection>();
        ASSERT_NE(room, nullptr);
    }
    engine::GameObject& view() { return *g.find("Main Camera"); }
    bool drag_sound_playing() { return g.find("DragSound")->get_component<engine::AudioSource>()->is_playing(); }
    int pieces() { return static_cast<int>(g.find("Furniture")->children().size()); }
    TestGame g;
    MainGridItemSelection* room = nullptr;
};

TEST_F(RoomComponent, BothArrowsHeldCancelAndReleasingOneStopsTheSoundWhileTheViewMoves) {
    room->left_btn_down();
    room->right_btn_down();
    // Each held arrow moves the view 0.05 a frame in its own direction, so ten frames with both
    // held add up to 0.
    g.frames(10);
    EXPECT_NEAR(view().world_position().x, 0.0f, 1e-5f);
    room->left_btn_up();
    // The sound stops on any release, even though the right arrow is still held and goes on moving
    // the view: 10 frames of 0.05 give 0.5.
    EXPECT_FALSE(drag_sound_playing());
    g.frames(10);
    EXPECT_NEAR(view().world_position().x, 0.5f, 1e-4f);
}

TEST_F(RoomComponent, EveryScrollStepPutsTheViewBackAtHeightZeroAndDepthMinusTen) {
    // A start off the usual height and depth shows what a step keeps: x goes from 1 to 1.05, while
    // y = 2 and z = -3 are overwritten.
    view().set_world_position({1, 2, -3});
    room->right_btn_down();
    g.frames(1);
    EXPECT_EQ(view().world_position(), (Vec3{1.05f, 0, -10}));
}

TEST_F(RoomComponent, AChoiceWithoutAMatchGivesOnlyTheCues) {
    struct Case { const char* op; int k; };
    // The numbers lie outside what each operation can match; for main_grid_selection both 0 and 10
    // are tried, one from either end.
    const Case cases[] = {{"bed_inst_function", 9},  {"shelf_inst_function", 0}, {"wall_change_fun", 7},
                          {"floor_change_fun", 0},   {"main_grid_selection", 0}, {"main_grid_selection", 10}};
    auto& burst = *g.find("Hit_03")->get_component<engine::ParticleEffect>();
    auto& click = *g.find("ClickSound")->get_component<engine::AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.k);
        // Both cues are stopped before each case, so finding them playing afterwards proves that
        // this very call started them.
        burst.stop();
        click.stop();
        g.find("ScriptObject")->send_action(c.op, c.k);
        EXPECT_TRUE(burst.is_playing());
        EXPECT_TRUE(click.is_playing());
        EXPECT_EQ(pieces(), 0);
        EXPECT_FALSE(g.find("BackWallpaper")->get_component<engine::SpriteRenderer>()->enabled());
        EXPECT_FALSE(g.find("Floors")->get_component<engine::SpriteRenderer>()->enabled());
        EXPECT_NE(g.find("MainGrid"), nullptr);
        EXPECT_EQ(g.find("SubGrid"), nullptr);
    }
    // Only the bed case asks for a template by the name Bed9, and it reports the miss once instead
    // of placing a piece.
    EXPECT_EQ(g.log_count("Missing template: Bed9"), 1);
}

TEST_F(RoomComponent, TheCameraFillsWithMoreRoomAndTheRoomCoversTheWidestViewAtEitherEnd) {
    const auto& cam = *view().get_component<engine::Camera>();
    EXPECT_FALSE(cam.stretch_to_fit);
    EXPECT_FLOAT_EQ(cam.aspect, MainGridItemSelection::kNarrowestAspect);
    EXPECT_FLOAT_EQ(cam.max_aspect, MainGridItemSelection::kWidestAspect);
    // The view's edge at the furthest it can scroll, in the widest window that still fills.
    const float edge = MainGridItemSelection::kScrollLimit + MainGridItemSelection::kScrollStep +
                       cam.orthographic_size * cam.max_aspect;
    // A held arrow stops on the first step past the limit, not on the limit itself, so the edge
    // includes one whole extra step. A picture narrower than this would show a gap at the end of
    // the room.
    for (const char* name : {"Backdrop", "BackWallpaper", "Floors"}) {
        SCOPED_TRACE(name);
        const engine::GameObject& o = *g.find(name);
        // The width comes from the sprite alone, so an object's scale is not counted, and a
        // picture whose renderer is still switched off can be measured too.
        const float half = g.world().assets().sprite_size(o.get_component<engine::SpriteRenderer>()->sprite.name).x / 2;
        EXPECT_GE(o.world_position().x + half, edge);
        EXPECT_LE(o.world_position().x - half, -edge);
    }
}

TEST(RoomComponentAlone, MissingSceneObjectsMakeOnlyTheirStepsDoNothing) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({ "objects": [
      { "name": "View", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "ScriptObject", "components": [ { "type": "MainGridItemSelection", "main": "View",
                                                  "walls": ["room/wallpaper_1"] } ] } ] })"));
    g.frames(1);
    auto* room = g.find("ScriptObject")->get_component<MainGridItemSelection>();
    // One frame is enough for each missing object to be reported, and each is reported once.
    for (const char* line : {"MainGridItemSelection on ScriptObject: no BackWallpaper",
                             "MainGridItemSelection on ScriptObject: no next-button",
                             "MainGridItemSelection on ScriptObject: no camera on \"Main Camera\""})
        EXPECT_EQ(g.log_count(line), 1) << line;
    // Wallpaper 1 is in the list, so the call gets as far as looking for the wall object and
    // reports its absence a second time.
    room->wall_change_fun(1);
    EXPECT_EQ(g.log_count("MainGridItemSelection on ScriptObject: no BackWallpaper"), 2);
    // The scroll still runs: it needs only the view.
    room->left_btn_down();
    g.frames(2);
    // Two steps of 0.05 to the left. The view moved is the object named by "main", although no
    // "Main Camera" exists.
    EXPECT_NEAR(g.find("View")->world_position().x, -0.1f, 1e-5f);
}

}  // namespace
