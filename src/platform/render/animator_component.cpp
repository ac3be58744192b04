/*
 * Converts a keyframe clip between JSON and typed tracks, and plays it on a game object. The clip
 * field is only the source: play() gives the player its own copy, and update() advances that copy
 * and writes the resulting pose to the object. An edit to clip therefore shows only after the next
 * play().
 */
#include "platform/render/animator_component.h"

#include "platform/core/world.h"
#include "platform/render/components.h"

namespace engine {

ENGINE_TYPE_NAME(Animator)

void Animator::describe(Describe<Animator>& d) {
    d.ENGINE_FIELD(clip);
}

namespace {
template <class T>
void read_track(const json& j, const char* name, std::vector<Key<T>>& out, LoadContext& ctx) {
    if (!j.contains(name)) return;
    const json& track = j[name];
    if (!track.is_array()) { ctx.error(std::string("clip track \"") + name + "\" must be a list of [time, value]"); return; }
    for (auto& k : track) {
        // One malformed key ends the track: the keys before it stay in out, and those after it are
        // not read.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.error(std::string("clip track \"") + name + "\": each key is [time, value]");
            return;
        }
        Key<T> key;
        key.time = k[0].get<float>();
        FieldCodec<T>::read(k[1], key.value, ctx);
        out.push_back(std::move(key));
    }
}
template <class T>
json write_track(const std::vector<Key<T>>& t) {
    json a = json::array();
    for (auto& k : t) a.push_back(json::array({k.time, FieldCodec<T>::write(k.value)}));
    return a;
}
}  // namespace

void FieldCodec<AnimationClip>::read(const json& j, AnimationClip& clip, LoadContext& ctx) {
    if (!j.is_object()) { ctx.error("a clip is an object with \"length\" and tracks"); return; }
    // Reset first, because read_track appends: without this, reading into a used clip would add to
    // its old keys, and absent fields would keep old values.
    clip = {};
    if (j.contains("length")) FieldCodec<float>::read(j["length"], clip.length, ctx);
    if (j.contains("loop")) FieldCodec<bool>::read(j["loop"], clip.loop, ctx);
    read_track(j, "position", clip.position, ctx);
    read_track(j, "rotation", clip.rotation, ctx);
    read_track(j, "scale", clip.scale, ctx);
    read_track(j, "color", clip.color, ctx);
    // Keys are parsed as Sprite values, but the clip stores only their names.
    std::vector<Key<Sprite>> sprites;
    read_track(j, "sprite", sprites, ctx);
    for (auto& k : sprites) clip.sprite.push_back({k.time, k.value.name});
}

json FieldCodec<AnimationClip>::write(const AnimationClip& c) {
    json sprites = json::array();
    for (auto& k : c.sprite) sprites.push_back(json::array({k.time, k.value}));
    return json{{"length", c.length}, {"loop", c.loop}, {"position", write_track(c.position)},
                {"rotation", write_track(c.rotation)}, {"scale", write_track(c.scale)},
                {"color", write_track(c.color)}, {"sprite", sprites}};
}

void Animator::play() { player_.play(std::make_shared<const AnimationClip>(clip), 0); }

void Animator::on_enable() {
    // A player that still holds a clip is left alone, so enabling again does not restart it.
    if (!player_.clip()) play();
}

void Animator::update() {
    const AnimationPose pose = player_.update(world().time().delta_time);
    GameObject& o = game_object();
    if (pose.position) o.set_local_position(*pose.position);
    if (pose.rotation_deg) {
        // Only z comes from the clip; x and y are read back so that a tilt survives.
        Vec3 e = o.local_euler();
        e.z = *pose.rotation_deg;
        o.set_local_euler(e);
    }
    if (pose.scale) o.set_local_scale(*pose.scale);
    // Without a SpriteRenderer the transform tracks still apply.
    if (auto* sr = o.get_component<SpriteRenderer>()) {
        if (pose.color) sr->color = *pose.color;
        if (pose.sprite) sr->sprite.name = *pose.sprite;
    }
}

}  // namespace engine
