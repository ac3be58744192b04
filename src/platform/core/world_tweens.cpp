// The world's tween facility: the tween runner reaches scene objects through their ids, and
// each frame advances every tween and the camera shake.
#include <memory>

#include "platform/core/bridges.h"
#include "platform/core/world.h"

namespace engine {

// Gives null for an unknown id, an expired object and one marked destroyed. The pointer does not
// keep the object alive, so use it at once and do not store it.
GameObject* WorldTweenTarget::object(ObjectId id) const {
    auto it = objects.find(id);
    if (it == objects.end()) return nullptr;
    auto o = it->second.lock();
    return o && !o->destroyed() ? o.get() : nullptr;
}
bool WorldTweenTarget::alive(ObjectId id) const { return object(id) != nullptr; }
Vec3 WorldTweenTarget::position(ObjectId id) const { auto* o = object(id); return o ? o->world_position() : Vec3{}; }
void WorldTweenTarget::set_position(ObjectId id, Vec3 p) { if (auto* o = object(id)) o->set_world_position(p); }
Vec3 WorldTweenTarget::rotation(ObjectId id) const { auto* o = object(id); return o ? o->world_euler() : Vec3{}; }
void WorldTweenTarget::set_rotation(ObjectId id, Vec3 e) { if (auto* o = object(id)) o->set_world_euler(e); }
// A missing object reports scale 1, not 0 as for position and rotation.
Vec3 WorldTweenTarget::scale(ObjectId id) const { auto* o = object(id); return o ? o->local_scale() : Vec3{1, 1, 1}; }
void WorldTweenTarget::set_scale(ObjectId id, Vec3 s) { if (auto* o = object(id)) o->set_local_scale(s); }

void World::step_tweens() {
    tweens_->runner.advance(time_.delta_time, tweens_->target);
    tweens_->shaker.update(time_.delta_time);
    // Drops the entries whose object has been freed. An object that is destroyed but still held
    // somewhere keeps its entry, and object() answers null for it.
    std::erase_if(tweens_->target.objects, [](auto& kv) { return kv.second.expired(); });
}

}  // namespace engine
