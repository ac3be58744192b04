/*
 * Each frame update() either looks for a new press or watches the one it has: finger_ is empty
 * while idle and holds the touch id, or kMouse, while held. press() and release() come in pairs,
 * and each changes the scale before it sends its action to targetObject. on_disable() ends a hold
 * through release() too.
 */
#include "scenes/room/hold_button.h"

#include <algorithm>

#include "platform/core/colliders.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(HoldButton)

void HoldButton::describe(engine::Describe<HoldButton>& d) {
    d.ENGINE_FIELD(targetObject)
        .ENGINE_ACTION(ActionDown, targetObject)
        .ENGINE_ACTION(ActionUp, targetObject)
        .ENGINE_FIELD(heldScale);
}

bool HoldButton::hits_first(engine::Vec2 px) const {
    auto* mine = game_object().get_component<engine::BoxCollider>();
    if (!mine || !mine->is_active_and_enabled()) return false;
    const auto hits = world().raycast(px, 1e8f);
    return !hits.empty() && hits.front().collider == mine;
}

bool HoldButton::still_down() const {
    const auto& in = world().input();
    if (*finger_ == kMouse) return in.pointer_held && !in.pointer_up;
    // A touch that has dropped out of the list counts as lifted, just like one that ended or was
    // cancelled.
    return std::any_of(in.touches.begin(), in.touches.end(), [&](const engine::Touch& t) {
        return t.finger_id == *finger_ && t.phase != engine::TouchPhase::Ended &&
               t.phase != engine::TouchPhase::Cancelled;
    });
}

void HoldButton::update() {
    if (finger_) {
        if (!still_down()) release();
        return;
    }
    const auto& in = world().input();
    if (world().pointer_over_ui() || world().input_blocked()) return;
    // On a touch screen each finger is a touch; the primary pointer mirrors the first one.
    if (in.multi_touch) {
        for (const auto& t : in.touches)
            if (t.phase == engine::TouchPhase::Began && hits_first(t.position)) return press(t.finger_id);
        return;
    }
    if (in.pointer_down && hits_first(in.pointer)) press(kMouse);
}

void HoldButton::press(int finger) {
    finger_ = finger;
    rest_scale_ = game_object().local_scale();
    game_object().set_local_scale(rest_scale_ * heldScale);
    if (auto* t = targetObject.get(); t && !ActionDown.empty()) t->send_action(ActionDown);
}

void HoldButton::release() {
    // Cleared before the action goes out, so if the action disables this control, on_disable()
    // finds no finger and ActionUp is not sent twice.
    finger_.reset();
    game_object().set_local_scale(rest_scale_);
    if (auto* t = targetObject.get(); t && !ActionUp.empty()) t->send_action(ActionUp);
}

void HoldButton::on_disable() {
    if (finger_) release();
}
