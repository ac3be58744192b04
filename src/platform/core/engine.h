// The frame loop: one place that says in which order a frame happens.
#pragma once
#include "platform/backend.h"
#include "platform/core/world.h"

namespace engine {

class Engine {
public:
    Engine(World& world, Backend& backend) : world_(world), backend_(backend) {}
    // Runs one frame; false when the app should stop.
    bool run_frame();
    // Called after rendering with the rendered frame available (screenshots, --capture).
    std::function<void(Backend&)> after_render;

private:
    World& world_;
    Backend& backend_;
};

}  // namespace engine
