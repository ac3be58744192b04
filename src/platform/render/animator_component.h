// Plays a keyframe clip on its object while enabled; a disabled animator holds its pose.
//
//   { "type": "Animator", "clip": { "length": 0.6, "loop": true,
//       "position": [[0, [0, 0]], [0.3, [0, 0.2]], [0.6, [0, 0]]],
//       "rotation": [[0, 0], [0.6, 360]], "scale": [[0, [1, 1]], [0.3, [1.1, 1.1]]],
//       "color": [[0, "#FFFFFF"], [0.6, "#FFFFFF00"]], "sprite": [[0, "spa/cutter_1"], [0.2, "spa/cutter_2"]] } }
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/animation.h"

namespace engine {

template <>
struct FieldCodec<AnimationClip> {
    static void read(const json& j, AnimationClip& clip, LoadContext& ctx);
    static json write(const AnimationClip& clip);
};
// A clip's sprite keys are sprites its animator shows while it plays.
template <>
struct AssetNames<AnimationClip> {
    static constexpr bool sprites = true, templates = false;
    static void add(const AnimationClip& clip, std::vector<std::string>& out) {
        for (auto& key : clip.sprite)
            if (!key.value.empty()) out.push_back(key.value);
    }
};

class Animator : public Component {
    ENGINE_COMPONENT_BODY()
public:
    AnimationClip clip;
    static void describe(Describe<Animator>& d);
    void on_enable() override;
    void update() override;
    // Starts the clip again from its beginning.
    void play();

private:
    AnimationPlayer player_;
};

}  // namespace engine
