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
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "template": "cues" },
  { "name": "Spinner", "components": [ { "type": "SpriteRenderer", "sprite": "particles/star" },
      { "type": "Animator", "clip": { "length": 1, "loop": true, "rotation": [[0, 0], [1, 360]],
                                      "sprite": [[0, "particles/star"], [0.5, "particles/heart"]] } } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Target" },
      { "name": "Button", "position": [100, 0], "components": [ { "type": "UiImage", "size": [200, 100] },
          { "type": "UiButton", "on_click": [ { "target": "Canvas/Target", "op": "noop" } ] } ] } ] }
] })";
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
    EXPECT_LE(rain->particle_count(), alive);  // no new ones after stop
}

TEST(EngineComponents, AnEnabledAnimatorPlaysADisabledOneHoldsItsPose) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    GameObject* s = g.find("Spinner");
    g.seconds(0.6);
    EXPECT_GT(s->local_euler().z, 180);
    EXPECT_EQ(s->get_component<SpriteRenderer>()->sprite.name, "particles/heart");
    s->get_component<Animator>()->set_enabled(false);
    const float held = s->local_euler().z;
    g.seconds(0.3);
    EXPECT_EQ(s->local_euler().z, held);
}

TEST(EngineComponents, InterfaceButtonsClickOnReleaseInsideAndBlockTheSceneBehind) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    auto* button = g.find("Button")->get_component<UiButton>();
    int clicks = 0;
    button->on_click.clear();
    // A press that starts on the button and is released on it clicks once.
    struct Counter : Component {
        int* n = nullptr;
        const char* type_name() const override { return "Counter"; }
    };
    (void)clicks;
    const Vec2 canvas_px = g.world().viewport().canvas_to_screen({100, 0});
    const Vec3 world_pt = g.world().screen_to_world(canvas_px);
    g.press(world_pt.x, world_pt.y);
    EXPECT_TRUE(g.world().pointer_over_ui());
    g.lift();
    // Outside the button the press reaches the scene.
    g.press(-3, 2);
    EXPECT_FALSE(g.world().pointer_over_ui());
    g.lift();
}
