// Drag for the stickers and gems on the nails: touching one selects it for zooming, and it
// stays where it is dropped.
#pragma once
#include "interaction/action_event.h"
#include "platform/core/component.h"

class Items_Drag : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kRotationManager{"RotationManager"};  // holds the zoom target
    ActionEvent ActionDownEvent;
    ActionEvent ActionMoveEvent;
    ActionEvent ActionUpEvent;

    static void describe(engine::Describe<Items_Drag>& d);

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    engine::Vec3 screenPoint{0, 0, 0};
    engine::Vec3 offset{0, 0, 0};
};
