// Builders for the boxes the physics tests place.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/physics_world.h"

namespace engine::test {

// Builds box shapes from a centre, size and angle by scaling, rotating and then moving a unit
// square centred on the origin, and puts contact pairs into a comparable form; size (2, 1) at 90
// degrees sends the x axis to (0, 2) and the y axis to (-1, 0).
inline Affine2 rect_map(Vec2 centre, Vec2 size, float angle_deg = 0) {
    const float cs = std::cos(angle_deg * kDegToRad), sn = std::sin(angle_deg * kDegToRad);
    return {cs * size.x, sn * size.x, -sn * size.y, cs * size.y, centre.x, centre.y};
}

inline BoxShape box(Vec2 centre, Vec2 size, float angle_deg = 0, bool trigger = true) {
    return {.world = rect_map(centre, size, angle_deg), .z = 0, .depth = 0, .trigger = trigger, .enabled = true};
}

inline BoxShape solid(Vec2 centre, Vec2 size, float angle_deg = 0) { return box(centre, size, angle_deg, false); }

// Puts the lower id first, so pair(7, 3) and pair(3, 7) both give {3, 7}.
inline ContactPair pair(ColliderId a, ColliderId b) { return {std::min(a, b), std::max(a, b)}; }

// Ids of the colliders that began touching `id`, sorted.
inline std::vector<ColliderId> partners_of(ColliderId id, const std::vector<ContactPair>& contacts) {
    std::vector<ColliderId> out;
    for (const ContactPair& c : contacts) {
        if (c.a == id) out.push_back(c.b);
        if (c.b == id) out.push_back(c.a);
    }
    std::ranges::sort(out);
    return out;
}

}  // namespace engine::test
