#include "scenes/spa/nail_care_tools.h"

#include "flow/loading_scene.h"
#include "interaction/drag.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/animator_component.h"
#include "scenes/spa/spa_support.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

ENGINE_COMPONENT(CottonTriggerScript)

void CottonTriggerScript::describe(engine::Describe<CottonTriggerScript>& d) {
    d.ENGINE_FIELD(greatJob)
        .looks_up({kCotton, kHandArrow, kNextButton, kNextArrow});
}

ENGINE_COMPONENT(NailCutterTriggerScript)

void NailCutterTriggerScript::describe(engine::Describe<NailCutterTriggerScript>& d) {
    d.ENGINE_FIELD(nailCutterSound)
        .looks_up({kBlades, kCutter, kNextButton, kNextArrow});
}

ENGINE_COMPONENT(ShinerTriggerScript)

void ShinerTriggerScript::describe(engine::Describe<ShinerTriggerScript>& d) {
    d.ENGINE_FIELD(AmazingSound)
        .ENGINE_FIELD(EndParticlesSound)
        .ENGINE_OP(next_btn_click)
        .looks_up({kFiler, kHandArrow, kSparkle, kClosingBurst, kNextButton});
}

namespace {
constexpr std::string_view kPolish = "NailAlreadyGivenPolish", kTip = "NailLayer", kShine = "ShineLayer";
}  // namespace

// ---- cotton

void CottonTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    engine::GameObject& polish = other.game_object();
    if (!polish.compare_tag(kPolish)) return;
    auto* arrow = spa::need(*this, kHandArrow);
    if (!arrow) return;
    spa::hide_arrow(*arrow);
    const float a = spa::alpha(polish);
    spa::set_white_alpha(polish, a - 0.2f);
    if (spa::alpha(polish) <= 0) {
        tovrin::col_off(&polish);
        ++count;
    }
    if (count > kThreshold) start_routine(complete());
}

engine::Routine CottonTriggerScript::complete() {
    auto* tool = spa::need(*this, kCotton);
    if (!tool) co_return;
    spa::remove_drag(*tool);
    tovrin::move_x(tool, 8, 1.0f);
    co_await engine::wait_seconds(1.0);
    if (!next.light(*this)) co_return;
    if (!greatJob) co_return fault("no greatJob");
    greatJob->play();
    co_await engine::wait_seconds(1.0);
    next.point(*this);
}

// ---- nail cutter

void NailCutterTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    if (game_object().name() != kBlades.name) return;
    engine::GameObject& b = other.game_object();
    if (b.compare_tag(kTip)) start_routine(cut_tip(b.shared_from_this()));
    else completion_test();
}

// While it clips, the cutter has no drag: it stays on the nail and the finger that held it
// lets go of it. A fresh drag comes back after the cut; it takes the next press. Cuts that
// overlap share that one drag, so the cutter never holds two.
engine::Routine NailCutterTriggerScript::cut_tip(engine::Ref<engine::GameObject> tip) {
    auto* tool = spa::need(*this, kCutter);
    if (!tool) co_return;
    auto* clip = tool->get_component<engine::Animator>();
    if (!clip) co_return fault("no animator on \"" + std::string(kCutter) + "\"");
    clip->set_enabled(true);
    clip->play();
    tovrin::col_off(tip.get());
    spa::remove_drag(*tool);
    if (!nailCutterSound) co_return fault("no nailCutterSound");
    nailCutterSound->play();
    co_await engine::wait_seconds(kCutSeconds);
    tool = spa::need(*this, kCutter);
    if (!tool) co_return;
    if (auto* a = tool->get_component<engine::Animator>()) a->set_enabled(false);
    if (!tool->get_component<Drag>()) tool->add_component<Drag>();
    nailCutterSound->stop();
    engine::GameObject* t = tip.get();  // it may have gone with the scene meanwhile
    if (!t || t->destroyed()) co_return;
    // The cut tip drops off the screen as a thing falls, slowly at first, so the child sees
    // it go (a straight half-second move took it out of view in a blink).
    spa::fall_to(*t, kTipFallToY);
    ++count;
    completion_test();
}

void NailCutterTriggerScript::completion_test() {
    if (count <= kThreshold) return;
    auto* tool = spa::need(*this, kCutter);
    if (!tool) return;
    spa::remove_drag(*tool);
    if (!nailCutterSound) return fault("no nailCutterSound");
    nailCutterSound->stop();
    tovrin::move_x(tool, 15, 1.0f);
    if (next.light(*this)) next.point(*this);
}

// ---- nail filer

void ShinerTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    engine::GameObject& shine = other.game_object();
    if (!shine.compare_tag(kShine)) return;
    spa::set_white_alpha(shine, spa::alpha(shine) + 0.25f);
    // Only the renderer goes off: the arrow's swing carries on unseen.
    auto* arrow = spa::need(*this, kHandArrow);
    if (!arrow) return;
    tovrin::sprite_off(arrow);
    if (spa::alpha(shine) >= 1) {
        tovrin::col_off(&shine);
        ++count;
    }
    if (count > kThreshold) start_routine(end_spa());
}

engine::Routine ShinerTriggerScript::end_spa() {
    auto* tool = spa::need(*this, kFiler);
    if (!tool) co_return;
    spa::remove_drag(*tool);
    tovrin::move(tool, 7.53f, 0.6176f, 1.0f);
    auto* fx = spa::need(*this, kSparkle);
    if (!fx || !spa::play_effect(*this, *fx)) co_return;
    auto* burst = spa::need(*this, kClosingBurst);
    if (!burst || !spa::play_effect(*this, *burst)) co_return;
    if (!AmazingSound) co_return fault("no AmazingSound");
    AmazingSound->play();
    if (!EndParticlesSound) co_return fault("no EndParticlesSound");
    EndParticlesSound->play();
    co_await engine::wait_seconds(2.0);
    if (auto* next = spa::need(*this, kNextButton)) tovrin::move_x(next, kNextButtonX, 1.0f);
}

void ShinerTriggerScript::next_btn_click() { LoadingScene::go_to(world(), 2); }
