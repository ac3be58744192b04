// Engine core figures: a frame of a large idle scene, look-up by name, content loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "platform/core/world.h"
#include "bench_support.h"

namespace {

// Times three parts of the engine core on a headless session: a frame, a look-up by name and a
// scene load. Each benchmark makes its own session and fills its world from the JSON text that
// scene_json generates. Idle's update is empty, so a frame over these objects measures the
// engine's own cost.
class Idle : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(engine::Describe<Idle>&) {}
    void update() override {}
};
ENGINE_COMPONENT(Idle)

std::string scene_json(int n, bool with_idle) {
    std::ostringstream s;
    s << R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera", "position": [0,0,-10], "components": [ { "type": "Camera" } ] })";
    for (int i = 0; i < n; ++i) {
        // Each object brings its own leading comma because the camera comes first. Rows hold 40
        // objects: number 41 lands at x -3.8, y -2.8.
        s << ", { \"name\": \"obj_" << i << "\", \"position\": [" << (i % 40) * 0.2 - 4 << ", " << (i / 40) * 0.2 - 3 << "]";
        if (with_idle) s << R"(, "components": [ { "type": "Idle" } ])";
        s << " }";
    }
    s << "] }";
    return s.str();
}

void BM_FrameOfIdleScene(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    s.world().load_scene_json("Bench", "bench", scene_json(static_cast<int>(state.range(0)), true));
    // One untimed frame first, so that work done once after loading stays out of the figure.
    s.frame();
    for (auto _ : state) s.frame();
}
BENCHMARK(BM_FrameOfIdleScene)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    const int n = static_cast<int>(state.range(0));
    s.world().load_scene_json("Bench", "bench", scene_json(n, false));
    std::vector<std::string> names;
    // 7919 is prime and divides none of the sizes, so each name comes up once per round, in
    // scattered order: for 100 objects 0, 19, 38.
    for (int k = 0; k < n; ++k) names.push_back("obj_" + std::to_string((k * 7919) % n));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.world().find(names[i]));
        if (++i == names.size()) i = 0;
    }
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000)->Arg(10000);

void BM_LoadContentFile(benchmark::State& state) {
    app::GameSession s(bench_support::headless());
    const std::string text = scene_json(1000, true);
    for (auto _ : state) s.world().load_scene_json("Bench", "bench", text);
}
BENCHMARK(BM_LoadContentFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
