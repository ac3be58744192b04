/*
 * Runs ParticleSystem in fixed steps and checks emission, lifetime, movement and drawing. Settings
 * and a seed go in at construction, play starts a cycle, and each update takes the time step and
 * the emitter's position. Particles emitted earlier live on after the cycle ends or is stopped,
 * until their own lifetime is over. The expected counts and positions follow from the rates and
 * times given, with some leeway where whole frames cannot hit a value exactly.
 */
#include "platform/tween/particles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A short one-off burst with lifetimes, speeds and sprites to choose among, so that the seed has
// something to decide.
ParticleSettings sparkle_burst(int count) {
    ParticleSettings s;
    s.burst = count;
    s.duration = 0.2f;
    s.lifetime_min = 0.4f;
    s.lifetime_max = 0.9f;
    s.speed_min = 1;
    s.speed_max = 3;
    s.sprites = {"fx/star", "fx/dot"};
    return s;
}

void run(ParticleSystem& ps, float seconds, Vec3 at = {}) {
    // Rounded up, so a part of a frame counts as a whole one and the run does not end early.
    const int frames = static_cast<int>(std::ceil(seconds / kDt));
    for (int i = 0; i < frames; ++i) ps.update(kDt, at);
}

TEST(Particles, BurstEmitsItsCountOnceThenAllDieWithinTheLongestLifetime) {
    ParticleSystem ps(sparkle_burst(25), 7);
    EXPECT_EQ(ps.particle_count(), 0u);  // nothing before play
    ps.play();
    // The burst comes out in the first update after play. The shortest lifetime, 0.4 s, is far
    // longer than a frame, so all 25 are still there to count.
    ps.update(kDt, {});
    EXPECT_EQ(ps.particle_count(), 25u);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.lifetime, 0.4f);
        EXPECT_LE(p.lifetime, 0.9f);
    }
    // Past the 0.2 s duration but short of the 0.4 s minimum lifetime: emission is over while
    // particles remain.
    run(ps, 0.3f);
    EXPECT_FALSE(ps.is_playing());      // one cycle, not looping
    EXPECT_LE(ps.particle_count(), 25u);
    // Brings the total to just over 0.9 s, the longest lifetime.
    run(ps, 0.6f);
    EXPECT_EQ(ps.particle_count(), 0u);
}

TEST(Particles, PlayRestartsTheBurst) {
    ParticleSystem ps(sparkle_burst(10), 7);
    ps.play();
    ps.update(kDt, {});
    ps.play();
    ps.update(kDt, {});
    // The second play adds ten more and leaves the first ten alive.
    EXPECT_EQ(ps.particle_count(), 20u);
}

TEST(Particles, RateEmitsOverTheCycleAndLoopsUntilStopped) {
    ParticleSettings s;
    s.rate = 30;
    s.duration = 1;
    s.looping = true;
    s.lifetime_min = s.lifetime_max = 10;  // nothing dies during the test
    ParticleSystem ps(s, 1);
    ps.play();
    run(ps, 1.0f);
    // 30 a second for one second; the leeway of one covers a particle falling just before or after
    // the last frame.
    EXPECT_NEAR(static_cast<int>(ps.particle_count()), 30, 1);
    run(ps, 1.0f);
    EXPECT_NEAR(static_cast<int>(ps.particle_count()), 60, 1);

    ps.stop();
    EXPECT_FALSE(ps.is_playing());
    const std::size_t at_stop = ps.particle_count();
    run(ps, 1.0f);
    EXPECT_EQ(ps.particle_count(), at_stop);  // no new ones, the old ones live on
}

TEST(Particles, NonLoopingRateStopsAtTheEndOfItsDuration) {
    ParticleSettings s;
    s.rate = 40;
    s.duration = 0.5f;
    s.lifetime_min = s.lifetime_max = 10;
    ParticleSystem ps(s, 1);
    ps.play();
    run(ps, 2.0f);
    // 40 a second over 0.5 s gives 20, although the run lasts four times as long.
    EXPECT_NEAR(static_cast<int>(ps.particle_count()), 20, 1);
    EXPECT_FALSE(ps.is_playing());
}

