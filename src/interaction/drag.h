// Drag for the hand spa tools: the tool follows the finger, keeping the point where it was
// grasped, and jumps back to where it was picked up when the finger lifts. The soap and the
// shower also run their held-tool effects (tilt, water, sounds).
#pragma once
#include "interaction/action_event.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class Drag : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // The two tools with held-tool effects, and the shower's water.
    static constexpr engine::ObjectName kShower{"shower-copy"}, kSoap{"soap-copy"}, kShowerParticles{"shower_particl"};
    ActionEvent ActionDownEvent;  // end of the press handling
    ActionEvent ActionMoveEvent;  // after every drag step
    ActionEvent ActionUpEvent;    // during the release handling
    engine::Ref<engine::AudioSource> ShowerSound;
    engine::Ref<engine::AudioSource> soapBubbleSound;
    engine::Ref<engine::AudioSource> rubbingSound;  // played by the tools' own scripts, not here

    static void describe(engine::Describe<Drag>& d);

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

private:
    engine::Vec3 screenPoint{0, 0, 0};  // depth of the pointer conversion; always 0
    engine::Vec3 offset{0, 0, 0};       // object position minus the pointer's world point at the press
};
