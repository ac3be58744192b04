/*
 * Runs timed changes of object position, rotation and scale. A request is queued by start(), takes
 * its starting pose on its first step, and is then advanced through elapsed time, cycle progress,
 * ease and interpolation before being written to the target. The runner holds at most one tween
 * per object and kind, and drops those that finish or whose object has died. Path tweens replace
 * the interpolation with sampling along a curve through stored points.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float axis(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
bool has_axis(AxisMask m, int i) { return (m >> i) & 1u; }

// Exact at both ends: e = 0 gives a, e = 1 gives b.
Vec3 lerp(Vec3 a, Vec3 b, float e) { return a * (1.0f - e) + b * e; }

// Brings an angle into -180..180 by removing whole turns: 270 becomes 270 - 360 * round(0.75) =
// -90.
float wrap180(float deg) { return deg - 360.0f * std::round(deg / 360.0f); }

float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Passes through p1 at s = 0 and p2 at s = 1; p0 and p3 just shape the tangents there.
Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float s) {
    float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) * 0.5f;
}

Vec3 read_pose(const TweenTarget& target, ObjectId id, TweenKind kind) {
    switch (kind) {
        case TweenKind::MoveTo:
        case TweenKind::MovePath: return target.position(id);
        case TweenKind::RotateTo:
        case TweenKind::RotateBy: return target.rotation(id);
        case TweenKind::ScaleTo: return target.scale(id);
    }
    return {};
}

void write_pose(TweenTarget& target, ObjectId id, TweenKind kind, Vec3 v) {
    switch (kind) {
        case TweenKind::MoveTo:
        case TweenKind::MovePath: target.set_position(id, v); return;
        case TweenKind::RotateTo:
        case TweenKind::RotateBy: target.set_rotation(id, v); return;
        case TweenKind::ScaleTo: target.set_scale(id, v); return;
    }
}

}  // namespace

// A RotateBy with a speed takes its time from the largest masked axis: a turn of -180 at speed 90
// lasts 2 s. Other axes finish together with it. With no axis selected the result is 0, which
// step() treats as an instant jump.
float TweenRequest::cycle_seconds() const {
    if (kind != TweenKind::RotateBy || speed <= 0) return duration;
    float largest = 0;
    for (int i = 0; i < 3; ++i)
        if (has_axis(axes, i)) largest = std::max(largest, std::abs(axis(value, i)));
    return largest / speed;
}

void TweenPaths::set(std::string name, std::vector<Vec3> points) {
    paths_[std::move(name)] = std::move(points);
}

const std::vector<Vec3>* TweenPaths::find(const std::string& name) const {
    auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second;
}

// Maps u to a point by distance along the straight chords, so unevenly spaced points do not change
// the pace much. Values of u outside 0..1 hold the first or last point, and an empty list gives a
// zero vector.
Vec3 sample_path(const std::vector<Vec3>& points, float u) {
    const std::size_t n = points.size();
    if (n == 0) return {};
    if (n == 1 || u <= 0.0f) return points.front();
    if (u >= 1.0f) return points.back();

    float total = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) total += length(points[i + 1] - points[i]);
    if (total <= 0.0f) return points.front();

    // Find the segment that holds distance u * total along the chords.
    float along = u * total;
    std::size_t seg = 0;
    float seg_len = length(points[1] - points[0]);
    // For x = 0, 1, 4 and u = 0.5, the distance is 2: the first segment uses 1, leaving 1 of 3 in
    // the second, so s = 1/3. The bound on seg keeps it on the last segment even if rounding
    // leaves some distance over.
    while (seg + 2 < n && along > seg_len) {
        along -= seg_len;
        ++seg;
        seg_len = length(points[seg + 1] - points[seg]);
    }
    float s = seg_len > 0.0f ? std::clamp(along / seg_len, 0.0f, 1.0f) : 0.0f;

    // Mirror the end points to get the neighbours the curve needs at both ends.
    Vec3 p1 = points[seg], p2 = points[seg + 1];
    Vec3 p0 = seg > 0 ? points[seg - 1] : p1 * 2.0f - p2;
    Vec3 p3 = seg + 2 < n ? points[seg + 2] : p2 * 2.0f - p1;
    return catmull_rom(p0, p1, p2, p3, s);
}

void TweenRunner::start(ObjectId id, TweenRequest request) {
    const std::vector<Vec3>* path = nullptr;
    if (request.kind == TweenKind::MovePath) {
        path = paths_.find(request.path);
        // Returning before the removal below means that an unknown or empty path leaves a running
        // path tween untouched.
        if (path == nullptr || path->empty()) return;
    }
    auto same = std::find_if(tweens_.begin(), tweens_.end(), [&](const Active& t) {
        return t.id == id && t.request.kind == request.kind;
    });
    if (same != tweens_.end()) {
        // Repeating an identical request lets the current tween carry on, so code may ask for it
        // each frame without restarting it. A different request of the same kind replaces it.
        if (same->request == request) return;
        tweens_.erase(same);
    }
    // Must come before the request is moved from on the next line, since it reads the name from
    // it.
    EaseFn ease = find_ease(request.ease).fn;
    Active t{.id = id, .request = std::move(request), .ease = ease};
    // The tween keeps its own copy of the points, so replacing the named path later does not
    // affect it.
    if (path) t.path = *path;
    tweens_.push_back(std::move(t));
}

// Advances one tween by dt and writes its pose; returns true while it should keep running.
bool TweenRunner::step(Active& t, float dt, TweenTarget& target) const {
    const TweenRequest& r = t.request;
    // The pose is read here and not in start(), so the tween begins from wherever the object is at
    // its first step.
    if (!t.started) {
        t.started = true;
        t.start = read_pose(target, t.id, r.kind);
        for (int i = 0; i < 3; ++i) {
            float from = axis(t.start, i), v = axis(r.value, i);
            switch (r.kind) {
                // From 350 to 10, the difference -340 wraps to 20, so the start becomes -10 and
                // the turn covers 20 degrees.
                case TweenKind::RotateTo:
                    // Turn the short way, whatever range the core reports angles in.
                    axis(t.start, i) = v - wrap180(v - from);
                    axis(t.end, i) = v;
                    break;
                // The sum is not wrapped, so turns of 360 degrees or more are carried out in full.
                case TweenKind::RotateBy: axis(t.end, i) = from + v; break;
                default: axis(t.end, i) = v; break;
            }
        }
    }

    const float cycle = r.cycle_seconds();
    bool finished = false;
    float u = 1;  // progress within the cycle, 0..1
    // A calm endless spin turns more slowly rather than less far, so it stays seamless.
    const bool spin = r.kind == TweenKind::RotateBy && r.loop != LoopMode::None;
    t.elapsed += calm_ && spin ? dt * kCalmAmplitude : dt;
    if (cycle <= 0.0f) {
        finished = true;  // zero duration jumps at once, whatever the loop mode
    } else if (r.loop == LoopMode::None) {
        finished = t.elapsed >= cycle;
        u = finished ? 1.0f : t.elapsed / cycle;
    } else if (r.loop == LoopMode::Loop) {
        // The remainder carries time past the end into the next cycle, keeping the loop's period
        // independent of frame length.
        t.elapsed = std::fmod(t.elapsed, cycle);
        u = t.elapsed / cycle;
    } else {
        // A full there-and-back lasts two cycles. With a cycle of 2 s, elapsed 1 gives u = 0.5
        // going out and elapsed 3 gives 2 - 1.5 = 0.5 coming back.
        t.elapsed = std::fmod(t.elapsed, 2.0f * cycle);
        u = t.elapsed < cycle ? t.elapsed / cycle : 2.0f - t.elapsed / cycle;
    }
    // The last step uses exactly 1 and skips the ease, so rounding in a curve cannot leave the
    // object off its target.
    float e = finished ? 1.0f : t.ease(u);
    // Calm mode shortens the travel of looping tweens, and for one-shots scales just the part of
    // the ease outside 0..1. Finished tweens are exempt so that they land on their target.
    if (calm_ && !finished && !spin && r.kind != TweenKind::MovePath) {
        if (r.loop != LoopMode::None) e *= kCalmAmplitude;
        else if (e > 1.0f) e = 1.0f + (e - 1.0f) * kCalmOvershoot;
        else if (e < 0.0f) e *= kCalmOvershoot;
    }

    if (r.kind == TweenKind::MovePath) {
        // An ease that overshoots holds at the path's end point, because the sampler limits its
        // input.
        target.set_position(t.id, sample_path(t.path, e));
        return !finished;
    }
    Vec3 eased = lerp(t.start, t.end, e);
    // The current pose is read again on each step so that axes outside the mask keep whatever
    // other code has set meanwhile.
    Vec3 pose = read_pose(target, t.id, r.kind);
    for (int i = 0; i < 3; ++i)
        if (has_axis(r.axes, i)) axis(pose, i) = axis(eased, i);
    write_pose(target, t.id, r.kind, pose);
    return !finished;
}

void TweenRunner::advance(float dt, TweenTarget& target) {
    // The alive test comes first and short-circuits, so a dead object's pose is neither read nor
    // written. Tweens are marked here and erased afterwards, which keeps the loop's iterators
    // valid.
    for (Active& t : tweens_) t.done = !target.alive(t.id) || !step(t, dt, target);
    std::erase_if(tweens_, [](const Active& t) { return t.done; });
}

// Removal writes nothing to the target: the object stays at the pose of the last step, not at the
// tween's end.
void TweenRunner::stop_all(ObjectId id) {
    std::erase_if(tweens_, [&](const Active& t) { return t.id == id; });
}

void TweenRunner::stop(ObjectId id, TweenKind kind) {
    std::erase_if(tweens_, [&](const Active& t) { return t.id == id && t.request.kind == kind; });
}

void TweenRunner::remove_dead(const TweenTarget& target) {
    std::erase_if(tweens_, [&](const Active& t) { return !target.alive(t.id); });
}

// True from start() on, even before the first step; advance() erases finished tweens, so they no
// longer count once it returns.
bool TweenRunner::running(ObjectId id, TweenKind kind) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Active& t) {
        return t.id == id && t.request.kind == kind;
    });
}

}  // namespace engine
