// Registers the engine's own component types with the registry.
#include "platform/audio/audio_source.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"
#include "platform/render/animator_component.h"
#include "platform/render/backdrop_fit.h"

namespace engine {

// Runs the registrations on the first call and does nothing on later ones, so it can be called
// from several places.
void register_builtin_components() {
    // A function-local static is initialised once, even if threads arrive together; the others
    // wait until the lambda returns.
    static const bool done = [] {
        // Component::type() looks up the registry by type_name(). Where it finds no type,
        // sprites_of skips the component and invoke logs and schedules nothing.
        register_component<SpriteRenderer>("SpriteRenderer");
        register_component<SpriteMask>("SpriteMask");
        register_component<Camera>("Camera");
        register_component<Canvas>("Canvas");
        register_component<EventSystem>("EventSystem");
        register_component<UiImage>("UiImage");
        register_component<UiText>("UiText");
        register_component<UiButton>("UiButton");
        register_component<AudioSource>("AudioSource");
        register_component<BoxCollider>("BoxCollider");
        register_component<Rigidbody>("Rigidbody");
        register_component<ParticleEffect>("ParticleEffect");
        register_component<Animator>("Animator");
        register_component<BackdropFit>("BackdropFit");
        return true;
    }();
    (void)done;
}

}  // namespace engine
