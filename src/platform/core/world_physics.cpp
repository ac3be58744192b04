// Colliders in the physics world: changed poses pushed every frame, contacts dispatched after the
// step, gravity bodies copied back, and the pointer ray tests.
#include <algorithm>

#include "platform/content/assets.h"
#include "platform/content/library.h"
#include "platform/core/bridges.h"
#include "platform/core/world.h"
#include "platform/render/components.h"

namespace engine {

ENGINE_TYPE_NAME(BoxCollider)
ENGINE_TYPE_NAME(Rigidbody)

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.ENGINE_FIELD(size)
        .ENGINE_FIELD(center)
        .ENGINE_FIELD(is_trigger);
}

void Rigidbody::describe(Describe<Rigidbody>&) {
}

void BoxCollider::awake() {
    // One non-zero side is enough to keep the size as it was set; size.z is left alone either way.
    if (size.x != 0 || size.y != 0) return;
    // Fit the sprite, as an editor would when the collider is added.
    if (auto* sr = game_object().get_component<SpriteRenderer>()) {
        Vec2 s = sr->size;
        // A size set on the renderer wins; the sprite's own size is looked up when both sides are
        // zero.
        if (s.x == 0 && s.y == 0) s = world().assets().sprite_size(sr->sprite.name);
        size.x = s.x;
        size.y = s.y;
    }
}

BoxShape BoxCollider::shape() const {
    const Mat34 m = game_object().world_matrix();
    // Stretches a unit box to the collider's size and then moves it by center: with size (2, 1)
    // and center (0.5, 0), the point (1, 1) lands on (2.5, 1).
    const Affine2 local{size.x, 0, 0, size.y, center.x, center.y};
    BoxShape s;
    // The local box is applied first and the object's world matrix after it, so center and size
    // are in object space.
    s.world = m.to_affine2() * local;
    s.z = m.apply(center).z;
    s.depth = size.z * game_object().lossy_scale().z;
    s.trigger = is_trigger;
    s.enabled = true;
    return s;
}

// Compares and records in one go, so a true answer is given once per change. Whoever calls this
// must push the shape when it returns true, or the change is lost.
bool BoxCollider::pose_changed() {
    bool changed = !pushed_ || pushed_size_ != size || pushed_center_ != center || pushed_trigger_ != is_trigger;
    pushed_ = true;
    pushed_size_ = size;
    pushed_center_ = center;
    pushed_trigger_ = is_trigger;
    std::size_t depth = 0;
    // Walks from the object up to its root, since a moved parent moves the box too. The id in each
    // link makes a change of parent show even when the numbers are equal.
    for (const GameObject* o = &game_object(); o; o = o->parent(), ++depth) {
        const Link now{o->id(), o->local_position(), o->local_euler(), o->local_scale()};
        if (depth == pushed_chain_.size()) {
            pushed_chain_.push_back(now);
            changed = true;
        } else if (!(pushed_chain_[depth] == now)) {
            pushed_chain_[depth] = now;
            changed = true;
        }
    }
    // The chain got shorter: with three links stored and two walked, both may match, yet the old
    // root no longer counts.
    if (depth != pushed_chain_.size()) {
        pushed_chain_.resize(depth);
        changed = true;
    }
    return changed;
}

void BoxCollider::on_enable() {
    auto& p = world().physics();
    // Makes the next pose_changed() return true whatever the stored values say.
    pushed_ = false;
    id_ = p.world.add_box(shape());
    p.colliders[id_] = this;
    // Collider and Rigidbody can be enabled in either order. The one that comes second finds the
    // other ready and makes the gravity entry.
    if (auto* rb = game_object().get_component<Rigidbody>(); rb && rb->is_active_and_enabled()) {
        p.world.add_gravity_body(id_);
        p.gravity.push_back(id_);
    }
}

void BoxCollider::on_disable() {
    auto& p = world().physics();
    p.world.remove(id_);
    p.colliders.erase(id_);
    std::erase(p.gravity, id_);
    // Zero means "not in the physics world"; Rigidbody::on_enable and World::raycast_one test for
    // it.
    id_ = 0;
}

