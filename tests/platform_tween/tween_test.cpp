#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace engine {
namespace {

struct Pose {
    Vec3 position, rotation, scale{1, 1, 1};
};

// A scene stand-in: poses by id, a set of live ids, and a count of writes per id.
class FakeScene : public TweenTarget {
public:
    std::map<ObjectId, Pose> poses;
    std::set<ObjectId> dead;
    std::map<ObjectId, int> writes;

    bool alive(ObjectId id) const override { return poses.contains(id) && !dead.contains(id); }
    Vec3 position(ObjectId id) const override { return poses.at(id).position; }
    void set_position(ObjectId id, Vec3 v) override { poses.at(id).position = v; ++writes[id]; }
    Vec3 rotation(ObjectId id) const override { return poses.at(id).rotation; }
    void set_rotation(ObjectId id, Vec3 v) override { poses.at(id).rotation = v; ++writes[id]; }
    Vec3 scale(ObjectId id) const override { return poses.at(id).scale; }
    void set_scale(ObjectId id, Vec3 v) override { poses.at(id).scale = v; ++writes[id]; }
};

constexpr ObjectId kA = 1, kB = 2;

class TweenTest : public ::testing::Test {
protected:
    FakeScene scene;
    TweenRunner runner;

    void SetUp() override {
        scene.poses[kA] = {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}};
        scene.poses[kB] = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    }
    // Advances whole frames of dt covering `seconds`. Summed frame times may fall a hair
    // short of a duration, so checks of an exact end value run a frame or two past it.
    void run(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-3f));
        for (int i = 0; i < frames; ++i) runner.advance(dt, scene);
    }
    Pose& a() { return scene.poses[kA]; }
};

TEST_F(TweenTest, MoveOnOneAxisLeavesTheOthers) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {2, 0, 0}, .axes = kAxisX, .duration = 1});
    run(0.5f);
    EXPECT_NEAR(a().position.x, 1.5f, 0.02f);
    a().position.y = 7;  // someone else moves y meanwhile; the tween must not undo it
    run(0.6f);
    EXPECT_EQ(a().position, (Vec3{2, 7, 3}));
    EXPECT_FALSE(runner.running(kA, TweenKind::MoveTo));
}

TEST_F(TweenTest, NoneLoopEndsExactlyOnTargetDespiteOvershootingEase) {
    runner.start(kA, {.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY,
                      .duration = 0.3f, .ease = "easeOutElastic"});
    run(0.35f, 0.07f);
    EXPECT_EQ(a().scale, (Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, ZeroDurationJumpsOnFirstAdvance) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {5, 6, 0}, .axes = kAxisXY});
    runner.advance(0.016f, scene);
    EXPECT_EQ(a().position, (Vec3{5, 6, 3}));
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, StartValueIsReadOnFirstAdvanceNotAtRequest) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {10, 0, 0}, .axes = kAxisX, .duration = 1});
    a().position.x = 6;  // moved after the request, before the frame's tweens run
    runner.advance(0.5f, scene);
    EXPECT_NEAR(a().position.x, 8.0f, 1e-4f);
}

