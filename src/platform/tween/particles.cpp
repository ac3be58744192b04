/*
 * Simulates sprites thrown from an emitter and turns them into draw entries. An update first ages,
 * moves and removes live particles, then emits new ones, so new particles are drawn at age zero at
 * the emitter. Emission is driven by a cycle clock, a pending burst and a fractional carry, all
 * reset by play(). Stopping ends emission but leaves the simulation running.
 */
#include "platform/tween/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float mix(float a, float b, float f) { return a + (b - a) * f; }

Color mix(Color a, Color b, float f) {
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f), mix(a.a, b.a, f)};
}

}  // namespace

void ParticleSystem::play() {
    playing_ = true;
    burst_due_ = true;
    cycle_time_ = 0;
    rate_carry_ = 0;
}

float ParticleSystem::uniform(float a, float b) {
    // The distribution requires its lower bound first, so settings with min and max reversed still
    // work.
    if (b < a) std::swap(a, b);
    return std::uniform_real_distribution<float>(a, b)(rng_);
}

void ParticleSystem::emit(int count, Vec3 emitter) {
    const ParticleSettings& s = settings_;
    // The cap is tested for each particle, so a large burst fills the remaining room and the rest
    // is dropped, not postponed.
    for (int i = 0; i < count && particles_.size() < s.max_particles; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        float angle = (s.direction_deg + uniform(-0.5f, 0.5f) * s.spread_deg) * kDegToRad;
        float speed = uniform(s.speed_min, s.speed_max);
        p.position = emitter.xy();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.depth = emitter.z;
        p.lifetime = uniform(s.lifetime_min, s.lifetime_max);
        // Without this test, size() - 1 would wrap around on an empty list.
        if (!s.sprites.empty())
            p.sprite = std::uniform_int_distribution<std::size_t>(0, s.sprites.size() - 1)(rng_);
        particles_.push_back(p);
    }
}

void ParticleSystem::update(float dt, Vec3 emitter) {
    const ParticleSettings& s = settings_;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + s.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation_deg += s.rotation_speed_deg * dt;
    }
    // Removing before emitting frees room under the cap, and erase_if keeps the survivors in order
    // of age.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    if (burst_due_) {
        emit(s.burst, emitter);
        burst_due_ = false;
    }
    const bool loops = s.looping && s.duration > 0;
    // A one-shot emits just for what is left of its duration: at 0.9 of 1 s, a dt of 0.25 counts
    // as 0.1 s. The clamp needs dt to be zero or more.
    const float emitting = loops ? dt : std::clamp(s.duration - cycle_time_, 0.0f, dt);
    rate_carry_ += s.rate * emitting;
    const int due = static_cast<int>(rate_carry_);
    // At rate 30 and dt 0.05, 1.5 particles are due: one is emitted and 0.5 carried, so the next
    // frame emits two.
    rate_carry_ -= static_cast<float>(due);
    emit(due, emitter);

    cycle_time_ += dt;
    if (cycle_time_ >= s.duration) {
        if (loops) {
            cycle_time_ = std::fmod(cycle_time_, s.duration);
            emit(s.burst, emitter);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::append_draw(std::vector<DrawSprite>& out) const {
    const ParticleSettings& s = settings_;
    for (const Particle& p : particles_) {
        // A zero lifetime counts as fully aged, which avoids dividing by zero.
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        float size = mix(s.start_size, s.end_size, life);
        float c = std::cos(p.rotation_deg * kDegToRad) * size;
        float sn = std::sin(p.rotation_deg * kDegToRad) * size;
        DrawSprite d;
        d.sprite = s.sprites.empty() ? std::string() : s.sprites[p.sprite];
        // The first four numbers are a rotation scaled by size, the last two the position.
        d.world = {c, sn, -sn, c, p.position.x, p.position.y};
        d.depth = p.depth;
        d.color = mix(s.start_color, s.end_color, life);
        d.sorting_order = s.sorting_order;
        out.push_back(std::move(d));
    }
}

}  // namespace engine
