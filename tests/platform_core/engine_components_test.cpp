// Sound, particles, animation and the user interface as scenes use them.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/render/animator_component.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"
#include "support/harness.h"

using namespace engine;
using testing_support::TestGame;

namespace {
// Loads the same small scene into a fresh game for each test, then drives it by calls, elapsed
// frames or seconds, and pointer input. The checks read what the components expose afterwards:
// playing voices, particle counts, the pose and sprite, or the click count. Clicks travel from the
// button's on_click entry to an operation on Target, so the scene's names and paths must match the
// strings the tests look up.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "template": "cues" },
  { "name": "Spinner", "components": [ { "type": "SpriteRenderer", "sprite": "particles/star" },
      { "type": "Animator", "clip": { "length": 1, "loop": true, "rotation": [[0, 0], [1, 360]],
                                      "sprite": [[0, "particles/star"], [0.5, "particles/heart"]] } } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Target", "components": [ { "type": "Recorder" } ] },
      { "name": "Button", "position": [100, 0], "components": [ { "type": "UiImage", "size": [200, 100] },
          { "type": "UiButton", "on_click": [ { "target": "Canvas/Target", "op": "hit" } ] } ] } ] }
] })";
// The button's target counts clicks with the Recorder test component (lifecycle_test.cpp).
}  // namespace

TEST(EngineComponents, RestartingASourceRestartsItsClipWithoutOverlap) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    auto* src = g.find("click_1")->get_component<AudioSource>();
    src->play();
    EXPECT_TRUE(src->is_playing());
    src->play();
    EXPECT_TRUE(src->is_playing());
    int playing = 0;
    auto& audio = g.backend().null_audio();
    // Each playing voice adds 1, so a second play() that left the first voice running would make
    // the sum 2.
    for (VoiceId v = 1; v < 10; ++v) playing += audio.is_playing(v);
    EXPECT_EQ(playing, 1);
    src->stop();
    EXPECT_FALSE(src->is_playing());
}

TEST(EngineComponents, ParticlesBurstOnPlayAndStopEndsEmission) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    auto* hit = g.find("Hit_03")->get_component<ParticleEffect>();
    EXPECT_EQ(hit->particle_count(), 0u);
    hit->play();
    g.frames(2);
    EXPECT_EQ(hit->particle_count(), 24u);
    EXPECT_GT(g.backend().last_frame().sprites.size(), 20u);  // drawn
    g.seconds(1.5);
    EXPECT_EQ(hit->particle_count(), 0u);  // all lived out
    auto* rain = g.find("particles_set_1")->get_component<ParticleEffect>();
    rain->play();
    g.seconds(0.5);
    rain->stop();
    EXPECT_FALSE(rain->is_playing());
    const auto alive = rain->particle_count();
    g.frames(1);
    // The bound is not an equality because particles already alive may expire during this frame.
    EXPECT_LE(rain->particle_count(), alive);  // no new ones after stop
}

TEST(EngineComponents, AnEnabledAnimatorPlaysADisabledOneHoldsItsPose) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    GameObject* s = g.find("Spinner");
    // At 0.6 s of the 1 s clip the rotation is about 0.6 * 360 = 216 degrees, and the sprite key
    // at 0.5 has passed.
    g.seconds(0.6);
    EXPECT_GT(s->local_euler().z, 180);
    EXPECT_EQ(s->get_component<SpriteRenderer>()->sprite.name, "particles/heart");
    s->get_component<Animator>()->set_enabled(false);
    const float held = s->local_euler().z;
    g.seconds(0.3);
    // Exact equality holds only if nothing writes the rotation; a running clip would have moved on
    // to about 324 degrees.
    EXPECT_EQ(s->local_euler().z, held);
}

TEST(EngineComponents, InterfaceButtonsClickOnReleaseInsideAndBlockTheSceneBehind) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    g.frames(1);
    // Presses take world coordinates, so canvas points go through the screen first.
    auto at_canvas = [&](float x, float y) { return g.world().screen_to_world(g.world().viewport().canvas_to_screen({x, y})); };
    // Recorder has no header to include, so its counter is read by field name through the type
    // description. This relies on Recorder being the first component on Target.
    auto hits = [&] { return g.find("Target")->get_components<Component>().front()->type()->field("hits")->write(
                          *g.find("Target")->get_components<Component>().front()).get<int>(); };
    // The first point is the button's own position; the second is 400 units to its left, beyond
    // its width of 200.
    const Vec3 on = at_canvas(100, 0), off = at_canvas(-300, 200);
    g.press(on.x, on.y);
    EXPECT_TRUE(g.world().pointer_over_ui());
    g.lift();
    EXPECT_EQ(hits(), 1);
    // Pressed on the button, released elsewhere: no click.
    g.press(on.x, on.y);
    g.move(off.x, off.y);
    g.lift();
    EXPECT_EQ(hits(), 1);
    // Not interactable: no click.
    g.find("Button")->get_component<UiButton>()->interactable = false;
    g.press(on.x, on.y);
    g.lift();
    // The count is cumulative, so 1 is still the first click.
    EXPECT_EQ(hits(), 1);
    // Outside the interface the press reaches the scene.
    g.press(off.x, off.y);
    EXPECT_FALSE(g.world().pointer_over_ui());
    g.lift();
}