void Rigidbody::on_enable() {
    if (auto* c = game_object().get_component<BoxCollider>(); c && c->id() != 0) {
        auto& p = world().physics();
        // The collider may have registered itself already, and a second entry would have its body
        // handled twice in each step.
        if (std::find(p.gravity.begin(), p.gravity.end(), c->id()) == p.gravity.end()) {
            p.world.add_gravity_body(c->id());
            p.gravity.push_back(c->id());
        }
    }
}

// The order matters: shapes go in before the step, fallen bodies are copied back after it, and
// contact handlers run last, so they see the objects where the step left them.
void World::step_physics() {
    auto& p = *physics_;
    // Only boxes whose transform chain or fields changed are pushed; most tiles sit still.
    // Falling bodies are pushed every frame, as the simulation moves them as well.
    for (auto& [id, c] : p.colliders)
        if (c->pose_changed()) p.world.set_shape(id, c->shape());
    for (ColliderId id : p.gravity)
        if (auto it = p.colliders.find(id); it != p.colliders.end()) p.world.set_shape(id, it->second->shape());
    const auto contacts = p.world.step(time_.delta_time);
    // Falling bodies move their objects.
    for (ColliderId id : p.gravity) {
        auto it = p.colliders.find(id);
        if (it == p.colliders.end()) continue;
        if (auto pose = p.world.body_pose(id)) {
            GameObject& o = it->second->game_object();
            const Vec3 wp = o.world_position();
            const Affine2 m = o.world_matrix().to_affine2();
            // The pose is that of the box, not of the object, so the turned and scaled center
            // offset is taken off again. With center (0, 1), scale 2 and no rotation the offset is
            // (0, 2), and a box at y = 5 puts its object at y = 3. The old z is kept.
            const Vec2 c = m.apply_vector({it->second->center.x, it->second->center.y});
            o.set_world_position({pose->position.x - c.x, pose->position.y - c.y, wp.z});
        }
    }
    // Dispatch after the step: every contact-handling component of both objects.
    for (const ContactPair& pair : contacts) {
        // Looked up afresh for each pair, because a handler of an earlier pair may have disabled a
        // collider and so erased it from the map.
        auto ia = p.colliders.find(pair.a), ib = p.colliders.find(pair.b);
        if (ia == p.colliders.end() || ib == p.colliders.end()) continue;
        // These shared pointers keep both colliders alive while the handlers run.
        auto a = ia->second->game_object().shared_of(*ia->second);
        auto b = ib->second->game_object().shared_of(*ib->second);
        auto tell = [](const std::shared_ptr<Component>& self, const std::shared_ptr<Component>& other) {
            // Tested on each call: if a's handler destroys either collider, b is no longer told.
            if (!self || !other || self->destroyed_ || other->destroyed_) return;
            // Loops over a copy, so a handler may add or remove components.
            auto comps = self->game_object().components();
            for (auto& c : comps)
                if (c->is_active_and_enabled()) c->on_trigger_enter(static_cast<BoxCollider&>(*other));
        };
        tell(a, b);
        tell(b, a);
    }
}

std::vector<World::RayHit> World::raycast(Vec2 screen_px, float max_distance) const {
    std::vector<RayHit> out;
    Camera* cam = main_camera();
    // Without a main camera the ray starts at z = -10.
    const float cz = cam ? cam->game_object().world_position().z : -10.0f;
    const Vec2 wp = viewport().screen_to_world(screen_px);
    for (auto& h : physics_->world.raycast(wp, cz, max_distance)) {
        auto it = physics_->colliders.find(h.id);
        if (it != physics_->colliders.end()) out.push_back({it->second, h.distance});
    }
    return out;
}

std::optional<float> World::raycast_one(const BoxCollider& c, Vec2 screen_px) const {
    // A collider that is not enabled has no box to test.
    if (c.id() == 0) return std::nullopt;
    Camera* cam = main_camera();
    const float cz = cam ? cam->game_object().world_position().z : -10.0f;
    return physics_->world.raycast_one(c.id(), viewport().screen_to_world(screen_px), cz);
}

}  // namespace engine
