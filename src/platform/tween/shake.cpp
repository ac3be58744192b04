/*
 * Sums smooth noise from all running shakes into one camera offset. Each shake has its own age,
 * which sets its strength, and its own place on the noise, which sets its direction. The offset is
 * rebuilt from zero on each update, so nothing accumulates between frames.
 */
#include "platform/tween/shake.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A well-mixed value in -1..1 for lattice cell `i` of noise channel `channel`.
float lattice(std::int64_t i, std::uint32_t channel) {
    std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ channel;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    // The shift leaves 24 bits, which a float holds exactly; dividing by 2^23 gives 0 up to 2,
    // then -1 centres it.
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// Smooth 1D value noise in -1..1: lattice values blended with a quintic curve, so the
// offset and its speed are continuous (no jerks between lattice cells).
float noise(float x, std::uint32_t channel) {
    float cell = std::floor(x);
    float f = x - cell;
    float w = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    auto i = static_cast<std::int64_t>(cell);
    float a = lattice(i, channel), b = lattice(i + 1, channel);
    return a + (b - a) * w;
}

// With fade_in 0.5 and fade_out 2, age 1.5 gives 1 - 1/2 = 0.5. A zero fade_in skips the first
// division because age is not below 0.
float strength(float age, float fade_in, float fade_out) {
    if (age < fade_in) return age / fade_in;
    if (fade_out <= 0.0f) return 0.0f;
    return std::clamp(1.0f - (age - fade_in) / fade_out, 0.0f, 1.0f);
}

}  // namespace

void CameraShaker::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
    // Random start and channels keep simultaneous shakes from moving in step. Braced initialisers
    // run left to right, so a seed reproduces the same draws.
    Shake s{.magnitude = magnitude,
            .roughness = roughness,
            .fade_in = std::max(0.0f, fade_in),
            .fade_out = std::max(0.0f, fade_out),
            .tick = std::uniform_real_distribution<float>(0.0f, 1000.0f)(rng_),
            .channel = {static_cast<std::uint32_t>(rng_()), static_cast<std::uint32_t>(rng_()),
                        static_cast<std::uint32_t>(rng_())}};
    shakes_.push_back(s);
}

ShakeOffset CameraShaker::update(float dt) {
    ShakeOffset sum;
    for (Shake& s : shakes_) {
        s.age += dt;
        s.tick += dt * s.roughness;
        float amp = s.magnitude * strength(s.age, s.fade_in, s.fade_out) * (calm_ ? kCalmShare : 1.0f);
        sum.position.x += noise(s.tick, s.channel[0]) * amp * kUnitsPerMagnitude;
        sum.position.y += noise(s.tick, s.channel[1]) * amp * kUnitsPerMagnitude;
        sum.roll_deg += noise(s.tick, s.channel[2]) * amp * kDegreesPerMagnitude;
    }
    // Strength has reached 0 by this age, so removing the shake causes no jump.
    std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fade_in + s.fade_out; });
    offset_ = sum;
    return sum;
}

}  // namespace engine
