#include "flow/ambient.h"

#include "platform/core/world.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

ENGINE_COMPONENT(BgSoundScript)
ENGINE_COMPONENT(Camera_start)

void BgSoundScript::describe(engine::Describe<BgSoundScript>&) {
}

void Camera_start::describe(engine::Describe<Camera_start>& d) {
    d.ENGINE_FIELD(Main)
        .ENGINE_FIELD(Script_obj)
        .ENGINE_FIELD(start_ch)
        .ENGINE_FIELD(end_ch);
}

void BgSoundScript::start() { world().dont_destroy_on_load(game_object()); }

void Camera_start::start() { start_routine(opening()); }

engine::Routine Camera_start::opening() {
    tovrin::scale(Main.get(), 3, 3, 0.1f);
    co_await engine::wait_seconds(0.2);
    tovrin::scale(Main.get(), 1, 1, 2.0f);
    start_ch = true;
}

namespace {
// How fast the backdrop fades, in alpha per second of game time: a full fade takes 1 2/3 s
// (a hundred frames at 60 Hz), whatever the frame rate.
constexpr float kFadePerSecond = 0.6f;
// Float steps do not land exactly on 0 or 1; within this much counts as there.
constexpr float kAlphaSlack = 1e-4f;
}  // namespace

void Camera_start::update() {
    auto* renderer = game_object().get_component<engine::SpriteRenderer>();
    const float step = kFadePerSecond * world().time().delta_time;
    if (start_ch && renderer) {
        float a = renderer->color.a - step;
        if (a <= kAlphaSlack) a = 0;
        renderer->color = {1, 1, 1, a};
        if (a <= 0) {
            start_ch = false;
            if (auto* s = Script_obj.get()) s->set_active(true);
        }
    }
    if (end_ch) {
        if (temp) {
            tovrin::scale(Main.get(), 3, 3, 2.0f);
            temp = false;
        }
        if (renderer) {
            float a = renderer->color.a + step;
            if (a >= 1 - kAlphaSlack) a = 1;
            renderer->color = {1, 1, 1, a};
            if (a >= 1) end_ch = false;
        }
    }
}
