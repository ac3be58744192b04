#include "interaction/brush_drag.h"

#include "interaction/drag_support.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(Brush_Drag)

void Brush_Drag::describe(engine::Describe<Brush_Drag>& d) {
    d.looks_up({kBubbles});
}


namespace {
engine::AudioSource* bubbles(engine::World& w) {
    engine::GameObject* o = w.find(Brush_Drag::kBubbles);
    return o ? o->get_component<engine::AudioSource>() : nullptr;
}
}  // namespace

// A missing "bubbles" leaves the brush silent; it still follows the finger and parks.
void Brush_Drag::update() {
    engine::World& w = world();
    const engine::InputState& in = w.input();
    engine::GameObject& self = game_object();
    if (in.pointer_down) {
        ch = true;
        following_ = false;
        if (auto* sound = bubbles(w)) sound->play();
        else fault("no audio source on \"bubbles\"");
    }
    if (in.pointer_up) {
        ch = false;
        following_ = false;
        drag_support::jump_to(self, kParked);
        if (auto* sound = bubbles(w)) sound->stop();
        else fault("no audio source on \"bubbles\"");
    }
    if (ch) {
        cur_pos = drag_support::pointer_world(w);
        if (cur_pos.y > kLowestY) {
            const engine::Vec3 to{cur_pos.x, cur_pos.y, 0};
            // Arriving under the finger is a jump; following it paints along the way.
            if (following_) self.set_local_position(to);
            else drag_support::jump_to(self, to, true);
            following_ = true;
        } else {
            following_ = false;
        }
    }
}
