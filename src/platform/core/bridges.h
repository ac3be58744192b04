// The engine-side owners of the physics world and the tween runner, with the maps between
// their handles and scene objects. Included by the world's own files (world.cpp and its
// physics, tweens and drawing parts), the scene builder (a scene's tween paths), and the
// few others that reach the tween runner or the physics world directly: the toolkit, the
// menus, the game session and their tests.
#pragma once
#include <unordered_map>

#include "platform/core/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/shake.h"
#include "platform/tween/tween.h"

namespace engine {

struct PhysicsBridge {
    PhysicsWorld world;
    std::unordered_map<ColliderId, BoxCollider*> colliders;
    std::vector<ColliderId> gravity;
};

class WorldTweenTarget : public TweenTarget {
public:
    bool alive(ObjectId id) const override;
    Vec3 position(ObjectId id) const override;
    void set_position(ObjectId id, Vec3 p) override;
    Vec3 rotation(ObjectId id) const override;
    void set_rotation(ObjectId id, Vec3 e) override;
    Vec3 scale(ObjectId id) const override;
    void set_scale(ObjectId id, Vec3 s) override;
    GameObject* object(ObjectId id) const;
    std::unordered_map<ObjectId, std::weak_ptr<GameObject>> objects;
};

struct TweenBridge {
    TweenRunner runner;
    WorldTweenTarget target;
    CameraShaker shaker;
    // Starts a tween on an object (the world's tween facility).
    void start(GameObject& obj, TweenRequest request) {
        target.objects[obj.id()] = obj.weak_from_this();
        runner.start(obj.id(), std::move(request));
    }
};

}  // namespace engine