TEST_F(TweenTest, RotateOnXLeavesOtherAxesAndScale) {
    a().rotation = {0, 15, 30};
    runner.start(kA, {.kind = TweenKind::RotateTo, .value = {60, 0, 0}, .axes = kAxisX, .duration = 0.5f});
    run(0.52f);
    EXPECT_EQ(a().rotation, (Vec3{60, 15, 30}));
    EXPECT_EQ(a().scale, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RotateToTurnsTheShortWayWhenAnglesAreReportedIn0To360) {
    a().rotation = {0, 0, 340};  // i.e. -20 degrees
    runner.start(kA, {.kind = TweenKind::RotateTo, .value = {0, 0, 20}, .axes = kAxisZ, .duration = 1});
    runner.advance(0.5f, scene);
    EXPECT_NEAR(std::remainder(a().rotation.z, 360.0f), 0.0f, 1e-3f);  // half of -20 -> 20
    run(0.52f);
    EXPECT_EQ(a().rotation.z, 20.0f);
}

TEST_F(TweenTest, LoopJumpsBackToTheStartValueAndRepeats) {
    a().rotation.z = 4;
    runner.start(kA, {.kind = TweenKind::RotateTo, .value = {0, 0, 10}, .axes = kAxisZ,
                      .duration = 0.5f, .loop = LoopMode::Loop});
    runner.advance(0.45f, scene);
    EXPECT_NEAR(a().rotation.z, 9.4f, 1e-3f);
    runner.advance(0.1f, scene);  // 0.05 s into the second cycle
    EXPECT_NEAR(a().rotation.z, 4.6f, 1e-3f);
    run(10.0f);
    EXPECT_TRUE(runner.running(kA, TweenKind::RotateTo));
    runner.advance(0.25f, scene);  // 10.8 s in all: 0.3 s into a cycle
    EXPECT_NEAR(a().rotation.z, 4 + 6 * 0.6f, 0.2f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForever) {
    runner.start(kA, {.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY,
                      .duration = 0.5f, .loop = LoopMode::PingPong});
    runner.advance(0.5f, scene);
    EXPECT_NEAR(a().scale.x, 0.8f, 1e-5f);
    runner.advance(0.25f, scene);
    EXPECT_NEAR(a().scale.x, 0.9f, 1e-5f);
    runner.advance(0.25f, scene);
    EXPECT_NEAR(a().scale.x, 1.0f, 1e-5f);
    runner.advance(0.25f, scene);
    EXPECT_NEAR(a().scale.x, 0.9f, 1e-5f);
    EXPECT_EQ(a().scale.z, 1.0f);
    EXPECT_TRUE(runner.running(kA, TweenKind::ScaleTo));
}

TEST_F(TweenTest, RotateByOneTurnAtSpeedTakesItsDurationAndKeepsTurningForward) {
    const TweenRequest spin{.kind = TweenKind::RotateBy, .value = {0, 0, 360}, .axes = kAxisZ,
                            .speed = 700, .loop = LoopMode::Loop};
    EXPECT_NEAR(spin.cycle_seconds(), 360.0f / 700.0f, 1e-6f);
    runner.start(kA, spin);

    // Each frame the angle moves forward (mod 360) by 700 deg/s * dt, across cycle ends too.
    const float dt = 1.0f / 60.0f;
    float before = a().rotation.z;
    for (int frame = 0; frame < 120; ++frame) {
        runner.advance(dt, scene);
        float step = std::fmod(a().rotation.z - before + 720.0f, 360.0f);
        ASSERT_NEAR(step, 700.0f * dt, 0.05f) << "frame " << frame;
        before = a().rotation.z;
    }
    // Half a cycle in, a whole-turn tween stands at half a turn from the start.
    TweenRunner fresh;
    scene.poses[kB].rotation.z = 0;
    fresh.start(kB, spin);
    fresh.advance(spin.cycle_seconds() * 2.5f, scene);
    EXPECT_NEAR(scene.poses[kB].rotation.z, 180.0f, 0.01f);
}

TEST_F(TweenTest, SameKindWithDifferentParametersReplacesTheRunningTween) {
    runner.start(kA, {.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY,
                      .duration = 0.5f, .loop = LoopMode::PingPong});
    run(0.25f);
    runner.start(kA, {.kind = TweenKind::ScaleTo, .value = {1, 1, 0}, .axes = kAxisXY, .duration = 0.1f});
    EXPECT_EQ(runner.size(), 1u);
    run(0.5f);
    EXPECT_EQ(a().scale, (Vec3{1, 1, 1}));
    EXPECT_EQ(runner.size(), 0u);  // the pulse is gone, not just overridden
}

TEST_F(TweenTest, IdenticalRequestWhileRunningIsDropped) {
    const TweenRequest pulse{.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY,
                             .duration = 0.5f, .loop = LoopMode::PingPong};
    runner.start(kA, pulse);
    runner.advance(0.3f, scene);
    const float mid = a().scale.x;
    runner.start(kA, pulse);  // would restart from the current (mid-pulse) scale if accepted
    EXPECT_EQ(runner.size(), 1u);
    runner.advance(0.2f, scene);
    EXPECT_NEAR(a().scale.x, 0.8f, 1e-5f);
    runner.advance(0.5f, scene);
    EXPECT_NEAR(a().scale.x, 1.0f, 1e-5f) << "pulse kept its original start, mid was " << mid;
}

TEST_F(TweenTest, DifferentKindsAndDifferentObjectsRunTogether) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {3, 0, 0}, .axes = kAxisX, .duration = 1});
    runner.start(kA, {.kind = TweenKind::RotateTo, .value = {0, 0, 90}, .axes = kAxisZ, .duration = 1});
    runner.start(kB, {.kind = TweenKind::MoveTo, .value = {3, 0, 0}, .axes = kAxisX, .duration = 1});
    EXPECT_EQ(runner.size(), 3u);
    run(1.02f);
    EXPECT_EQ(a().position.x, 3.0f);
    EXPECT_EQ(a().rotation.z, 90.0f);
    EXPECT_EQ(scene.poses[kB].position.x, 3.0f);
}

