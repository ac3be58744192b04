// The dress-up scene's panels and exit: the two category buttons open the dress panel or
// the necklace panel, the scene shows the banner at the top left, and the next button
// leads on to the room decoration scene.
#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/particles_component.h"
#include "toolkit/tovrin.h"

class Dressup_ButtonsScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // Bursts played when category 1 (the shared cue) or category 2 is chosen.
    static constexpr engine::ObjectName kCategory1Burst = tovrin_namespace::tovrin::kHitBurst;
    static constexpr engine::ObjectName kCategory2Burst{"Hit_03 (1)"};

    // ---- scene references
    engine::Ref<engine::GameObject> item;   // shown with either panel (the panel's backing)
    engine::Ref<engine::GameObject> item1;  // the dress panel, category 1
    engine::Ref<engine::GameObject> item2;  // the necklace panel, category 2

    static void describe(engine::Describe<Dressup_ButtonsScript>& d);

    void start() override;
    // Category buttons: 1 opens the dresses, 2 the necklaces; other numbers do nothing.
    void ButtonsClick(std::int32_t category);
    // Next button: on to the room decoration scene through the loading screen.
    void next_btn_click();

private:
    // Plays the burst found by that name, shows one panel and hides the other.
    void open(engine::ObjectName burst_name, engine::GameObject* shown, engine::GameObject* hidden);
};
