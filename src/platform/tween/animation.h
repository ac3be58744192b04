// Keyframe animation: clips of timed keys for an object's local pose, tint and sprite.
//
// The core keeps an AnimationPlayer per animated object. Each frame, for an enabled animator, it
// calls update(dt) and applies the fields the returned pose holds (a clip without a track
// leaves that property alone). A disabled animator is simply not updated and so holds
// its pose.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

template <class T>
struct Key {
    float time = 0;  // seconds from the start of the clip
    T value{};
};

// Keys of every track are in time order. Values between keys are interpolated linearly;
// before the first key a track holds its first value, after the last its last value.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<Key<Vec3>> position;       // local position
    std::vector<Key<float>> rotation;      // local z rotation, degrees (no wrapping: 0 -> 360 spins)
    std::vector<Key<Vec3>> scale;          // local scale
    std::vector<Key<Color>> color;         // sprite tint
    std::vector<Key<std::string>> sprite;  // sprite swaps: each key holds until the next
};

struct AnimationPose {
    std::optional<Vec3> position;
    std::optional<float> rotation_deg;
    std::optional<Vec3> scale;
    std::optional<Color> color;
    std::optional<std::string> sprite;
};

// The clip's pose at `time` seconds, clamped to 0..length.
AnimationPose sample(const AnimationClip& clip, float time);

class AnimationPlayer {
public:
    AnimationPlayer() = default;
    explicit AnimationPlayer(std::shared_ptr<const AnimationClip> clip) { play(std::move(clip)); }

    // Starts `clip` (or the current clip when null) from `from` seconds.
    void play(std::shared_ptr<const AnimationClip> clip = nullptr, float from = 0);
    void stop() { playing_ = false; }

    // Advances time by dt while playing and returns the pose at the new time. A looping
    // clip wraps; any other stops on its last frame.
    AnimationPose update(float dt);

    bool playing() const { return playing_; }
    float time() const { return time_; }
    const AnimationClip* clip() const { return clip_.get(); }

private:
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
