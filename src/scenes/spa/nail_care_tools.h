// The three nail care tools of the hand spa, on the contact pattern of the washing tools
// (see washing_tools.h): the cotton wipes the old polish off, the cutter cuts the tips, the
// filer polishes the nails until they shine and ends the spa with the next button.
#pragma once
#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "scenes/spa/spa_support.h"
#include "toolkit/tovrin.h"

// Each wipe takes 0.2 of a polish layer's alpha (in single precision, so a layer that starts
// at 1 is clean on the sixth wipe). The fifth clean nail completes the stage.
class CottonTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kCotton{"cotton"}, kHandArrow{"indicator (6)"},
        kNextButton{"button5"}, kNextArrow{"indicator (4)"};
    static constexpr std::int32_t kThreshold = 4;
    static constexpr float kNextArrowToX = -2.76f;

    engine::Ref<engine::AudioSource> greatJob;  // praise when the stage completes

    static void describe(engine::Describe<CottonTriggerScript>& d);

    void on_trigger_enter(engine::BoxCollider& other) override;
    std::int32_t wiped() const { return count; }

private:
    engine::Routine complete();

    std::int32_t count = 0;  // nails wiped clean
    spa::NextStage next{kNextButton, kNextArrow, kNextArrowToX};
};

// Sits on "NailCutterCollider", the blades of "NailCutterObject". A tip between the blades is
// cut: the cutter stands still for a second while it clips, then the tip falls off the screen
// and the cutter can be picked up again. The fifth cut sends the cutter away.
class NailCutterTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kBlades{"NailCutterCollider"}, kCutter{"NailCutterObject"},
        kNextButton{"button6"}, kNextArrow{"indicator (5)"};
    static constexpr std::int32_t kThreshold = 4;
    static constexpr float kCutSeconds = 1.0f;
    static constexpr float kTipFallToY = -10.0f;
    static constexpr float kNextArrowToX = -2.63f;

    engine::Ref<engine::AudioSource> nailCutterSound;  // the clipping, during each cut

    static void describe(engine::Describe<NailCutterTriggerScript>& d);

    void on_trigger_enter(engine::BoxCollider& other) override;
    std::int32_t cut() const { return count; }

private:
    engine::Routine cut_tip(engine::Ref<engine::GameObject> tip);
    void completion_test();

    std::int32_t count = 0;  // nail tips cut
    spa::NextStage next{kNextButton, kNextArrow, kNextArrowToX};
};

// Each stroke adds a quarter to a shine layer's alpha; a layer at 1 shines. The fifth shining
// nail ends the spa: sparkles and praise at once, the next button two seconds later.
class ShinerTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kFiler{"nail-filer"}, kHandArrow{"indicator (6)"},
        kSparkle{"Spiral_02.1.2 Fairydust"}, kNextButton{"next-button-2"};
    // The toolkit's closing burst, played here on its own.
    static constexpr engine::ObjectName kClosingBurst = tovrin_namespace::tovrin::kClosingBurst;
    static constexpr std::int32_t kThreshold = 4;
    static constexpr float kNextButtonX = 3.76f;  // where the next button comes to rest, in view

    engine::Ref<engine::AudioSource> AmazingSound;       // praise at the end of the spa
    engine::Ref<engine::AudioSource> EndParticlesSound;  // the final sparkles

    static void describe(engine::Describe<ShinerTriggerScript>& d);

    void on_trigger_enter(engine::BoxCollider& other) override;
    // The next button's action: on to the nail art scene through the loading screen.
    void next_btn_click();
    std::int32_t shined() const { return count; }

private:
    engine::Routine end_spa();

    std::int32_t count = 0;  // nails shined
};
