// Room decoration figures: a frame of the room with 100 placed pieces while the view scrolls
// from end to end (the game's logic, headless), and the draw calls of that room in the real
// renderer (run with a display, or under xvfb-run, for the second).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "scenes/room/main_grid_item_selection.h"
#include "bench_support.h"

namespace {

constexpr int kPieces = 100;

// The room with kPieces pieces of every kind, placed from views spread along the room: kinds
// and items taken in turn (as a child might), or all of one template before the next.
MainGridItemSelection* furnished_room(app::GameSession& s, benchmark::State& state, bool grouped = false) {
    if (!s.world().load_scene_now("RoomDecorationSCene")) {
        state.SkipWithError("scene did not load");
        return nullptr;
    }
    s.frame();
    auto* room = s.world().find("ScriptObject")->get_component<MainGridItemSelection>();
    engine::GameObject* view = s.world().find("Main Camera");
    void (MainGridItemSelection::*place[])(std::int32_t) = {
        &MainGridItemSelection::bed_inst_function,   &MainGridItemSelection::window_inst_function,
        &MainGridItemSelection::frame_inst_function, &MainGridItemSelection::lamp_inst_function,
        &MainGridItemSelection::plant_inst_function, &MainGridItemSelection::rug_inst_function,
        &MainGridItemSelection::shelf_inst_function};
    for (int i = 0; i < kPieces; ++i) {
        view->set_world_position({-4.8f + 9.6f * static_cast<float>(i) / (kPieces - 1), 0, -10});
        const int kind = grouped ? i * 28 / kPieces / 4 : i % 7;
        const int item = grouped ? i * 28 / kPieces % 4 + 1 : i / 7 % 4 + 1;
        (room->*place[kind])(item);
    }
    room->wall_change_fun(2);
    room->floor_change_fun(3);
    view->set_world_position({0, 0, -10});
    s.frame();
    return room;
}

// Holds one arrow until the view reaches its end, then the other.
void scroll(MainGridItemSelection& room, engine::GameObject& view, bool& right) {
    const float x = view.world_position().x;
    if (right && x >= MainGridItemSelection::kScrollLimit) {
        room.right_btn_up();
        room.left_btn_down();
        right = false;
    } else if (!right && x <= -MainGridItemSelection::kScrollLimit) {
        room.left_btn_up();
        room.right_btn_down();
        right = true;
    }
}

void BM_RoomFrame100PiecesScrolling(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    MainGridItemSelection* room = furnished_room(s, state);
    if (!room) return;
    engine::GameObject& view = *s.world().find("Main Camera");
    bool right = true;
    room->right_btn_down();
    for (auto _ : state) {
        scroll(*room, view, right);
        s.frame();
    }
    state.counters["pieces"] = static_cast<double>(s.world().find("Furniture")->children().size());
    state.counters["sprites_listed"] = static_cast<double>(s.headless()->last_frame().sprites.size());
}
BENCHMARK(BM_RoomFrame100PiecesScrolling)->Unit(benchmark::kMicrosecond);

// The same room's frame drawn by the real renderer (hidden window, no vsync): the time
// includes software GL's rasterising; the counters are the figures that matter.
// First argument 0: pieces placed in turn; 1: grouped by template, which shows what batching
// gives when same-texture sprites are neighbours in the drawing order. Second argument 1:
// hidden layers rejected (as the game draws); 0: the plain path, every sprite blended.
void BM_RoomDraw100Pieces(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    MainGridItemSelection* room = furnished_room(s, state, state.range(0) == 1);
    if (!room) return;
    const auto backend = bench_support::hidden_window(state);
    if (!backend) return;
    backend->renderer().set_plain_path(state.range(1) == 0);
    engine::GameObject& view = *s.world().find("Main Camera");
    bool right = true;
    room->right_btn_down();
    for (int i = 0; i < 3; ++i) backend->render(s.headless()->last_frame());  // loads the textures
    for (auto _ : state) {
        state.PauseTiming();
        scroll(*room, view, right);
        s.frame();
        state.ResumeTiming();
        backend->render(s.headless()->last_frame());
        glFinish();
    }
    state.counters["draw_calls"] = backend->last_frame_stats().draw_calls;
    state.counters["blended_views"] = backend->last_frame_stats().blended_views;
    state.counters["sprites"] = backend->last_frame_stats().sprites;
    state.counters["opaque"] = backend->last_frame_stats().opaque;
}
BENCHMARK(BM_RoomDraw100Pieces)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

BENCHMARK(bench_support::floor_blended_window_quad)->Name("BM_FloorBlendedWindowQuad")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
