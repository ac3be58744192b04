// Small helpers shared by the drag components.
#pragma once
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace drag_support {

// The world point under the primary pointer: the main camera's conversion of the pointer's
// screen position at depth 0 (the camera's own z for an orthographic camera).
engine::Vec3 pointer_world(const engine::World& w);

// Puts the object at a world position as a jump: its enabled box colliders (and those of its
// children) are taken out and put back, so the physics step sees them appear at the new spot
// instead of sweeping across everything between the old spot and the new one.
void jump_to(engine::GameObject& obj, engine::Vec3 world_position, bool local = false);

}  // namespace drag_support
