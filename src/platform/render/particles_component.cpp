/*
 * Runs a particle simulation configured by the component's fields. build() copies the fields into
 * the simulation, play() and stop() control it, and update() advances it at the object's current
 * world position. Fields changed after build() do not reach the existing simulation.
 */
#include "platform/render/particles_component.h"

#include "platform/core/world.h"

namespace engine {

ENGINE_TYPE_NAME(ParticleEffect)

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.ENGINE_FIELD(burst)
        .ENGINE_FIELD(rate)
        .ENGINE_FIELD(duration)
        .ENGINE_FIELD(looping)
        .ENGINE_FIELD(play_on_awake)
        .ENGINE_FIELD(lifetime)
        .ENGINE_FIELD(speed)
        .ENGINE_FIELD(direction)
        .ENGINE_FIELD(spread)
        .ENGINE_FIELD(gravity)
        .ENGINE_FIELD(size)
        .ENGINE_FIELD(start_color)
        .ENGINE_FIELD(end_color)
        .ENGINE_FIELD(rotation_speed)
        .ENGINE_FIELD(sprites)
        .ENGINE_FIELD(sorting_order)
        .op("Play", &ParticleEffect::play)
        .op("Stop", &ParticleEffect::stop);
}

void ParticleEffect::build() {
    ParticleSettings s;
    s.burst = burst;
    s.rate = rate;
    s.duration = duration;
    s.looping = looping;
    // lifetime and speed hold a minimum in x and a maximum in y, while size holds start and end.
    s.lifetime_min = lifetime.x;
    s.lifetime_max = lifetime.y;
    s.speed_min = speed.x;
    s.speed_max = speed.y;
    s.direction_deg = direction;
    s.spread_deg = spread;
    s.gravity = gravity;
    s.start_size = size.x;
    s.end_size = size.y;
    s.start_color = start_color;
    s.end_color = end_color;
    s.rotation_speed_deg = rotation_speed;
    for (auto& sp : sprites) s.sprites.push_back(sp.name);
    s.sorting_order = sorting_order;
    // The seed is drawn from the world's random source and is at least 1; emplace discards any
    // earlier simulation.
    sim_.emplace(std::move(s), static_cast<std::uint32_t>(world().random().range(1, 1 << 30)));
}

void ParticleEffect::awake() {
    build();
    if (play_on_awake) sim_->play();
}

void ParticleEffect::play() {
    // sim_ is empty until the first build(), so it must be filled before the call below.
    if (!sim_) build();
    sim_->play();
}

void ParticleEffect::stop() {
    // The simulation is kept, so update() goes on advancing it after a stop.
    if (sim_) sim_->stop();
}

void ParticleEffect::update() {
    if (sim_) sim_->update(world().time().delta_time, game_object().world_position());
}

}  // namespace engine
