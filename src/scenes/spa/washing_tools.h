// The three washing tools of the hand spa. Each script sits on its tool beside the tool's
// trigger volume; every contact with another volume starts one routine, and all routines of
// a script share its counters. The pattern: check the other object's tag, work on it a
// little, switch its collider off once it is done and count it, and when the count passes
// the stage's threshold send the tool away and open the next stage. A contact counted after
// the threshold (the tool still passing over the hand on its way out) completes again.
#pragma once
#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "scenes/spa/spa_support.h"

// The soap foams up bubbles: each touched bubble grows; one already bigger than half size is
// counted. The fifteenth counted bubble completes the stage.
class SoapTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kSoap{"soap-copy"}, kDust{"dust"}, kLayer{"layer"},
        kNextButton{"button2"}, kNextArrow{"indicator (1)"};
    static constexpr std::int32_t kThreshold = 14;  // more than this many bubbles complete
    static constexpr float kNextArrowToX = 2.43f;

    engine::Ref<engine::AudioSource> soapBubbleSound;  // the foaming; stopped at completion

    static void describe(engine::Describe<SoapTriggerScript>& d);

    void on_trigger_enter(engine::BoxCollider& other) override;
    std::int32_t counted() const { return count; }

private:
    engine::Routine complete();

    std::int32_t count = 0;  // bubbles foamed
    spa::NextStage next{kNextButton, kNextArrow, kNextArrowToX};
};

// The shower washes the bubbles off (they fall away) and leaves water drops on the hand.
// The stage completes once more than 7 drop contacts and more than 14 washed bubbles are
// counted; the test runs after each drop's wait and after each washed bubble, so a child
// who reveals every drop before the last bubble still finishes.
class ShowerTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kShower{"shower-copy"}, kSparkle{"Spiral_02.1.2 Fairydust"},
        kNextButton{"button3"}, kNextArrow{"indicator (2)"};
    static constexpr std::int32_t kDropThreshold = 7, kBubbleThreshold = 14;
    static constexpr float kNextArrowToX = 2.56f;
    static constexpr float kDropSeconds = 0.5f;  // a drop shows this long after the water reaches it
    static constexpr float kFallToY = -8.0f;     // washed bubbles fall below the screen

    engine::Ref<engine::AudioSource> ShowerSound;    // the running water; stopped at completion
    engine::Ref<engine::AudioSource> particleSound;  // played with the sparkle

    static void describe(engine::Describe<ShowerTriggerScript>& d);

    void on_trigger_enter(engine::BoxCollider& other) override;
    std::int32_t drop_contacts() const { return count; }
    std::int32_t washed() const { return count2; }

private:
    void wash(engine::GameObject& bubble);
    engine::Routine wet(engine::Ref<engine::GameObject> drop);
    bool done() const { return count > kDropThreshold && count2 > kBubbleThreshold; }
    engine::Routine complete();

    std::int32_t count = 0;   // contacts with water drops
    std::int32_t count2 = 0;  // bubbles washed off
    spa::NextStage next{kNextButton, kNextArrow, kNextArrowToX};
};

// The towel dries the drops: each wipe takes a quarter of a drop's alpha; a drop at 0 is dry.
// The eighth dry drop completes the stage.
class TowelTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kTowel{"towel"}, kSparkle{"Spiral_02.1.2 Fairydust"},
        kNextButton{"button4"}, kNextArrow{"indicator (3)"};
    static constexpr std::int32_t kThreshold = 7;
    static constexpr float kNextArrowToX = -2.55f;

    engine::Ref<engine::AudioSource> particleSound;  // played with the sparkle
    engine::Ref<engine::AudioSource> rubbingSound;   // each wipe

    static void describe(engine::Describe<TowelTriggerScript>& d);

    void on_trigger_enter(engine::BoxCollider& other) override;
    std::int32_t dried() const { return count; }

private:
    engine::Routine complete();

    std::int32_t count = 0;  // drops dried
    spa::NextStage next{kNextButton, kNextArrow, kNextArrowToX};
};
