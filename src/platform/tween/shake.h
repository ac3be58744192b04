// Camera shake: smooth noise-driven wobbles of the camera whose strength fades in, then out.
//
// The core keeps one CameraShaker for the main camera, calls update(dt) once per frame
// (after the tweens) and adds the returned offset to the camera's rest pose when it builds
// the view. The rest pose itself is never changed, so a shake cannot drift the camera.
//
// Scale: one unit of magnitude moves the camera up to kUnitsPerMagnitude world units on x
// and y and rolls it up to kDegreesPerMagnitude degrees. Magnitude 4 is thus about 0.1 units
// (1.5% of a 6.4-unit-high view) and 2 degrees: noticeable, never jarring. Roughness is how
// many noise changes per second: low is a slow sway, high a quick rattle.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct ShakeOffset {
    Vec2 position;        // world units, added to the camera's centre
    float roll_deg = 0;   // degrees, added to the camera's rotation
};

class CameraShaker {
public:
    static constexpr float kUnitsPerMagnitude = 0.025f;
    static constexpr float kDegreesPerMagnitude = 0.5f;

    explicit CameraShaker(std::uint32_t seed = 1) : rng_(seed) {}

    // Starts one shake; several may run at once and their offsets add up.
    void shake_once(float magnitude, float roughness, float fade_in, float fade_out);

    // Advances every shake by dt seconds and returns their summed offset. A shake ends
    // fade_in + fade_out seconds after it started; with none left the offset is zero.
    ShakeOffset update(float dt);

    ShakeOffset offset() const { return offset_; }  // as last returned by update()

    // Calm mode (a parent setting for sensitive children): every shake, running or new,
    // moves the camera by this share of its magnitude.
    static constexpr float kCalmShare = 0.4f;
    void set_calm(bool calm) { calm_ = calm; }
    bool shaking() const { return !shakes_.empty(); }

private:
    struct Shake {
        float magnitude, roughness, fade_in, fade_out;
        float age = 0;
        float tick;                  // position along the noise, advanced by roughness
        std::uint32_t channel[3];    // independent noise for x, y and roll
    };

    std::mt19937 rng_;
    std::vector<Shake> shakes_;
    ShakeOffset offset_;
    bool calm_ = false;
};

}  // namespace engine