TEST_F(TweenTest, StopAllEndsOnlyThatObjectsTweens) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {3, 0, 0}, .axes = kAxisX, .duration = 1});
    runner.start(kA, {.kind = TweenKind::RotateTo, .value = {0, 0, 90}, .axes = kAxisZ, .duration = 1});
    runner.start(kB, {.kind = TweenKind::MoveTo, .value = {3, 0, 0}, .axes = kAxisX, .duration = 1});
    runner.advance(0.1f, scene);
    runner.stop_all(kA);
    const Pose held = a();
    run(1.0f);
    EXPECT_EQ(a().position, held.position);
    EXPECT_EQ(a().rotation, held.rotation);
    EXPECT_EQ(scene.poses[kB].position.x, 3.0f);
}

TEST_F(TweenTest, TweensOfDeadObjectsStopWithoutTouchingThem) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {3, 0, 0}, .axes = kAxisX,
                      .duration = 1, .loop = LoopMode::Loop});
    runner.start(kB, {.kind = TweenKind::MoveTo, .value = {3, 0, 0}, .axes = kAxisX,
                      .duration = 1, .loop = LoopMode::Loop});
    runner.advance(0.1f, scene);
    const int writes_before = scene.writes[kA];
    scene.dead.insert(kA);
    runner.advance(0.1f, scene);
    EXPECT_EQ(scene.writes[kA], writes_before);
    EXPECT_FALSE(runner.running(kA, TweenKind::MoveTo));
    EXPECT_TRUE(runner.running(kB, TweenKind::MoveTo));

    scene.dead.insert(kB);
    runner.remove_dead(scene);
    EXPECT_EQ(runner.size(), 0u);
}

TEST_F(TweenTest, UnknownEaseRunsLinear) {
    runner.start(kA, {.kind = TweenKind::MoveTo, .value = {11, 0, 0}, .axes = kAxisX,
                      .duration = 1, .ease = "wobbly"});
    runner.advance(0.25f, scene);
    EXPECT_NEAR(a().position.x, 3.5f, 1e-4f);
}

