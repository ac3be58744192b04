/*
 * Samples keyframe tracks into a pose and runs a playback clock over them. The player moves its
 * time by dt, wraps or stops it at the clip's end, then passes it to the sampler, which looks up
 * each track separately. An empty track yields no value, so the caller can tell "not animated"
 * from a real zero.
 */
#include "platform/tween/animation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float mix(float a, float b, float f) { return a + (b - a) * f; }
Vec3 mix(Vec3 a, Vec3 b, float f) { return a + (b - a) * f; }
Color mix(Color a, Color b, float f) {
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f), mix(a.a, b.a, f)};
}

// First key strictly after `time`.
template <class T>
auto key_after(const std::vector<Key<T>>& keys, float time) {
    // The binary search relies on keys sorted by time. Where several keys share one time, it lands
    // after the last of them, so that one wins.
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const Key<T>& k) { return t < k.time; });
}

template <class T>
std::optional<T> interpolate(const std::vector<Key<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    auto next = key_after(keys, time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key<T>& prev = *(next - 1);
    float span = next->time - prev.time;
    // With keys at 1 s and 3 s, time 1.5 gives (1.5 - 1) / 2 = 0.25 of the way.
    return mix(prev.value, next->value, span > 0 ? (time - prev.time) / span : 1.0f);
}

std::optional<std::string> step(const std::vector<Key<std::string>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    auto next = key_after(keys, time);
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace

AnimationPose sample(const AnimationClip& clip, float time) {
    // The inner max keeps the clamp's bounds in order when a clip has a negative length.
    time = std::clamp(time, 0.0f, std::max(0.0f, clip.length));
    return {interpolate(clip.position, time), interpolate(clip.rotation, time),
            interpolate(clip.scale, time), interpolate(clip.color, time), step(clip.sprite, time)};
}

void AnimationPlayer::play(std::shared_ptr<const AnimationClip> clip, float from) {
    if (clip) clip_ = std::move(clip);
    time_ = from;
    playing_ = clip_ != nullptr;
}

AnimationPose AnimationPlayer::update(float dt) {
    if (!clip_) return {};
    if (playing_) {
        time_ += dt;
        const float length = clip_->length;
        if (time_ >= length) {
            if (clip_->loop && length > 0) {
                // The remainder keeps the time past the end: length 2 and time 2.3 resume at 0.3,
                // so loops do not lose time.
                time_ = std::fmod(time_, length);
            } else {
                time_ = std::max(0.0f, length);
                playing_ = false;
            }
        }
    }
    return sample(*clip_, time_);
}

}  // namespace engine
