// Scene objects: name, tag, active flag, parent and children, a transform, components.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/object_id.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view t) const { return tag_ == t; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);
    // For loaders building objects before any lifecycle call: sets the flag only.
    void init_active(bool active) { active_self_ = active; }

    // Path from the root, e.g. "Canvas/Panel/Play".
    std::string path() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with keep_world the object stays where it is on screen.
    void set_parent(GameObject* parent, bool keep_world = true);
    GameObject* find_child(std::string_view name) const;

    // Transform (local values are relative to the parent).
    Vec3 local_position() const { return local_.position; }
    Vec3 local_euler() const { return local_.euler; }
    Vec3 local_scale() const { return local_.scale; }
    void set_local_position(Vec3 p) { local_.position = p; invalidate_world(); }
    void set_local_euler(Vec3 e) { local_.euler = e; invalidate_world(); }
    void set_local_scale(Vec3 s) { local_.scale = s; invalidate_world(); }
    // Kept until this object's transform or any parent's changes, or the parent does.
    const Mat34& world_matrix() const;
    Vec3 world_position() const { return world_matrix().translation(); }
    void set_world_position(Vec3 p);
    // World rotation as Euler degrees: the sum of the chain's angles (exact for turns about z).
    Vec3 world_euler() const;
    void set_world_euler(Vec3 e);
    Vec3 lossy_scale() const;

    // Components.
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> get_component_shared() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }
    template <class T>
    T& add_component() {
        auto c = std::make_shared<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& add_component(std::shared_ptr<Component> c) { return attach(std::move(c)); }
    // Removes the component at the end of the frame; it gets no further callbacks.
    void remove_component(Component& c);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    std::shared_ptr<Component> shared_of(const Component& c) const;

    // Calls operation `op` on every component that has it; unknown names are ignored.
    void send_action(std::string_view op);
    void send_action(std::string_view op, std::int32_t arg);

    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class World;
    Component& attach(std::shared_ptr<Component> c);
    // Marks the kept world matrix of this object and all below it stale. A stale object's
    // children are always stale too, so the walk stops at one already marked.
    void invalidate_world();
    void send(std::string_view op, bool has_arg, std::int32_t arg);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    std::uint64_t scene_gen_ = 0;
    LocalTransform local_;
    mutable Mat34 world_matrix_;
    mutable bool world_stale_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
json FieldCodec<Ref<T>>::write(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return write_object_ref(v.get());
    } else {
        auto* c = v.get();
        return write_object_ref(c ? &c->game_object() : nullptr);
    }
}

template <class T>
Ref<T> Component::require(ObjectName name, std::string_view kind) const {
    GameObject* o = find_object(name);
    std::shared_ptr<T> found = o ? o->get_component_shared<T>() : nullptr;
    if (!found) fault("no " + std::string(kind) + " on \"" + std::string(std::string_view(name)) + "\"");
    return found;
}

}  // namespace engine
