// Tweens: timed changes of a scene object's position, rotation or scale.
//
// The engine core owns one TweenRunner, calls start() when a script asks for a tween,
// and advance(dt, target) once per frame. The runner reads and writes object poses only
// through the TweenTarget the core implements, so it knows nothing of the scene graph.
//
// Rules:
// - At most one tween of each kind runs on an object. Starting a tween of a kind that
//   already runs on the object with different parameters ends the running one; an
//   identical request while the identical tween runs is dropped, so repeating a pulse
//   leaves one pulse. Different kinds run together (a move and a rotate at once).
// - The start value is read when the tween first advances, and that first advance
//   already moves it by that frame's dt.
// - Only the named axes are written; the others are read back each frame and left as
//   they are, so two scripts may drive different axes of one object.
// - A tween whose object is no longer alive ends without touching it.
// - Calm mode (a parent setting for sensitive children) softens motion from the next frame
//   on, for running tweens too: repeating tweens (shakes, pulses, spins, bouncing arrows)
//   reach only part of the way to their target, and the overshoot of a one-shot tween's
//   ease (spring, back, elastic) is cut; every tween still ends exactly where it would.
// - The TweenTarget's setters must not call back into the runner (start/stop) while
//   advance() runs; scripts start tweens in their own steps, before the tweens advance.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/object_id.h"

namespace engine {

// Pose access implemented by the engine core. Rotations are Euler angles in degrees.
class TweenTarget {
public:
    virtual ~TweenTarget() = default;
    virtual bool alive(ObjectId id) const = 0;
    virtual Vec3 position(ObjectId id) const = 0;  // world
    virtual void set_position(ObjectId id, Vec3 world) = 0;
    virtual Vec3 rotation(ObjectId id) const = 0;  // world
    virtual void set_rotation(ObjectId id, Vec3 world_degrees) = 0;
    virtual Vec3 scale(ObjectId id) const = 0;     // local
    virtual void set_scale(ObjectId id, Vec3 local) = 0;
};

enum class TweenKind {
    MoveTo,    // world position to `value`
    RotateTo,  // world rotation to `value` degrees, the shorter way round on each axis
    ScaleTo,   // local scale to `value`
    RotateBy,  // rotation by `value` degrees relative to the start
    MovePath,  // world position along the named path
};

enum class LoopMode {
    None,      // play once; the last frame writes exactly the target
    Loop,      // at the end of each cycle restart from the start value, forever
    PingPong,  // to the target in `duration`, back in `duration`, forever
};

using AxisMask = std::uint8_t;
inline constexpr AxisMask kAxisX = 1, kAxisY = 2, kAxisZ = 4;
inline constexpr AxisMask kAxisXY = kAxisX | kAxisY, kAxisXYZ = kAxisX | kAxisY | kAxisZ;

// One tween request; equal requests are identical tweens for the replacement rule.
struct TweenRequest {
    TweenKind kind = TweenKind::MoveTo;
    Vec3 value{};                // target, or the relative amount for RotateBy
    AxisMask axes = kAxisXYZ;    // only these axes change (MovePath moves all three)
    std::string path{};          // MovePath: name in the runner's path registry
    float duration = 0;          // seconds per cycle (per leg in ping-pong)
    float speed = 0;             // RotateBy: degrees per second; if > 0 it sets the duration
    std::string ease = "linear";
    LoopMode loop = LoopMode::None;

    friend bool operator==(const TweenRequest&, const TweenRequest&) = default;

    // Seconds per cycle: RotateBy with a speed takes its largest axis amount / speed.
    float cycle_seconds() const;
};

// Named paths, ordered lists of world points defined by the scene.
class TweenPaths {
public:
    void set(std::string name, std::vector<Vec3> points);
    const std::vector<Vec3>* find(const std::string& name) const;  // null if unknown
    void clear() { paths_.clear(); }

private:
    std::unordered_map<std::string, std::vector<Vec3>> paths_;
};

// A point on the Catmull-Rom curve through `points` at progress u in 0..1. The curve passes
// through every point, starting at the first and ending at the last; time is spread over
// the segments in proportion to their straight lengths, so the speed stays roughly even.
Vec3 sample_path(const std::vector<Vec3>& points, float u);

class TweenRunner {
public:
    // Starts a tween on `id` under the replacement rule. A MovePath tween copies the
    // path's points now; a path that is unknown or empty starts nothing.
    void start(ObjectId id, TweenRequest request);

    void advance(float dt, TweenTarget& target);

    void stop_all(ObjectId id);
    void stop(ObjectId id, TweenKind kind);
    void remove_dead(const TweenTarget& target);  // ends tweens whose object is gone
    void clear() { tweens_.clear(); }

    static constexpr float kCalmAmplitude = 0.5f;  // share of a repeating tween's swing
    static constexpr float kCalmOvershoot = 0.3f;  // share of an ease's overshoot
    void set_calm(bool calm) { calm_ = calm; }
    bool calm() const { return calm_; }

    bool running(ObjectId id, TweenKind kind) const;
    std::size_t size() const { return tweens_.size(); }

    TweenPaths& paths() { return paths_; }
    const TweenPaths& paths() const { return paths_; }

private:
    struct Active {
        ObjectId id;
        TweenRequest request;
        EaseFn ease;
        std::vector<Vec3> path{};  // MovePath only
        bool started = false;
        Vec3 start{};            // pose value read on the first advance
        Vec3 end{};              // absolute end value on the tweened axes
        float elapsed = 0;
        bool done = false;       // finished or its object is gone; removed after the frame
    };

    // Writes the pose for the tween's current time; returns false once it has finished.
    bool step(Active& t, float dt, TweenTarget& target) const;

    std::vector<Active> tweens_;
    bool calm_ = false;
    TweenPaths paths_;
};

}  // namespace engine
