// Drag for the stickers and gems on the nails: touching one selects it for zooming, and it
// stays where it is dropped. While held it is kept inside a world rectangle, the part of the
// close-up where the hand shows, so it can never be dragged off screen or under a panel.
#pragma once
#include "interaction/action_event.h"
#include "platform/core/component.h"

class Items_Drag : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kRotationManager{"RotationManager"};  // holds the zoom target
    static constexpr float kOpen = 1e6f;  // bounds not set in the content: no limit
    ActionEvent ActionDownEvent;
    ActionEvent ActionMoveEvent;
    ActionEvent ActionUpEvent;
    // The rectangle, in world units, that the item's position is kept in while it is dragged.
    float max_x = kOpen;
    float min_x = -kOpen;
    float max_y = kOpen;
    float min_y = -kOpen;

    static void describe(engine::Describe<Items_Drag>& d);

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    engine::Vec3 screenPoint{0, 0, 0};
    engine::Vec3 offset{0, 0, 0};
};
