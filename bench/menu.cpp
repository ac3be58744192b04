// The menu's frames drawn by the real renderer in a hidden window (run under xvfb-run), its
// logic running headless and untimed, against a window-sized blended quad in the same run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/app.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "bench_support.h"

namespace {

// Argument 1: as the game draws; 0: the plain path (every sprite blended in list order).
void BM_MenuDrawn(benchmark::State& state) {
    app::GameSession s(bench_support::headless("nailspa-bench-menu"));
    if (!s.world().load_scene_now("MainScene")) {
        state.SkipWithError("MainScene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) s.frame();  // the menu's entrance played
    const auto window = bench_support::hidden_window(state);
    if (!window) return;
    window->renderer().set_plain_path(state.range(0) == 0);
    for (int i = 0; i < 3; ++i) window->render(s.headless()->last_frame());  // loads the textures
    for (auto _ : state) {
        state.PauseTiming();
        s.frame();
        state.ResumeTiming();
        window->render(s.headless()->last_frame());
        glFinish();
    }
    state.counters["draw_calls"] = window->last_frame_stats().draw_calls;
    state.counters["blended_views"] = window->last_frame_stats().blended_views;
    state.counters["sprites"] = window->last_frame_stats().sprites;
}
BENCHMARK(BM_MenuDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK(bench_support::floor_blended_window_quad)->Name("BM_FloorBlendedWindowQuad")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
