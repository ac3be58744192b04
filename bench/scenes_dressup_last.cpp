// Dress-up and last-scene figures: a frame's game logic in dress-up with the dress panel
// open and the next button sliding, and in the last scene with many bites on the cake; and
// the draw calls of each scene's frame through the real renderer (needs a display).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "bench_support.h"

namespace {

// A tap as a child gives it, on a world point, through the headless input.
void tap(app::GameSession& s, engine::Vec2 p) {
    auto& w = s.world();
    s.headless()->add_events({{engine::ScriptedEvent::Down, w.time().time, p, 0}});
    s.frame();
    for (int i = 0; i < 6; ++i) s.frame();
    s.headless()->add_events({{engine::ScriptedEvent::Up, w.time().time, p, 0}});
    for (int i = 0; i < 12; ++i) s.frame();
}

engine::Vec2 on_screen(app::GameSession& s, const char* name) {
    auto& w = s.world();
    engine::GameObject* o = w.find(name);
    const engine::Vec3 p = o->world_position();
    if (!o->get_component<engine::UiElement>()) return {p.x, p.y};
    const engine::Viewport vp = w.viewport();
    return vp.screen_to_world(vp.canvas_to_screen({p.x, p.y}));
}

// Dress-up with the dresses open, dress 10 on and the next button on its way in.
std::unique_ptr<app::GameSession> dressed_up() {
    auto s = std::make_unique<app::GameSession>(bench_support::headless());
    s->world().load_scene_now("DressUpScenes");
    for (int i = 0; i < 30; ++i) s->frame();
    tap(*s, on_screen(*s, "DressesButton"));
    tap(*s, on_screen(*s, "DressCell_10"));
    return s;
}

// The last scene with `bites` bites spread over the cake.
std::unique_ptr<app::GameSession> bitten(int bites) {
    auto s = std::make_unique<app::GameSession>(bench_support::headless());
    s->world().load_scene_now("LastScene");
    for (int i = 0; i < 30; ++i) s->frame();
    for (int i = 0; i < bites; ++i) tap(*s, {-2.1f + 4.2f * float(i % 20) / 19.0f, -1.8f + 1.7f * float(i / 20 % 10) / 9.0f});
    return s;
}

void BM_DressUpFrameLogic(benchmark::State& state) {
    auto s = dressed_up();
    for (auto _ : state) s->frame();
}
BENCHMARK(BM_DressUpFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_LastSceneFrameLogic(benchmark::State& state) {
    auto s = bitten(static_cast<int>(state.range(0)));
    for (auto _ : state) s->frame();
    state.counters["bites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LastSceneFrameLogic)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

// Draw calls of one scene frame through the real renderer.
void draw_calls(benchmark::State& state, app::GameSession& s) {
    auto o = bench_support::hidden_window_options();
    o.content_root = s.world().content().root();
    const auto backend = bench_support::hidden_window(state, o);
    if (!backend) return;
    const engine::DrawList frame = s.world().build_draw_list();
    backend->render(frame);  // loads the textures
    for (auto _ : state) backend->render(frame);
    state.counters["draw_calls"] = backend->last_frame_stats().draw_calls;
    state.counters["sprites"] = backend->last_frame_stats().sprites;
}

void BM_DressUpDrawCalls(benchmark::State& state) {
    auto s = dressed_up();
    draw_calls(state, *s);
}
BENCHMARK(BM_DressUpDrawCalls)->Unit(benchmark::kMicrosecond);

void BM_LastSceneDrawCalls(benchmark::State& state) {
    auto s = bitten(static_cast<int>(state.range(0)));
    draw_calls(state, *s);
}
BENCHMARK(BM_LastSceneDrawCalls)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
