/*
 * Finds scene objects by name and carries out the small steps on arrows, tools, sprites and
 * buttons that the spa's scripts share. Nothing is cached: NextStage keeps two names and a target
 * x, and looks its objects up afresh on each call. A missing named object is reported through the
 * calling component and returned as null or false, so the caller can end its sequence there. A
 * finished tool calls light before point, which shows the arrow only if the button already reacts.
 */
#include "scenes/spa/spa_support.h"

#include <cmath>
#include <string>

#include "interaction/drag.h"
#include "interaction/vexa_button.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

namespace spa {

namespace {
constexpr float kBounceSeconds = 0.4f;
constexpr float kGravity = 9.81f;  // world units a second squared
}

engine::GameObject* need(const engine::Component& c, engine::ObjectName name) {
    // Called on every contact: the fault's text is only made when the object is missing.
    if (engine::GameObject* o = c.world().find(name)) return o;
    c.fault("no object named \"" + std::string(name) + "\"");
    return nullptr;
}

void hide_arrow(engine::GameObject& arrow) {
    tovrin::sprite_off(&arrow);
    tovrin::stop_tweens(&arrow);
}

void show_arrow_bouncing_x(engine::GameObject& arrow, float x) {
    tovrin::sprite_on(&arrow);
    tovrin::bounce_x(&arrow, x, kBounceSeconds);
}

void show_arrow_bouncing_y(engine::GameObject& arrow, float y) {
    tovrin::sprite_on(&arrow);
    tovrin::bounce_y(&arrow, y, kBounceSeconds);
}

void remove_drag(engine::GameObject& tool) {
    // A completion that runs again finds no Drag here and passes on.
    if (auto* d = tool.get_component<Drag>()) tool.remove_component(*d);
}

void fall_to(engine::GameObject& o, float y) {
    const float drop = o.world_position().y - y;
    // From y 2 to -8 the drop is 10, so the fall takes sqrt(20 / 9.81), about 1.43 s. An object at
    // or below y gets 0.1 s, which keeps negative numbers out of the root.
    const float seconds = drop > 0 ? std::sqrt(2 * drop / kGravity) : 0.1f;
    tovrin::move_y_ease(&o, y, seconds, "easeInQuad");
}

float alpha(const engine::GameObject& o) {
    auto* s = o.get_component<engine::SpriteRenderer>();
    // Without a sprite the answer is 1, so a caller waiting for 0 never counts the object as done.
    return s ? s->color.a : 1.0f;
}

void set_white_alpha(engine::GameObject& o, float a) {
    // The alpha is not clamped here; callers test with <= 0 or >= 1 because steps can overshoot.
    if (auto* s = o.get_component<engine::SpriteRenderer>()) s->color = {1, 1, 1, a};
}

bool button_enabled(const engine::GameObject& button) {
    auto* b = button.get_component<VexaButton>();
    return b && b->enabled();
}

bool play_effect(const engine::Component& c, engine::GameObject& fx) {
    auto* p = fx.get_component<engine::ParticleEffect>();
    if (!p) {
        c.fault("no particle effect on \"" + fx.name() + "\"");
        return false;
    }
    p->play();
    return true;
}

bool NextStage::light(const engine::Component& c) const {
    auto* b = need(c, button_name_);
    if (b) tovrin::but_on(b);
    return b != nullptr;
}

void NextStage::point(const engine::Component& c) const {
    auto* b = need(c, button_name_);
    // Looked up again because the caller may have waited since light.
    if (!b || !button_enabled(*b)) return;
    if (auto* a = need(c, arrow_name_)) show_arrow_bouncing_x(*a, arrow_to_x_);
}

}  // namespace spa
