// A press-and-hold control (the room's scroll arrows): sends ActionDown when a finger lands
// on it and ActionUp when that finger lifts, wherever it is by then, so a finger that slides
// off while holding never leaves the control stuck down. It grows a little while held. Each
// arrow follows its own finger, so two arrows can be held at once on a touch screen.
#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/core/object.h"

class HoldButton : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> targetObject;  // receives both actions
    engine::OpName ActionDown;                     // sent when the press lands
    engine::OpName ActionUp;                       // sent when that finger lifts
    float heldScale = 1.12f;                       // size while held, times the resting size

    static void describe(engine::Describe<HoldButton>& d);

    bool is_held() const { return finger_.has_value(); }

    void update() override;
    // A hidden or disabled control lets go, so its up action is never lost.
    void on_disable() override;

private:
    static constexpr int kMouse = -1;  // the finger id of the primary pointer
    // The press lands on this control's collider with nothing nearer in front.
    bool hits_first(engine::Vec2 px) const;
    // The tracked finger (or the pointer) is still down.
    bool still_down() const;
    void press(int finger);
    void release();

    std::optional<int> finger_;
    engine::Vec3 rest_scale_{1, 1, 1};
};
