// Trigger volumes, falling bodies and pointer ray tests over Box2D.
//
// The scene core owns one PhysicsWorld. Every frame it pushes each collider's world box with
// set_shape, calls step, dispatches the begin contacts step returns, and copies the pose of
// every gravity body back to its object. Box2D stays behind this header: nothing here needs
// its headers, so game code including this file never sees them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Handle handed out by add_box; never reused within one world. 0 is never a valid handle.
using ColliderId = std::uint32_t;

struct BoxShape {
    // Maps the unit square [-0.5, 0.5]^2 onto the box in world x, y: position, rotation, scale
    // and parent chain, already multiplied by the collider's size and centre. A skewed map
    // (rotation inside a non-uniformly scaled parent) gives a parallelogram, which is used as is.
    Affine2 world;
    float z = 0;      // world z of the box centre
    float depth = 0;  // size along z; only the ray tests look at z
    bool trigger = false;
    bool enabled = true;
};

// A begin contact between two colliders, at least one of them a trigger; a < b.
struct ContactPair {
    ColliderId a = 0, b = 0;
    friend bool operator==(ContactPair, ContactPair) = default;
};

struct RayHit {
    ColliderId id = 0;
    float distance = 0;  // from the camera to the box's front face, (z - depth/2) - camera_z
};

// Pose of a box: world position of its centre and angle of its local x axis.
struct BodyPose {
    Vec2 position;
    float angle_deg = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

    ColliderId add_box(const BoxShape& shape);
    // Ends the collider's contacts without reporting anything. Unknown ids are ignored.
    void remove(ColliderId id);
    // Moves, resizes, enables or disables a collider. A pose equal to the current one costs
    // only the comparison. The sweep at the next step runs from the pose of the last step.
    // Returns false for an unknown id.
    bool set_shape(ColliderId id, const BoxShape& shape);

    // Simulates gravity bodies for dt seconds, then brings every moved collider from its
    // pose at the last step to its pose now and returns the pairs that began touching along
    // the way. Each pair is reported once, even if it no longer overlaps at the end.
    std::vector<ContactPair> step(float dt);

    // Lets the collider fall under gravity from the next step on; set_shape teleports it
    // (its velocity is kept). Returns false for an unknown id.
    bool add_gravity_body(ColliderId id);
    // Current pose of the collider's box; for gravity bodies, where the simulation put it.
    std::optional<BodyPose> body_pose(ColliderId id) const;

    // Orthographic pointer ray along +z from (point, camera_z): every enabled collider under
    // the point whose front face lies between 0 and max_distance ahead, nearest first
    // (equal distances in id order).
    std::vector<RayHit> raycast(Vec2 point, float camera_z, float max_distance) const;
    // The same test against one collider only.
    std::optional<float> raycast_one(ColliderId id, Vec2 point, float camera_z) const;

    std::size_t size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
