// Box colliders (pointer hits, trigger volumes) and bodies that fall under gravity.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"

namespace engine {

class BoxCollider : public Component {
    ENGINE_COMPONENT_BODY()
public:
    Vec3 size{0, 0, 0.2f};  // local units; x and y of 0 take the sprite's size at start
    Vec3 center;
    bool is_trigger = false;
    static void describe(Describe<BoxCollider>& d);
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    BoxShape shape() const;
    ColliderId id() const { return id_; }
    // True if the collider's own fields or any local transform up its parent chain changed
    // since the last call (or since it was enabled): only then does its box need pushing.
    bool pose_changed();

private:
    // One object of the parent chain as it was at the last push.
    struct Link {
        ObjectId object = 0;
        Vec3 position, euler, scale;
        friend bool operator==(const Link&, const Link&) = default;
    };
    ColliderId id_ = 0;
    std::vector<Link> pushed_chain_;
    Vec3 pushed_size_, pushed_center_;
    bool pushed_trigger_ = false;
    bool pushed_ = false;
};

// Makes its object fall under gravity, with the physics engine's defaults.
class Rigidbody : public Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(Describe<Rigidbody>&);
    void on_enable() override;
};

}  // namespace engine
