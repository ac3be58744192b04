// Interaction figures: a frame of the nail art paint step with all five nails' tile grids
// built (about 1,000 trigger tiles) and the brush following a moving finger, the physics step
// of that frame alone, and building the tile grid of one nail.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "backends/headless/headless_backend.h"
#include "interaction/mask_script.h"
#include "platform/core/world.h"
#include "bench_support.h"

namespace {

// Five nails side by side, each a cols x rows grid of 0.2-unit tiles; one brush collider
// under the brush (the selected finger's) carries a trigger volume, the others only build.
std::string paint_scene(int cols, int rows, int nails) {
    std::ostringstream s;
    s << R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "ScriptObject", "components": [ { "type": "Nail_Art_Scene", "nail_paint_sprites": ["nailart/paint_tile_1"] } ] },
  { "name": "bubbles", "components": [ { "type": "AudioSource", "clip": "sfx/click_1" } ] },
  { "name": "Tiles" })";
    const float w = cols * 0.2f, h = rows * 0.2f;
    for (int k = 0; k < nails; ++k) {
        const float x0 = -nails * w / 2 + k * w;
        s << R"(, { "name": "start_)" << k << R"(", "position": [)" << x0 << ", " << h / 2 << R"(] })"
          << R"(, { "name": "end_)" << k << R"(", "position": [)" << x0 + w - 0.1f << ", " << -h / 2 << R"(] })";
    }
    s << R"(, { "name": "Brush", "position": [10, 0, 0], "components": [ { "type": "Brush_Drag" } ], "children": [)";
    for (int k = 0; k < nails; ++k) {
        if (k) s << ",";
        s << R"({ "name": "brush_col_)" << k << R"(", "components": [)";
        if (k == 0) s << R"({ "type": "BoxCollider", "is_trigger": true, "size": [0.3, 0.3, 0.2] }, )";
        s << R"({ "type": "Mask_Script", "start_point": "start_)" << k << R"(", "end_point": "end_)" << k
          << R"(", "Tag_String": "msk_1", "clone_obj": "Tiles", "scrpt_obj": "ScriptObject" } ] })";
    }
    s << "] } ] }";
    return s.str();
}

void finger(app::GameSession& s, engine::ScriptedEvent::Kind kind, float x, float y) {
    s.headless()->add_events({{kind, s.world().time().time, {x, y}, 0}});
}

// Five nails of 10 x 20 tiles with their grids built, ready to paint.
bool load_five_nails(app::GameSession& s, benchmark::State& state) {
    if (!s.world().load_scene_json("Bench", "bench", paint_scene(10, 20, 5))) {
        state.SkipWithError("scene did not load");
        return false;
    }
    s.frame();
    s.world().find("brush_col_0")->send_action("sprite_pass");
    return true;
}

void BM_PaintFrameFiveNailsMovingBrush(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    if (!load_five_nails(s, state)) return;
    const auto tiles = s.world().find("Tiles")->children().size();
    finger(s, engine::ScriptedEvent::Down, -4, 0);
    s.frame();
    // The finger rubs back and forth across all five nails at about 6 units per second.
    long long i = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++) / 60.0f;
        finger(s, engine::ScriptedEvent::Move, 4.5f * std::sin(t * 1.3f), 1.8f * std::sin(t * 3.1f));
        s.frame();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_PaintFrameFiveNailsMovingBrush)->Unit(benchmark::kMicrosecond);

// The physics part of that frame alone: push the poses of every collider and step, with the
// brush moved along the same path each time.
void BM_PhysicsStepFiveNailsMovingBrush(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    if (!load_five_nails(s, state)) return;
    engine::GameObject* brush = s.world().find("Brush");
    long long i = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++) / 60.0f;
        brush->set_local_position({4.5f * std::sin(t * 1.3f), 1.8f * std::sin(t * 3.1f), 0});
        s.world().step_physics();
    }
}
BENCHMARK(BM_PhysicsStepFiveNailsMovingBrush)->Unit(benchmark::kMicrosecond);

void BM_BuildOneNailGrid(benchmark::State& state) {
    const int cols = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    app::GameSession s(bench_support::headless());
    if (!s.world().load_scene_json("Bench", "bench", paint_scene(cols, rows, 1))) {
        state.SkipWithError("scene did not load");
        return;
    }
    s.frame();
    auto* mask = s.world().find("brush_col_0")->get_component<Mask_Script>();
    engine::GameObject* parent = s.world().find("Tiles");
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* t : std::vector<engine::GameObject*>(parent->children())) s.world().destroy(*t);
        s.frame();
        state.ResumeTiming();
        mask->instantiate_fun();
    }
    state.counters["tiles"] = static_cast<double>(parent->children().size());
}
BENCHMARK(BM_BuildOneNailGrid)->Args({6, 9})->Args({10, 20})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
