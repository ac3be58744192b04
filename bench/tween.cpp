// Per-frame cost of the motion facilities at the sizes a busy scene reaches: a few hundred
// running tweens, a shaking camera, and a screenful of particles.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/particles.h"
#include "platform/tween/shake.h"
#include "platform/tween/tween.h"

namespace {

using namespace engine;

// Object ids index straight into `all`, so ids must run from 0 upwards without gaps; the accessors
// do no bounds check of their own, and alive() is the only range test.
struct Poses : TweenTarget {
    struct Pose {
        Vec3 p, r, s{1, 1, 1};
    };
    std::vector<Pose> all;
    bool alive(ObjectId id) const override { return id < all.size(); }
    Vec3 position(ObjectId id) const override { return all[id].p; }
    void set_position(ObjectId id, Vec3 v) override { all[id].p = v; }
    Vec3 rotation(ObjectId id) const override { return all[id].r; }
    void set_rotation(ObjectId id, Vec3 v) override { all[id].r = v; }
    Vec3 scale(ObjectId id) const override { return all[id].s; }
    void set_scale(ObjectId id, Vec3 v) override { all[id].s = v; }
};

void BM_TweenFrame(benchmark::State& state) {
    const auto n = static_cast<ObjectId>(state.range(0));
    Poses poses;
    poses.all.resize(n);
    TweenRunner runner;
    // Each object gets two tweens, so Arg(400) starts 800. Both loop, so the set does not run out
    // however many iterations are timed.
    for (ObjectId id = 0; id < n; ++id) {
        runner.start(id, {.kind = TweenKind::RotateBy, .value = {0, 0, 360}, .axes = kAxisZ,
                          .speed = 700, .loop = LoopMode::Loop});
        runner.start(id, {.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY,
                          .duration = 0.5f, .ease = "easeInOutSine", .loop = LoopMode::PingPong});
    }
    for (auto _ : state) {
        // A fixed step keeps the work in one iteration independent of how fast the machine runs.
        runner.advance(1.0f / 60.0f, poses);
        benchmark::DoNotOptimize(poses.all.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(runner.size()));
}
BENCHMARK(BM_TweenFrame)->Arg(50)->Arg(400);

void BM_ShakeFrame(benchmark::State& state) {
    CameraShaker shaker(1);
    for (auto _ : state) {
        // A shake that has died down is started again, so the loop keeps timing an active shaker
        // and not an idle one.
        if (!shaker.shaking()) shaker.shake_once(4, 4, 0.1f, 1.0f);
        benchmark::DoNotOptimize(shaker.update(1.0f / 60.0f));
    }
}
BENCHMARK(BM_ShakeFrame);

void BM_ParticlesFrame(benchmark::State& state) {
    ParticleSettings s;
    s.rate = static_cast<float>(state.range(0));
    s.looping = true;
    s.lifetime_min = 0.8f;
    s.lifetime_max = 1.2f;
    s.gravity = {0, -3};
    s.end_color = {1, 1, 1, 0};
    s.max_particles = 10000;
    s.sprites = {"fx/star", "fx/dot"};
    ParticleSystem ps(s, 1);
    ps.play();
    // 120 steps of 1/60 make 2 seconds, longer than the longest lifetime of 1.2, so the first
    // particles have already expired when timing starts.
    for (int i = 0; i < 120; ++i) ps.update(1.0f / 60.0f, {});  // reach a steady count
    std::vector<DrawSprite> out;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so once it has grown, later iterations do not time
        // reallocation.
        out.clear();
        ps.update(1.0f / 60.0f, {});
        ps.append_draw(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = static_cast<double>(ps.particle_count());
}
BENCHMARK(BM_ParticlesFrame)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
