#include "scenes/spa/washing_tools.h"

#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "scenes/spa/spa_support.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

ENGINE_COMPONENT(SoapTriggerScript)

void SoapTriggerScript::describe(engine::Describe<SoapTriggerScript>& d) {
    d.ENGINE_FIELD(soapBubbleSound)
        .looks_up({kSoap, kDust, kLayer, kNextButton, kNextArrow});
}

ENGINE_COMPONENT(ShowerTriggerScript)

void ShowerTriggerScript::describe(engine::Describe<ShowerTriggerScript>& d) {
    d.ENGINE_FIELD(ShowerSound)
        .ENGINE_FIELD(particleSound)
        .looks_up({kShower, kSparkle, kNextButton, kNextArrow});
}

ENGINE_COMPONENT(TowelTriggerScript)

void TowelTriggerScript::describe(engine::Describe<TowelTriggerScript>& d) {
    d.ENGINE_FIELD(particleSound)
        .ENGINE_FIELD(rubbingSound)
        .looks_up({kTowel, kSparkle, kNextButton, kNextArrow});
}

namespace {
// The success sparkle and its sound, as the shower and the towel finish; false with a log
// line when either is missing.
bool sparkle_with(const engine::Component& c, const engine::Ref<engine::AudioSource>& sound) {
    auto* fx = spa::need(c, ShowerTriggerScript::kSparkle);
    if (!fx || !spa::play_effect(c, *fx)) return false;
    if (!sound) {
        c.fault("no particleSound");
        return false;
    }
    sound->play();
    return true;
}
}  // namespace

// ---- soap

void SoapTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    engine::GameObject& bubble = other.game_object();
    if (!bubble.compare_tag(spa::kSoapBubbles)) return;
    const engine::Vec3 before = bubble.local_scale();
    tovrin::scale_ease(&bubble, before.x + 0.5f, before.y + 0.5f, 0.5f, "spring");
    // A bubble at half size or less only grows; the next touch counts it.
    if (bubble.local_scale().x > 0.5f) {
        tovrin::col_off(&bubble);
        ++count;
    }
    if (count > kThreshold) start_routine(complete());
}

engine::Routine SoapTriggerScript::complete() {
    auto* tool = spa::need(*this, kSoap);
    if (!tool) co_return;
    spa::remove_drag(*tool);
    if (!soapBubbleSound) co_return fault("no soapBubbleSound");
    soapBubbleSound->stop();
    // The hand's dirt goes behind the hand: it is clean now.
    auto* d = spa::need(*this, kDust);
    if (!d) co_return;
    tovrin::layer(d, -1);
    auto* l = spa::need(*this, kLayer);
    if (!l) co_return;
    tovrin::layer(l, -1);
    tovrin::move(tool, 6.8f, 1.69f, 0.5f);
    co_await engine::wait_seconds(0.5);
    if (!next.light(*this)) co_return;
    co_await engine::wait_seconds(1.0);
    next.point(*this);
}

// ---- shower

void ShowerTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    engine::GameObject& b = other.game_object();
    if (b.compare_tag(spa::kSoapBubbles)) {
        wash(b);
        if (done()) start_routine(complete());
    } else if (b.compare_tag(spa::kWaterDrops)) {
        start_routine(wet(b.shared_from_this()));
    }
}

// The bubble falls away below the screen and can no longer be washed.
void ShowerTriggerScript::wash(engine::GameObject& bubble) {
    spa::fall_to(bubble, kFallToY);
    tovrin::col_off(&bubble);
    ++count2;
}

// The drop is counted at once and shows half a second later; only then does its collider go
// off, so the same drop entered twice within that time counts twice.
engine::Routine ShowerTriggerScript::wet(engine::Ref<engine::GameObject> drop) {
    ++count;
    co_await engine::wait_seconds(kDropSeconds);
    engine::GameObject* d = drop.get();  // it may have gone with the scene meanwhile
    if (!d || d->destroyed()) co_return;
    tovrin::sprite_on(d);
    tovrin::col_off(d);
    if (done()) co_await complete();
}

engine::Routine ShowerTriggerScript::complete() {
    auto* tool = spa::need(*this, kShower);
    if (!tool) co_return;
    spa::remove_drag(*tool);
    if (!ShowerSound) co_return fault("no ShowerSound");
    ShowerSound->stop();
    tovrin::move(tool, 7.6f, -0.91f, 1.0f);
    if (!sparkle_with(*this, particleSound)) co_return;
    co_await engine::wait_seconds(1.0);
    if (next.light(*this)) next.point(*this);
}

// ---- towel

void TowelTriggerScript::on_trigger_enter(engine::BoxCollider& other) {
    engine::GameObject& drop = other.game_object();
    if (!drop.compare_tag(spa::kWaterDrops)) return;
    if (!rubbingSound) return fault("no rubbingSound");
    rubbingSound->stop();  // from its start
    rubbingSound->play();
    spa::set_white_alpha(drop, spa::alpha(drop) - 0.25f);
    if (spa::alpha(drop) <= 0) {
        tovrin::col_off(&drop);
        ++count;
    }
    if (count > kThreshold) start_routine(complete());
}

engine::Routine TowelTriggerScript::complete() {
    auto* tool = spa::need(*this, kTowel);
    if (!tool) co_return;
    spa::remove_drag(*tool);
    rubbingSound->stop();
    tovrin::move(tool, 7.53f, 0.6176f, 1.0f);
    if (!sparkle_with(*this, particleSound)) co_return;
    co_await engine::wait_seconds(1.0);
    if (!next.light(*this)) co_return;
    co_await engine::wait_seconds(0.2);
    next.point(*this);
}
