// Particle effects: a small 2D simulation of sprites thrown out of an emitter.
//
// A ParticleSystem is a plain value owned by whatever shows the effect. Each frame the owner
// calls update(dt, emitter's world position) and then append_draw() to add the live
// particles to the frame's sprites. Particles live in world space: once emitted they do not
// follow the emitter. Randomness comes from the system's own std::mt19937, seeded by the
// owner, so a given seed always plays the same effect.
#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace engine {

struct ParticleSettings {
    int burst = 0;                    // emitted at once at the start of every cycle
    float rate = 0;                   // emitted per second while a cycle runs
    float duration = 1;               // seconds of emission per cycle
    bool looping = false;             // a new cycle follows each one until stop()
    float lifetime_min = 1, lifetime_max = 1;  // seconds
    float speed_min = 1, speed_max = 1;        // world units per second
    float direction_deg = 90;         // middle of the emission cone; 0 is +x, 90 is up
    float spread_deg = 360;           // full width of the cone
    Vec2 gravity{};                   // world units per second squared
    float start_size = 0.2f, end_size = 0.2f;  // width and height in world units
    Color start_color{};
    Color end_color{1, 1, 1, 0};      // over each particle's life; alpha 0 fades it out
    float rotation_speed_deg = 0;     // spin in degrees per second
    std::vector<std::string> sprites; // each particle picks one at random
    int sorting_order = 0;
    std::size_t max_particles = 500;  // emission pauses while this many are alive
};

struct Particle {
    Vec2 position, velocity;
    float depth = 0;         // the emitter's z when emitted
    float age = 0, lifetime = 1;
    float rotation_deg = 0;
    std::size_t sprite = 0;  // index into the settings' sprites
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings, std::uint32_t seed = 1)
        : settings_(std::move(settings)), rng_(seed) {}

    // Starts emission from the beginning of a cycle; the burst comes with the next update.
    // Particles already alive carry on.
    void play();
    // Ends emission; live particles finish their lives.
    void stop() { playing_ = false; }
    // Removes every live particle at once.
    void clear() { particles_.clear(); }

    bool is_playing() const { return playing_; }  // still emitting
    std::size_t particle_count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleSettings& settings() const { return settings_; }

    // Ages and moves live particles, drops those past their lifetime, then emits new
    // ones at `emitter` (world position; z becomes their depth).
    void update(float dt, Vec3 emitter);

    // Adds one sprite per live particle, oldest first, with colour and size for its age.
    void append_draw(std::vector<DrawSprite>& out) const;

private:
    void emit(int count, Vec3 emitter);
    float uniform(float a, float b);

    ParticleSettings settings_;
    std::mt19937 rng_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burst_due_ = false;
    float cycle_time_ = 0;
    float rate_carry_ = 0;  // fraction of a particle owed to the next frame
};

}  // namespace engine
