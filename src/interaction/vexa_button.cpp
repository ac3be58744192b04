/*
 * Runs a press from landing to release. Each frame update() looks for a new touch or pointer press
 * that reaches the button's collider first, then starts press_routine(), which follows that finger
 * until it lifts. buttonDown stays set for the whole press and keeps update() from starting
 * another, while pressed tells whether the finger is over the button at the moment. Separately,
 * awake() records the sprite's lit colour, which the enable and disable hooks then restore or dim.
 */
#include "interaction/vexa_button.h"

#include <algorithm>

#include "platform/core/world.h"

ENGINE_COMPONENT(VexaButton)

void VexaButton::describe(engine::Describe<VexaButton>& d) {
    d.ENGINE_FIELD(viewCamera)
        .ENGINE_FIELD(buttonDownSprite)
        .ENGINE_FIELD(buttonUpSprite)
        .ENGINE_FIELD(buttonPressedSprite)
        .ENGINE_FIELD(itemNumber)
        .ENGINE_FIELD(buttonDownSpriteId)
        .ENGINE_FIELD(buttonUpSpriteId)
        .ENGINE_FIELD(buttonPressedSpriteId)
        .ENGINE_FIELD(buttonDownSound)
        .ENGINE_FIELD(buttonUpSound)
        .ENGINE_FIELD(buttonPressedSound)
        .ENGINE_FIELD(targetObject)
        .ENGINE_ACTION(ActionDown, targetObject)
        .ENGINE_ACTION_ARG(ActionUp, targetObject, itemNumber)
        .ENGINE_FIELD(targetScale)
        .ENGINE_FIELD(scaleTime)
        .ENGINE_FIELD(pressedWaitTime)
        .ENGINE_OP(UpdateSpriteIds)
        .push_button();
}

void VexaButton::UpdateSpriteIds() {
    // The button's sprite collection is its three looks: down 0, up 1, pressed 2.
    buttonDownSpriteId = buttonDownSprite.empty() ? -1 : 0;
    buttonUpSpriteId = buttonUpSprite.empty() ? -1 : 1;
    buttonPressedSpriteId = buttonPressedSprite.empty() ? -1 : 2;
}

// An id of -1, an id above 2 or an empty name leaves the current sprite in place. The same holds
// before start() has filled in the renderer.
void VexaButton::show_sprite(std::int32_t id) {
    if (id < 0) return;
    auto* s = sprite.get();
    if (!s) return;
    // Same order as the ids given by UpdateSpriteIds(); change both together.
    const std::string* names[] = {&buttonDownSprite, &buttonUpSprite, &buttonPressedSprite};
    if (id < 3 && !names[id]->empty()) s->sprite = engine::Sprite{*names[id]};
}

// A button that does not react looks dimmed (darker, greyer, half see-through), so a child
// sees that it is not yet its turn. Its sprite renderer is looked up directly: a button may be
// disabled before it starts.
namespace {
// Opaque white (1, 1, 1, 1) becomes (0.55, 0.55, 0.6, 0.6).
engine::Color dimmed(engine::Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.6f, c.a * 0.6f}; }
}  // namespace

void VexaButton::awake() {
    auto* s = game_object().get_component<engine::SpriteRenderer>();
    if (!s) return;
    // Must be read before any dimming: on_enable() paints this colour back, and without it the
    // sprite would turn plain white.
    litColor = s->color;
    if (!enabled()) s->color = dimmed(litColor);
}

void VexaButton::on_enable() {
    // A press cut short by disabling must not leave the button deaf, since update() returns while
    // this is set.
    buttonDown = false;
    if (auto* s = game_object().get_component<engine::SpriteRenderer>()) s->color = litColor;
}

void VexaButton::on_disable() {
    // Dims from the saved colour, not the current one, so disabling twice does not darken the
    // sprite twice.
    if (auto* s = game_object().get_component<engine::SpriteRenderer>()) s->color = dimmed(litColor);
}

void VexaButton::start() {
    auto& obj = game_object();
    if (!viewCamera) {
        // The nearest camera on this object or its ancestors wins; the main camera is the
        // fallback.
        for (engine::GameObject* o = &obj; o && !viewCamera; o = o->parent())
            if (auto c = o->get_component_shared<engine::Camera>()) viewCamera = c;
        if (!viewCamera)
            if (auto* cam = world().main_camera()) viewCamera = cam->game_object().get_component_shared<engine::Camera>();
    }
    sprite = obj.get_component_shared<engine::SpriteRenderer>();
    // Without a collider both ray tests return false and the button could never be pressed.
    if (!obj.get_component<engine::BoxCollider>()) {
        auto& box = obj.add_component<engine::BoxCollider>();
        box.size.z = 0.2f;  // x and y of 0 take the sprite's size
    }
    const bool any_sound = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (any_sound && !obj.get_component<engine::AudioSource>()) obj.add_component<engine::AudioSource>().play_on_awake = false;
}

bool VexaButton::ray_hits_first(engine::Vec2 px) const {
    auto* mine = game_object().get_component<engine::BoxCollider>();
    if (!mine || !mine->is_active_and_enabled()) return false;
    auto hits = world().raycast(px, 1e8f);
    auto it = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.collider == mine; });
    if (it == hits.end()) return false;
    // With the button hit at distance 10 the limit is 9.99: a collider at 9.98 blocks the press,
    // one at 9.995 does not.
    const float limit = it->distance - 0.01f;
    return std::none_of(hits.begin(), hits.end(),
                        [&](const auto& h) { return h.collider != mine && h.distance < limit; });
}

