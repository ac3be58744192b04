// Drag state shared by the tool and room-item drags. One instance for the whole process,
// made on first use and never reset, so its values carry over from scene to scene.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

class GameManager {
public:
    static GameManager& Instance();

    // World position of the object at the most recent press of a tool or room item.
    engine::Vec3 is_old_position{0, 0, 0};
    // The last sprite sorting order handed out to a touched room item.
    std::int32_t layer_order = 10;

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

private:
    GameManager() = default;
};
