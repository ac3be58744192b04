// Nail art figures on the real scene: a frame of brushing at full speed with all five nails'
// tile grids built (their colliders live) and the ten rings spinning, and the draw calls of
// the busiest frame (five painted nails, stickers and gems, rings) through the GL renderer
// (needs a display, e.g. xvfb-run), once with few and once with many painted tiles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "bench_support.h"

namespace {

void run(app::GameSession& s, double seconds) {
    const double end = s.world().time().time + seconds;
    while (s.world().time().time < end) s.frame();
}

void finger(app::GameSession& s, engine::ScriptedEvent::Kind kind, float x, float y) {
    s.headless()->add_events({{kind, s.world().time().time, {x, y}, 0}});
    s.frame();
}

// Brushes the nail in the middle of the view in `rows` rows from the top.
void brush_rows(app::GameSession& s, int rows) {
    finger(s, engine::ScriptedEvent::Down, -1.1f, 2.77f);
    for (int r = 0; r < rows; ++r) {
        const float y = 2.77f - 0.25f * static_cast<float>(r);
        for (int i = 0; i <= 20; ++i) {
            const float u = static_cast<float>(i) / 20;
            finger(s, engine::ScriptedEvent::Move, (r % 2 ? 1.1f : -1.1f) * (1 - 2 * u), y);
        }
    }
    finger(s, engine::ScriptedEvent::Up, 0, 0);
}

// Every finger chosen in turn with a paint, so each nail's grid is built at its pose;
// `rows` rows painted on each and a sticker and a gem placed; every tile's collider stays
// live. Ends in the close-up of finger 2, or (overview) back in the overview.
bool prepare(app::GameSession& s, benchmark::State& state, int rows, bool overview) {
    if (!s.world().load_scene_now("Nail_Art_Scene")) {
        state.SkipWithError("Nail_Art_Scene did not load");
        return false;
    }
    engine::GameObject* script = s.world().find("ScriptObject");
    s.frame();
    for (int f : {1, 3, 4, 5, 2}) {
        // The previous brush collider is put away as the paint step's end does, so the
        // hand's swing paints nothing on the way.
        for (int k = 1; k <= 5; ++k)
            if (auto* col = s.world().find("brush_col_" + std::to_string(k))) col->set_active(false);
        script->send_action("Nail_Selection_Fun", f);
        run(s, 1.1);
        script->send_action("matte_nail_paint_sel_but", 4 * f);
        s.frame();
        brush_rows(s, rows);
        script->send_action("stickers_but_fun", f);
        script->send_action("gems_but_fun", f);
    }
    if (overview) {
        script->send_action("hand_button_fun");
        run(s, 1.2);
    }
    return true;
}

void BM_BrushFrameAllGridsBuilt(benchmark::State& state) {
    app::GameSession s(bench_support::headless("nailspa-bench-nailart"));
    if (!prepare(s, state, 1, false)) return;
    const auto tiles = s.world().find_with_tag("msk_1").size();
    finger(s, engine::ScriptedEvent::Down, 0, 2.5f);
    long long i = 0;
    for (auto _ : state) {
        // Side to side across the nail about twice a second, drifting up and down.
        const float t = static_cast<float>(i++) / 60.0f;
        s.headless()->add_events({{engine::ScriptedEvent::Move, s.world().time().time,
                                   {1.1f * std::sin(t * 12.0f), 1.07f + 1.6f * std::sin(t * 1.7f)}, 0}});
        s.frame();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_BrushFrameAllGridsBuilt)->Unit(benchmark::kMicrosecond);

// Draw calls of the overview with everything on it; the first argument is how many rows of
// each nail are painted (1: a few tiles each; 15: nearly all); the second 1 rejects hidden
// layers (as the game draws), 0 takes the plain path.
void BM_BusiestFrameDrawCalls(benchmark::State& state) {
    app::GameSession s(bench_support::headless("nailspa-bench-nailart"));
    if (!prepare(s, state, static_cast<int>(state.range(0)), true)) return;
    const auto window = bench_support::hidden_window(state);
    if (!window) return;
    window->renderer().set_plain_path(state.range(1) == 0);
    const engine::DrawList frame = s.headless()->last_frame();
    for (int i = 0; i < 3; ++i) window->render(frame);  // loads the textures
    for (auto _ : state) {
        window->render(frame);
        glFinish();
    }
    int painted = 0;
    for (auto* t : s.world().find_with_tag("msk_1"))
        painted += t->get_component<engine::SpriteRenderer>()->sprite.name != "nailart/tile";
    state.counters["draw_calls"] = window->last_frame_stats().draw_calls;
    state.counters["blended_views"] = window->last_frame_stats().blended_views;
    state.counters["opaque"] = window->last_frame_stats().opaque;
    state.counters["sprites"] = static_cast<double>(frame.sprites.size());
    state.counters["painted_tiles"] = painted;
}
BENCHMARK(BM_BusiestFrameDrawCalls)->ArgsProduct({{1, 15}, {0, 1}})->Unit(benchmark::kMicrosecond);

BENCHMARK(bench_support::floor_blended_window_quad)->Name("BM_FloorBlendedWindowQuad")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
