// The frame loop: one place that says in which order a frame happens.
#pragma once
#include <functional>

#include "platform/backend.h"
#include "platform/core/front.h"
#include "platform/core/world.h"

namespace engine {

class Engine {
public:
    // `front` is what stands in front of the game (the same the world was given), or null.
    Engine(World& world, Backend& backend, Front* front = nullptr) : world_(world), backend_(backend), front_(front) {}
    // Runs one frame; false when the app should stop.
    bool run_frame();
    // Called after rendering with the rendered frame available (screenshots, --capture).
    std::function<void(Backend&)> after_render;
    // Services whose background writes finish within the frame that started them, so that
    // no frame finds one half done (headless runs then repeat exactly); null for none.
    SystemServices* finish_writes_each_frame = nullptr;

private:
    World& world_;
    Backend& backend_;
    Front* front_;
};

}  // namespace engine