// Used while a press is held. Unlike ray_hits_first() it ignores what lies in front, so something
// appearing over the button does not end the press.
bool VexaButton::ray_hits(engine::Vec2 px) const {
    auto* mine = game_object().get_component<engine::BoxCollider>();
    return mine && mine->is_active_and_enabled() && world().raycast_one(*mine, px).has_value();
}

bool VexaButton::cursor(int finger_id, engine::Vec2& px) const {
    const auto& in = world().input();
    if (finger_id == -1) {
        px = in.pointer;
        return in.pointer_held;
    }
    for (const auto& t : in.touches)
        if (t.finger_id == finger_id) {
            px = t.position;
            return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Cancelled;
        }
    // A finger no longer listed counts as lifted; px keeps its last value.
    return false;
}

void VexaButton::update() {
    if (buttonDown) return;
    const auto& in = world().input();
    // A press that lands on an interface panel (a pop-up in front) is not for the button.
    if (world().pointer_over_ui() || world().input_blocked()) return;
    if (in.multi_touch) {
        for (const auto& t : in.touches)
            if (t.phase == engine::TouchPhase::Began && ray_hits_first(t.position)) {
                start_routine(press_routine(t.finger_id));
                // Leaves before the pointer test below, which could otherwise start a second
                // routine for the same press.
                return;
            }
    }
    if (in.pointer_down && ray_hits_first(in.pointer)) start_routine(press_routine(-1));
}

// Scales linearly between two factors of defaultScale, on real time. From 1 to 1.1 over 0.05 s,
// the factor is 1.05 after 0.025 s. The last step sets the target exactly, and a scaleTime of 0
// does so at once without waiting a frame.
engine::Routine VexaButton::scale_anim(float from, float to) {
    const double began = world().time().real_time;
    for (;;) {
        const float elapsed = static_cast<float>(world().time().real_time - began);
        if (elapsed >= scaleTime) {
            game_object().set_local_scale(defaultScale * to);
            co_return;
        }
        const float u = std::clamp(scaleTime > 0 ? elapsed / scaleTime : 1.0f, 0.0f, 1.0f);
        game_object().set_local_scale(defaultScale * (from + (to - from) * u));
        co_await engine::next_frame();
    }
}

engine::Routine VexaButton::press_routine(int finger_id) {
    buttonDown = true;
    pressed = true;
    // Taken before any animation, as every later scale, including the final reset, is a multiple
    // of it.
    defaultScale = game_object().local_scale();
    const bool animate = targetScale != 1.0f;
    // However the press ends (lifted, or cut short because the object was hidden or the
    // button disabled, which stops this routine), the button is back at its rest scale.
    struct BackToRest {
        VexaButton& b;
        ~BackToRest() {
            b.pressed = false;
            b.buttonDown = false;
            if (!b.destroyed()) b.game_object().set_local_scale(b.defaultScale);
        }
    } back_to_rest{*this};

    if (animate) co_await scale_anim(1, targetScale);
    play(buttonDownSound);
    show_sprite(buttonDownSpriteId);
    // Sent once per press: sliding off and back on repeats the sound, look and down listeners
    // below, but not this action.
    if (auto* target = targetObject.get(); target && !ActionDown.empty()) target->send_action(ActionDown);
    notify(downListeners);

    engine::Vec2 px;
    while (cursor(finger_id, px)) {
        if (!is_active_and_enabled()) co_return;  // disabled mid-press: no action
        const bool over = ray_hits(px);
        // Sliding off clears only pressed. buttonDown stays set, so the same finger can slide back
        // on and resume.
        if (pressed && !over) {
            if (animate) co_await scale_anim(targetScale, 1);
            play(buttonUpSound);
            show_sprite(buttonUpSpriteId);
            notify(upListeners);
            pressed = false;
        } else if (!pressed && over) {
            if (animate) co_await scale_anim(1, targetScale);
            play(buttonDownSound);
            show_sprite(buttonDownSpriteId);
            notify(downListeners);
            pressed = true;
        }
        // Runs each frame the finger is over the button, not just once per press.
        if (pressed) notify(autoFireListeners);
        co_await engine::next_frame();
    }

    // A finger lifted elsewhere skips all of this; its up listeners were already told when it slid
    // off.
    if (pressed) {
        if (animate) co_await scale_anim(targetScale, 1);
        play(buttonPressedSound);
        show_sprite(buttonPressedSpriteId);
        if (auto* target = targetObject.get(); target && !ActionUp.empty()) {
            if (itemNumber == 0) target->send_action(ActionUp);
            else target->send_action(ActionUp, itemNumber);
        }
        notify(upListeners);
        notify(pressedListeners);
        // The target or a listener may have hidden the button by now, so the wait is skipped then.
        // During the wait buttonDown is still set, and new presses are ignored.
        if (game_object().active_in_hierarchy()) co_await engine::wait_real_seconds(pressedWaitTime);
        show_sprite(buttonUpSpriteId);
    }
    pressed = false;
    buttonDown = false;
}

void VexaButton::play(const engine::AudioClip& clip) {
    if (clip.empty()) return;
    if (auto* source = game_object().get_component<engine::AudioSource>()) source->play_one_shot(clip, 1);
}

void VexaButton::notify(std::vector<Listener>& list) {
    // A copy: a listener may add or remove listeners while being told.
    auto copy = list;
    // Because of the copy, a listener removed during this round is still called in it. Empty
    // entries are skipped.
    for (auto& l : copy)
        if (l) l(*this);
}