TEST(Particles, MoveInWorldSpaceUnderGravityAndLeaveTheEmitterBehind) {
    ParticleSettings s;
    s.burst = 1;
    s.direction_deg = 0;  // straight along +x
    s.spread_deg = 0;
    s.speed_min = s.speed_max = 2;
    s.gravity = {0, -10};
    s.lifetime_min = s.lifetime_max = 5;
    ParticleSystem ps(s, 1);
    ps.play();
    // This update emits the particle, at the emitter's position of the moment; its z of 4 becomes
    // the particle's depth.
    ps.update(kDt, {1, 1, 4});
    run(ps, 0.5f, {50, 50, 0});  // the emitter moves away; the particle does not follow
    const Particle& p = ps.particles().at(0);
    // 2 units a second for 0.5 s from x = 1 gives 2. The tolerance is tight enough to show that
    // the emitting update does not also move the particle: one more frame would add about 0.033.
    EXPECT_NEAR(p.position.x, 1 + 2 * 0.5f, 1e-3f);
    // Free fall gives 1 - 1.25 = -0.25. The wider tolerance allows for gravity being applied frame
    // by frame.
    EXPECT_NEAR(p.position.y, 1 - 0.5f * 10 * 0.25f, 0.05f);
    EXPECT_EQ(p.depth, 4.0f);
}

TEST(Particles, DrawnWithColourAndSizeForTheirAge) {
    ParticleSettings s;
    s.burst = 3;
    // Without speed the particles stay where they were emitted, so the drawn centre can be checked
    // exactly.
    s.speed_min = s.speed_max = 0;
    s.lifetime_min = s.lifetime_max = 1;
    s.start_size = 0.2f;
    s.end_size = 0.6f;
    s.start_color = {1, 0, 0, 1};
    s.end_color = {0, 0, 1, 0};
    s.rotation_speed_deg = 90;
    s.sprites = {"fx/heart"};
    s.sorting_order = 12;
    ParticleSystem ps(s, 1);
    ps.play();
    ps.update(kDt, {2, 3, 0});
    run(ps, 0.5f, {2, 3, 0});

    std::vector<DrawSprite> out;
    ps.append_draw(out);
    ASSERT_EQ(out.size(), 3u);
    const DrawSprite& d = out[0];
    EXPECT_EQ(d.sprite, "fx/heart");
    EXPECT_EQ(d.sorting_order, 12);
    // Half-way through a life of 1 s each colour channel is mid-way between start and end. The
    // 0.02 leaves room for one frame of age, about 0.017.
    EXPECT_NEAR(d.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(d.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(d.color.a, 0.5f, 0.02f);
    // Half-way: size 0.4 and turned 45 degrees, centred where it was emitted.
    EXPECT_NEAR(std::hypot(d.world.a, d.world.b), 0.4f, 0.01f);
    // atan2 gives radians, so the division turns them into degrees; 90 degrees a second for 0.5 s
    // is 45.
    EXPECT_NEAR(std::atan2(d.world.b, d.world.a) / kDegToRad, 45.0f, 1.0f);
    Vec2 centre = d.world.apply({0, 0});
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 3.0f, 1e-5f);
}

TEST(Particles, SameSeedSameEffect) {
    ParticleSystem a(sparkle_burst(8), 99), b(sparkle_burst(8), 99), c(sparkle_burst(8), 100);
    for (ParticleSystem* ps : {&a, &b, &c}) {
        ps->play();
        run(*ps, 0.1f);
    }
    // After 0.1 s none of the eight has reached the 0.4 s minimum lifetime, so each index is valid
    // in all three systems.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].sprite, b.particles()[i].sprite);
    }
    // Another seed must give another result, or the equal results above would say nothing about
    // the seed.
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

TEST(Particles, EmissionPausesAtTheParticleCap) {
    ParticleSettings s = sparkle_burst(100);
    s.max_particles = 40;
    ParticleSystem ps(s, 3);
    ps.play();
    ps.update(kDt, {});
    // The burst asks for 100, but only the 40 that fit under the cap come out.
    EXPECT_EQ(ps.particle_count(), 40u);
}

}  // namespace
}  // namespace engine
