// The room's waste bin: a held item (tag "Destroy") that touches it flies into it, shrinks
// away and is destroyed, and the bin hides.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

class BinTriggerScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr float kDropSeconds = 0.5f;

    static void describe(engine::Describe<BinTriggerScript>&);

    void on_trigger_enter(engine::BoxCollider& other) override;
    // True while an item is on its way into the bin.
    bool dropping() const { return flights_ > 0; }
    // Hiding the bin stops its routines, so no drop is pending any more.
    void on_disable() override { flights_ = 0; }

private:
    engine::Routine drop(engine::Ref<engine::GameObject> item);

    engine::Ref<engine::GameObject> temp;  // the object that most recently entered
    int flights_ = 0;  // items on their way in; the bin hides when the last one is gone
};
