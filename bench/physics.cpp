// Physics figures for the busiest painting scene: five nails' tile grids and one brush.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics_world.h"

namespace {

using engine::Affine2;
using engine::BoxShape;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::Vec2;

// Times the physics world by itself: stepping with a moving brush, pushing poses, building and
// removing tiles, and casting rays. Most benchmarks start from Scene, which holds 1000 trigger
// tiles in five grids and one brush that is not a trigger. A brush move is a set_shape followed by
// a step, whose result gives the contacts. Set-up that must be repeated for an iteration runs with
// the timer paused.
constexpr float kTile = 0.18f, kSpacing = 0.2f, kBrush = 0.3f;
constexpr int kColumns = 10, kRows = 20;  // 200 tiles per nail
constexpr int kNails = 5;
constexpr float kNailGap = 2.5f;  // nail centres this far apart along x

BoxShape square(Vec2 centre, float size, bool trigger) {
    return {.world = Affine2{size, 0, 0, size, centre.x, centre.y}, .z = 0, .depth = 0.1f, .trigger = trigger};
}

// Ids are appended row by row, so after nails are added in order, a tile's index is nail * 200 +
// row * 10 + column: nail 1, row 2, column 3 is 223. Code below relies on this order.
void add_nail(PhysicsWorld& world, int nail, std::vector<ColliderId>& ids) {
    const Vec2 origin{nail * kNailGap, 0};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            ids.push_back(world.add_box(square({origin.x + c * kSpacing, origin.y + r * kSpacing}, kTile, true)));
}

struct Scene {
    PhysicsWorld world;
    std::vector<ColliderId> tiles;
    ColliderId brush = 0;

    Scene() {
        for (int n = 0; n < kNails; ++n) add_nail(world, n, tiles);
        brush = world.add_box(square({-1, 1}, kBrush, false));
        // The first step after adding 1001 boxes happens here, outside the timed loops.
        world.step(1.0f / 60);
    }
    // The brush zigzags across all five nails, about 0.1 units a frame (a steady finger).
    Vec2 brush_at(int frame) const {
        // The span is 4 * 2.5 + 10 * 0.2 = 12 units, and the fold at 12 turns the brush back:
        // frame 130 gives 13, so x is 11. A round trip takes 240 frames.
        const float span = (kNails - 1) * kNailGap + kColumns * kSpacing;
        const float s = std::fmod(frame * 0.1f, 2 * span);
        const float x = s < span ? s : 2 * span - s;
        return {x, 2 + 1.5f * std::sin(frame * 0.05f)};
    }
};

void BM_StepWithMovingBrush(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    std::size_t contacts = 0;
    for (auto _ : state) {
        scene.world.set_shape(scene.brush, square(scene.brush_at(frame++), kBrush, false));
        contacts += scene.world.step(1.0f / 60).size();
    }
    state.counters["contacts/step"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWithMovingBrush);

// What the core does every frame: push every collider's (mostly unchanged) pose, then step.
void BM_PushAllPosesAndStep(benchmark::State& state) {
    Scene scene;
    std::vector<BoxShape> shapes;
    // Same nesting as the tiles were added in, so shapes[i] is the pose tile i already has.
    for (int n = 0; n < kNails; ++n)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                shapes.push_back(square({n * kNailGap + c * kSpacing, r * kSpacing}, kTile, true));
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < scene.tiles.size(); ++i) scene.world.set_shape(scene.tiles[i], shapes[i]);
        scene.world.set_shape(scene.brush, square(scene.brush_at(frame++), kBrush, false));
        benchmark::DoNotOptimize(scene.world.step(1.0f / 60));
    }
}
BENCHMARK(BM_PushAllPosesAndStep);

// A fast swipe: the brush crosses a whole nail diagonally in one frame, back and forth.
void BM_StepWithSwipe(benchmark::State& state) {
    Scene scene;
    bool there = false;
    std::size_t contacts = 0;
    for (auto _ : state) {
        // The two ends lie just beyond opposite corners of the first nail, whose tile centres run
        // from (0, 0) to (1.8, 3.8).
        const Vec2 to = there ? Vec2{-0.2f, -0.2f} : Vec2{2.0f, 4.0f};
        there = !there;
        scene.world.set_shape(scene.brush, square(to, kBrush, false));
        contacts += scene.world.step(1.0f / 60).size();
    }
    state.counters["contacts/step"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWithSwipe);

void BM_BuildOneNailGrid(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ColliderId> ids;
        ids.reserve(kRows * kColumns);
        {
            // The inner block makes the world's destructor run while the timer is paused, leaving
            // just the 200 insertions timed.
            PhysicsWorld world;
            state.ResumeTiming();
            add_nail(world, 0, ids);
            benchmark::DoNotOptimize(ids.data());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOneNailGrid);

// Leaving the paint step after a minute of painting: all of one nail's tiles are removed.
void BM_RemoveNailAfterAMinuteOfPainting(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Removal uses up the tiles, so each iteration needs a fresh scene, painted for 3600
            // frames of 1/60 second.
            Scene scene;
            for (int frame = 0; frame < 3600; ++frame) {
                scene.world.set_shape(scene.brush, square(scene.brush_at(frame), kBrush, false));
                scene.world.step(1.0f / 60);
            }
            state.ResumeTiming();
            // The first 200 ids are the first nail's; the other four nails and the brush stay in
            // the world.
            for (int i = 0; i < kRows * kColumns; ++i) scene.world.remove(scene.tiles[static_cast<std::size_t>(i)]);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the short timed part and
// repeat the long untimed painting many times.
BENCHMARK(BM_RemoveNailAfterAMinuteOfPainting)->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        // The points repeat after 100 casts and mix hits with misses: i = 10 gives x 2.1, between
        // the first two nails.
        const Vec2 p{float(i % 50) * 0.21f, float(i % 20) * 0.19f};
        ++i;
        benchmark::DoNotOptimize(scene.world.raycast(p, -10, 100));
    }
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
