// Hand spa figures: the busiest frame of the spa (the shower dragged over every bubble and
// drop of the hand while drop routines wait, arrows bounce and bubbles fall), timed as the
// whole headless frame and as its logic steps alone; and the draw calls of a spa frame with
// more and more bubbles on the hand, and the shower's frames drawn (run under xvfb-run for
// those).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/app.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "interaction/vexa_button.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "bench_support.h"

namespace {

void finger(app::GameSession& s, engine::ScriptedEvent::Kind kind, engine::Vec2 p) {
    s.headless()->add_events({{kind, s.world().time().time, p, 0}});
}

void run_seconds(app::GameSession& s, double t) {
    const double end = s.world().time().time + t;
    while (s.world().time().time < end) s.frame();
}

engine::Vec2 at(app::GameSession& s, const char* name) {
    const auto p = s.world().find(name)->world_position();
    return {p.x, p.y};
}

// The spa at its second stage with the shower held over the hand, and the finger path that
// takes the spray over every bubble and drop at 6 units a second, one point per frame.
struct ShowerPass {
    std::unique_ptr<app::GameSession> s = std::make_unique<app::GameSession>(bench_support::headless());
    std::vector<engine::Vec2> path;

    bool begin() {
        if (!s->world().load_scene_now("HandSpaScene")) return false;
        run_seconds(*s, 0.5);
        // Through the soap stage's gate: the shower's button is pressed as a child would.
        s->world().find("button2")->get_component<VexaButton>()->set_enabled(true);
        finger(*s, engine::ScriptedEvent::Down, at(*s, "button2"));
        s->frame();
        run_seconds(*s, 0.1);
        finger(*s, engine::ScriptedEvent::Up, at(*s, "button2"));
        run_seconds(*s, 1.2);
        const engine::Vec2 grip = at(*s, "shower-copy");
        finger(*s, engine::ScriptedEvent::Down, grip);
        run_seconds(*s, 0.6);  // tilted
        engine::GameObject* shower = s->world().find("shower-copy");
        engine::Vec2 spray = grip;
        for (auto* c : shower->get_components<engine::BoxCollider>())
            if (c->is_trigger) {
                const auto w = shower->world_matrix().apply(c->center);
                spray = {w.x, w.y};
            }
        std::vector<engine::GameObject*> targets = s->world().find_with_tag("SoapBubbles");
        for (auto* d : s->world().find_with_tag("WaterDrops")) targets.push_back(d);
        std::sort(targets.begin(), targets.end(),
                  [](auto* a, auto* b) { return a->world_position().x < b->world_position().x; });
        engine::Vec2 from = grip;
        for (auto* t : targets) {
            const auto p = t->world_position();
            const engine::Vec2 to{grip.x + p.x - spray.x, grip.y + p.y - spray.y};
            const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / (6.0f / 60)));
            for (int i = 1; i <= steps; ++i)
                path.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            from = to;
        }
        return true;
    }
};

// Each iteration is one frame of the pass; a fresh scene starts when a pass ends (untimed).
template <class Step>
void shower_frames(benchmark::State& state, Step step) {
    auto pass = std::make_unique<ShowerPass>();
    if (!pass->begin()) {
        state.SkipWithError("HandSpaScene did not load");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == pass->path.size()) {
            state.PauseTiming();
            pass = std::make_unique<ShowerPass>();
            pass->begin();
            i = 0;
            state.ResumeTiming();
        }
        finger(*pass->s, engine::ScriptedEvent::Move, pass->path[i++]);
        step(*pass->s);
    }
    state.counters["frames_per_pass"] = static_cast<double>(pass->path.size());
}

// The whole headless frame: input, physics with the swept contacts, pointer, updates,
// routines, tweens, the draw list and the headless backend's (empty) render.
void BM_SpaShowerOverHandWholeFrame(benchmark::State& state) {
    shower_frames(state, [](app::GameSession& s) { s.frame(); });
}
BENCHMARK(BM_SpaShowerOverHandWholeFrame)->Unit(benchmark::kMicrosecond);

// The engine logic of the same frames alone: the world's steps 2 to 6 and 8 (no draw list).
void BM_SpaShowerOverHandLogicOnly(benchmark::State& state) {
    shower_frames(state, [](app::GameSession& s) {
        engine::World& w = s.world();
        w.input_mut().begin_frame();
        s.headless()->poll(w.input_mut());
        const auto t = s.headless()->advance_time();
        w.begin_frame(t.dt, t.real_dt);
        w.step_physics();
        w.step_pointer();
        w.step_update();
        w.step_routines();
        w.step_tweens();
        w.step_end_of_frame();
        w.step_cleanup();
    });
}
BENCHMARK(BM_SpaShowerOverHandLogicOnly)->Unit(benchmark::kMicrosecond);

// Draw calls of the spa's first frame with the hand's bubbles copied `range(0)` times over,
// drawn by the real renderer in a hidden window.
void BM_SpaDrawCallsWithMoreBubbles(benchmark::State& state) {
    const auto window = bench_support::hidden_window(state);
    if (!window) return;
    app::GameSession s(bench_support::headless());
    if (!s.world().load_scene_now("HandSpaScene")) {
        state.SkipWithError("HandSpaScene did not load");
        return;
    }
    s.frame();
    const auto bubbles = s.world().find_with_tag("SoapBubbles");
    for (int copy = 1; copy < state.range(0); ++copy)
        for (auto* b : bubbles) {
            auto p = b->world_position();
            s.world().instantiate(*b, b->parent(), engine::Vec3{p.x + 0.07f * copy, p.y - 0.05f * copy, p.z});
        }
    s.frame();
    const auto frame = s.world().build_draw_list();
    for (auto _ : state) window->render(frame);
    const auto stats = window->last_frame_stats();
    state.counters["bubbles"] = static_cast<double>(s.world().find_with_tag("SoapBubbles").size());
    state.counters["sprites"] = stats.sprites;
    state.counters["draw_calls"] = stats.draw_calls;
}
BENCHMARK(BM_SpaDrawCallsWithMoreBubbles)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The shower's frames drawn by the real renderer in a hidden window (the game's logic untimed):
// argument 1 as the game draws, 0 the plain path (every sprite blended in list order).
void BM_SpaShowerDrawn(benchmark::State& state) {
    auto pass = std::make_unique<ShowerPass>();
    if (!pass->begin()) {
        state.SkipWithError("HandSpaScene did not load");
        return;
    }
    const auto window = bench_support::hidden_window(state);
    if (!window) return;
    window->renderer().set_plain_path(state.range(0) == 0);
    for (int i = 0; i < 3; ++i) window->render(pass->s->headless()->last_frame());  // loads the textures
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (i == pass->path.size()) {
            pass = std::make_unique<ShowerPass>();
            pass->begin();
            i = 0;
        }
        finger(*pass->s, engine::ScriptedEvent::Move, pass->path[i++]);
        pass->s->frame();
        state.ResumeTiming();
        window->render(pass->s->headless()->last_frame());
        glFinish();
    }
    state.counters["draw_calls"] = window->last_frame_stats().draw_calls;
    state.counters["blended_views"] = window->last_frame_stats().blended_views;
    state.counters["sprites"] = window->last_frame_stats().sprites;
}
BENCHMARK(BM_SpaShowerDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK(bench_support::floor_blended_window_quad)->Name("BM_FloorBlendedWindowQuad")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
