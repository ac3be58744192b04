/*
 * Keeps the scene tree, the cached world transforms and the component lists of game objects
 * consistent with each other and with the World. Changes to name, tag, active state and components
 * are passed on to the World, which holds the indexes and the removal queue. Local transforms are
 * the stored truth; a world matrix is rebuilt from them on demand and marked stale when something
 * above it changes. Operations named in content reach components through their type information,
 * and check_operation applies the same matching ahead of time.
 */
#include "platform/core/object.h"

#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

// The index call gets the object, not a name, so the old entry has to go while name_ still holds
// the old text. set_tag keeps the same order.
void GameObject::set_name(std::string name) {
    world_->index_name(*this, false);
    name_ = std::move(name);
    world_->index_name(*this, true);
}

void GameObject::set_tag(std::string tag) {
    world_->index_tag(*this, false);
    tag_ = std::move(tag);
    world_->index_tag(*this, true);
}

// An object whose own flag is set is still inactive under an inactive parent. Only this object's
// destroyed flag counts, not its parents'.
bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return !destroyed_;
}

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    // Must be read before the flag changes, so that the World learns the state the object is
    // leaving.
    const bool was = active_in_hierarchy();
    active_self_ = active;
    world_->propagate_active(*this, was);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Copies taken while the old parent is still linked; world_matrix() returns a reference to the
    // cache, which would not keep the old value.
    const Mat34 world = world_matrix();
    const Vec3 world_turn = world_euler();
    const Vec3 world_scale = lossy_scale();
    const bool was = active_in_hierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        local_.position = parent_ ? parent_->world_matrix().inverse().apply(world.translation()) : world.translation();
        local_.euler = parent_ ? world_turn - parent_->world_euler() : world_turn;
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
        // Under a parent of scale 2, a world scale of 3 becomes 1.5. A parent scale of almost zero
        // cannot be divided out, so the world scale is used as it is.
        auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        local_.scale = {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)};
    }
    // local_ was written directly, without the setters, so the caches are marked here.
    invalidate_world();
    world_->propagate_active(*this, was);
}

GameObject* GameObject::find_child(std::string_view n) const {
    for (auto* c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

const Mat34& GameObject::world_matrix() const {
    if (world_stale_) {
        const Mat34 local = Mat34::trs(local_);
        // Asking the parent first refreshes the whole chain above, so a fresh object never sits
        // below a stale one, which invalidate_world() relies on.
        world_matrix_ = parent_ ? parent_->world_matrix() * local : local;
        world_stale_ = false;
    }
    return world_matrix_;
}

void GameObject::invalidate_world() {
    if (world_stale_) return;
    world_stale_ = true;
    for (GameObject* c : children_) c->invalidate_world();
}

void GameObject::set_world_position(Vec3 p) {
    set_local_position(parent_ ? parent_->world_matrix().inverse().apply(p) : p);
}

Vec3 GameObject::world_euler() const {
    return parent_ ? parent_->world_euler() + local_.euler : local_.euler;
}

void GameObject::set_world_euler(Vec3 e) {
    // With the parent turned 30 degrees about z, a world angle of 90 is stored as 60.
    set_local_euler(parent_ ? e - parent_->world_euler() : e);
}

Vec3 GameObject::lossy_scale() const {
    const Vec3 p = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    return {p.x * local_.scale.x, p.y * local_.scale.y, p.z * local_.scale.z};
}

Component& GameObject::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->on_attach(ref);
    return ref;
}

// The callbacks run at once, but the component stays in components_ until the World works through
// its queue; meanwhile destroyed_ hides it from get_component() and send().
void GameObject::remove_component(Component& c) {
    if (c.destroyed_) return;
    world_->disable_component(c);
    c.stop_all_routines();
    c.on_destroy();
    c.destroyed_ = true;
    world_->components_to_remove_.push_back(&c);
}

std::shared_ptr<Component> GameObject::shared_of(const Component& c) const {
    for (auto& p : components_)
        if (p.get() == &c) return p;
    return nullptr;
}

void GameObject::send(std::string_view op, bool has_arg, std::int32_t arg) {
    // Copy: an operation may add or remove components.
    auto comps = components_;
    bool found = false;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        const TypeInfo* t = c->type();
        if (!t) continue;
        const OpInfo* o = t->op(op);
        if (!o) continue;
        // The call must agree on the argument too: an operation taking a number is not run by a
        // plain send_action(op).
        if (o->takes_int != has_arg) continue;
        found = true;
        o->call(*c, arg);
    }
    // A dead control should say so: content checks catch most, this catches the rest.
    if (!found)
        world_->log().write("No operation \"" + std::string(op) + "\"" + (has_arg ? " taking a number" : "") +
                            " on \"" + path() + "\"");
}

// One match is enough. A missing target or an empty operation passes without an error.
void check_operation(LoadContext& ctx, const GameObject* target, std::string_view op, bool takes_int) {
    if (!target || op.empty()) return;
    for (auto& c : target->components())
        if (const TypeInfo* info = c->type())
            if (const OpInfo* o = info->op(op); o && o->takes_int == takes_int) return;
    ctx.error("no component of \"" + target->path() + "\" has the operation \"" + std::string(op) + "\"" +
              (takes_int ? " taking a number" : ""));
}

void GameObject::send_action(std::string_view op) { send(op, false, 0); }
void GameObject::send_action(std::string_view op, std::int32_t arg) { send(op, true, arg); }

json write_object_ref(const GameObject* o) { return o ? json(o->path()) : json(); }

std::shared_ptr<Component> find_component_of(GameObject& o, const std::function<bool(const Component&)>& pred) {
    for (auto& c : o.components())
        if (pred(*c)) return c;
    return nullptr;
}

}  // namespace engine
