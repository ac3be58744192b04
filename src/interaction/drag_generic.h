// Drag for the room furniture: a touched item comes to the front and the bin appears; on
// release the bin goes and the item is pushed back inside its rectangle.
#pragma once
#include "interaction/action_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class Drag_Generic : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kScriptObject{"ScriptObject"};  // carries the room's MainGridItemSelection
    // The rectangle (world units) a released item is pushed back into; while held it may go
    // anywhere.
    float max_x = 0;
    float min_x = 0;
    float max_y = 0;
    float min_y = 0;
    ActionEvent ActionDownEvent;  // after each press
    ActionEvent ActionMoveEvent;  // after each drag step
    ActionEvent ActionUpEvent;    // after each release

    static void describe(engine::Describe<Drag_Generic>& d);

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    // The room's bin, from the room component on "ScriptObject"; null with a log line.
    engine::GameObject* bin();
    void clamp();

    engine::Vec3 screenPoint{0, 0, 0};  // its z is the depth of the pointer's conversion; always 0
    engine::Vec3 offset{0, 0, 0};       // the item's position minus the finger's at the press
};
