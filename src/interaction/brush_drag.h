// The nail paint brush: whenever the screen is pressed above a fixed line it goes under the
// finger (no grab offset) and follows it; when the finger lifts it is parked off screen.
#pragma once
#include "interaction/action_event.h"
#include "platform/core/component.h"

class Brush_Drag : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kBubbles{"bubbles"};  // the brush's bubble effect
    // Declared like the other drags; the brush neither uses nor raises them.
    ActionEvent ActionDownEvent;
    ActionEvent ActionMoveEvent;
    ActionEvent ActionUpEvent;

    // The brush follows only pointer points above this world y.
    static constexpr float kLowestY = -2.09f;
    static constexpr engine::Vec3 kParked{10, 0, 0};

    static void describe(engine::Describe<Brush_Drag>& d);

    void update() override;

private:
    engine::Vec3 screenPoint{0, 0, 0};
    engine::Vec3 offset{0, 0, 0};
    engine::Vec3 cur_pos{0, 0, 0};  // the pointer's world point in the last held frame
    bool ch = false;                // the press is held
    bool following_ = false;        // the brush was under the finger in the last frame
};
