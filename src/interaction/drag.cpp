/*
 * Moves a pressed object with the pointer and puts it back on release, adding water, tilt or sound
 * when the object's name is that of the shower or the soap. The press stores the pick-up position
 * in GameManager and the grab offset here; drag steps use the offset and the release uses the
 * stored position. A missing effect object or sound is reported through fault and ends the handler
 * at that point, so the steps after it do not run.
 */
#include "interaction/drag.h"

#include "interaction/drag_support.h"
#include "interaction/game_manager.h"
#include "platform/core/world.h"
#include "platform/render/particles_component.h"
#include "toolkit/tovrin.h"

ENGINE_COMPONENT(Drag)

void Drag::describe(engine::Describe<Drag>& d) {
    d.ENGINE_FIELD(ShowerSound)
        .ENGINE_FIELD(soapBubbleSound)
        .ENGINE_FIELD(rubbingSound)
        .looks_up({kShower, kShowerParticles});
}

using tovrin_namespace::tovrin;

namespace {
engine::ParticleEffect* shower_particles(engine::World& w) {
    engine::GameObject* o = w.find(Drag::kShowerParticles);
    // Null covers both a missing object and one without the effect, so callers report the two
    // cases alike.
    return o ? o->get_component<engine::ParticleEffect>() : nullptr;
}
}  // namespace

void Drag::on_pointer_down() {
    engine::World& w = world();
    engine::GameObject& self = game_object();
    if (self.name() == kShower.name) {
        engine::GameObject* shower = w.find(kShower);
        if (!shower) return fault("no object named \"" + std::string(kShower) + "\"");
        tovrin::rotate(shower, 20, 0.5f);
        engine::ParticleEffect* fx = shower_particles(w);
        if (!fx) return fault("no particle effect on \"" + std::string(kShowerParticles) + "\"");
        fx->play();
        if (!ShowerSound) return fault("no ShowerSound");
        ShowerSound->play();
    }
    if (self.name() == kSoap.name) {
        if (!soapBubbleSound) return fault("no soapBubbleSound");
        soapBubbleSound->play();
    }
    // One slot shared with Drag_Generic: it holds the position from the latest press of either
    // kind.
    GameManager::Instance().is_old_position = self.world_position();
    // With the object at x 3 and the pointer at 2.5 the offset is 0.5, so moving the pointer to 4
    // puts the object at 4.5 instead of centring it under the finger.
    offset = self.world_position() - drag_support::pointer_world(w);
    w.set_cursor_visible(true);
    ActionDownEvent.raise();
}

void Drag::on_pointer_drag() {
    game_object().set_world_position(drag_support::pointer_world(world()) + offset);
    ActionMoveEvent.raise();
}

void Drag::on_pointer_up() {
    engine::World& w = world();
    engine::GameObject& self = game_object();
    if (self.name() == kShower.name) {
        engine::GameObject* shower = w.find(kShower);
        if (!shower) return fault("no object named \"" + std::string(kShower) + "\"");
        tovrin::rotate(shower, 0, 0.5f);
        engine::ParticleEffect* fx = shower_particles(w);
        if (!fx) return fault("no particle effect on \"" + std::string(kShowerParticles) + "\"");
        fx->stop();
        if (!ShowerSound) return fault("no ShowerSound");
        ShowerSound->stop();
    }
    // Back to the pick-up spot as a jump: the way back must not touch what lies between.
    drag_support::jump_to(self, GameManager::Instance().is_old_position);
    w.set_cursor_visible(true);
    ActionUpEvent.raise();
    // The soap's sound stops last, so the jump back and the ActionUpEvent handlers have already
    // run even when the sound is missing.
    if (self.name() == kSoap.name) {
        if (!soapBubbleSound) return fault("no soapBubbleSound");
        soapBubbleSound->stop();
    }
}
