// A particle effect on a scene object: sparkles, water, bubbles, confetti. The settings
// are fields set in content; play() restarts the effect, stop() ends its emission.
#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/particles.h"

namespace engine {

class ParticleEffect : public Component {
    ENGINE_COMPONENT_BODY()
public:
    std::int32_t burst = 0;
    float rate = 0;
    float duration = 1;
    bool looping = false;
    bool play_on_awake = false;
    Vec2 lifetime{1, 1};      // min, max seconds
    Vec2 speed{1, 1};         // min, max world units per second
    float direction = 90;     // degrees, 0 is +x
    float spread = 360;
    Vec2 gravity;
    Vec2 size{0.2f, 0.2f};    // start, end
    Color start_color;
    Color end_color{1, 1, 1, 0};
    float rotation_speed = 0;
    std::vector<Sprite> sprites;
    std::int32_t sorting_order = 0;

    static void describe(Describe<ParticleEffect>& d);

    void play();
    void stop();
    bool is_playing() const { return sim_ && sim_->is_playing(); }
    std::size_t particle_count() const { return sim_ ? sim_->particle_count() : 0; }

    void awake() override;
    void update() override;
    void emit_draw(std::vector<DrawSprite>& out) const {
        if (sim_) sim_->append_draw(out);
    }

private:
    void build();
    std::optional<ParticleSystem> sim_;
};

}  // namespace engine