TEST_F(TweenTest, MovePathStartsAtFirstPointPassesEachAndEndsAtLast) {
    const std::vector<Vec3> points{{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {4, -3, 0}};
    runner.paths().set("swoop", points);
    runner.start(kA, {.kind = TweenKind::MovePath, .path = "swoop", .duration = 2});
    runner.advance(1e-4f, scene);
    EXPECT_NEAR(a().position.x, 0.0f, 1e-2f);
    EXPECT_NEAR(a().position.z, 0.0f, 1e-2f);  // the path's z, not the object's old z

    // Sampled finely, the object comes close to every interior point.
    for (std::size_t p = 1; p + 1 < points.size(); ++p) {
        float best = 1e9f;
        for (int i = 0; i <= 2000; ++i) {
            Vec3 d = sample_path(points, i / 2000.0f) - points[p];
            best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        }
        EXPECT_LT(best, 0.01f) << "point " << p;
    }
    run(2.1f);
    EXPECT_EQ(a().position, points.back());
    EXPECT_FALSE(runner.running(kA, TweenKind::MovePath));
}

TEST_F(TweenTest, MovePathWithUnknownPathStartsNothing) {
    runner.start(kA, {.kind = TweenKind::MovePath, .path = "nowhere", .duration = 1});
    runner.advance(0.5f, scene);
    EXPECT_EQ(runner.size(), 0u);
    EXPECT_EQ(a().position, (Vec3{1, 2, 3}));
}

TEST(SamplePath, SmoothCurveBendsThroughAMiddlePoint) {
    // Through (0,0), (1,1), (2,0): the curve bulges smoothly, so a quarter of the way it is
    // above the straight chord from (0,0) to (1,1).
    const std::vector<Vec3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    Vec3 q = sample_path(points, 0.25f);
    EXPECT_GT(q.y, q.x);
    Vec3 mid = sample_path(points, 0.5f);
    EXPECT_NEAR(mid.x, 1.0f, 1e-4f);
    EXPECT_NEAR(mid.y, 1.0f, 1e-4f);
}

// Calm mode: the swing of each repeating tween and the overshoot of a one-shot ease shrink
// by their shares, while a one-shot tween still ends exactly on its target.
TEST_F(TweenTest, CalmSoftensSwingsPulsesSpinsAndOvershoot) {
    struct Case {
        const char* what;
        TweenRequest request;
        float (*measure)(const Pose&);  // how far the pose is from where it started
        float share;                    // of the normal peak that calm reaches
    };
    const auto rot_z = [](const Pose& p) { return std::abs(p.rotation.z); };
    const auto shrink = [](const Pose& p) { return 1 - p.scale.x; };
    const std::vector<Case> cases = {
        {"a shake", {.kind = TweenKind::RotateTo, .value = {0, 0, 10}, .axes = kAxisZ, .duration = 0.5f, .loop = LoopMode::Loop},
         rot_z, TweenRunner::kCalmAmplitude},
        {"a pulse", {.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY, .duration = 0.5f, .loop = LoopMode::PingPong},
         shrink, TweenRunner::kCalmAmplitude},
        // Measured a quarter of a turn in: a calm spin turns at the share of the speed.
        {"a spin", {.kind = TweenKind::RotateBy, .value = {0, 0, 360}, .axes = kAxisZ, .speed = 700, .loop = LoopMode::Loop},
         rot_z, TweenRunner::kCalmAmplitude},
        // The overshoot above 1: spring peaks past its target.
        {"a spring's overshoot", {.kind = TweenKind::MoveTo, .value = {0, 1, 0}, .axes = kAxisY, .duration = 1, .ease = "spring"},
         [](const Pose& p) { return p.position.y - 1; }, TweenRunner::kCalmOvershoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float peak[2] = {0, 0};
        for (const bool calm : {false, true}) {
            scene.poses[kB] = {};
            scene.poses[kB].scale = {1, 1, 1};
            TweenRunner r;
            r.set_calm(calm);
            r.start(kB, c.request);
            const bool spin = c.request.kind == TweenKind::RotateBy;
            const int frames = spin ? 8 : 120;  // a spin: 8 frames, well inside its first turn
            for (int i = 0; i < frames; ++i) {
                r.advance(1.0f / 60, scene);
                peak[calm] = spin ? c.measure(scene.poses[kB]) : std::max(peak[calm], c.measure(scene.poses[kB]));
            }
            if (c.request.loop == LoopMode::None) {
                for (int i = 0; i < 10; ++i) r.advance(1.0f / 60, scene);
                EXPECT_EQ(scene.poses[kB].position.y, 1.0f) << "the end stays exact";
            }
        }
        ASSERT_GT(peak[0], 0.01f);
        EXPECT_NEAR(peak[1], peak[0] * c.share, peak[0] * 0.03f);
    }
}

// Switched on while tweens run, calm applies from the next frame; switched off, the full
// swing comes back.
TEST_F(TweenTest, CalmAppliesToRunningTweens) {
    runner.start(kA, {.kind = TweenKind::ScaleTo, .value = {0.8f, 0.8f, 0}, .axes = kAxisXY, .duration = 0.5f, .loop = LoopMode::PingPong});
    run(0.5f);
    EXPECT_NEAR(a().scale.x, 0.8f, 0.01f);
    runner.set_calm(true);
    run(1.0f);  // back to the start and out again
    EXPECT_NEAR(a().scale.x, 0.9f, 0.01f);
    runner.set_calm(false);
    run(1.0f);
    EXPECT_NEAR(a().scale.x, 0.8f, 0.01f);
}

}  // namespace
}  // namespace engine
