/*
 * Drives the dress-up scene's two category buttons and its next button. Both categories run the
 * same open step, which plays a burst, turns on the shared backing and swaps the two panels, so
 * they differ only in burst name and panel order.
 */
#include "scenes/dressup/dressup_buttons_script.h"

#include <string>

#include "ads/tovrin_ads.h"
#include "flow/loading_scene.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(Dressup_ButtonsScript)

void Dressup_ButtonsScript::describe(engine::Describe<Dressup_ButtonsScript>& d) {
    d.ENGINE_FIELD(item)
        .ENGINE_FIELD(item1)
        .ENGINE_FIELD(item2)
        .ENGINE_OP(ButtonsClick)
        .ENGINE_OP(next_btn_click)
        .looks_up({kCategory1Burst, kCategory2Burst});
}


void Dressup_ButtonsScript::start() {
    if (auto* facade = TovrinAds::instance.get()) facade->ShowBanner(TovrinAds::TopLeft);
}

void Dressup_ButtonsScript::ButtonsClick(std::int32_t category) {
    if (category == 1) open(kCategory1Burst, item1.get(), item2.get());
    else if (category == 2) open(kCategory2Burst, item2.get(), item1.get());
}

// Each step stands alone: a missing burst or panel leaves the others to work.
void Dressup_ButtonsScript::open(engine::ObjectName burst_name, engine::GameObject* shown, engine::GameObject* hidden) {
    const std::string missing = "particle effect named \"" + std::string(burst_name) + "\"";
    auto burst = require(burst_name, missing);
    // The fault below covers only a burst object that exists without a ParticleEffect; when
    // require finds no object, this branch adds no fault of its own.
    if (auto* p = burst ? burst->get_component<engine::ParticleEffect>() : nullptr) p->play();
    else if (burst) fault("no " + missing);
    if (auto* backing = item.get()) backing->set_active(true);
    if (shown) shown->set_active(true);
    if (hidden) hidden->set_active(false);
}

void Dressup_ButtonsScript::next_btn_click() { LoadingScene::go_to(world(), 4); }
