// A real backend driven by an input script as well as by the mouse: a scripted demo can be
// watched in a window and captured. The script's events are laid over the backend's own
// input at their game time, as the headless backend plays them.
#pragma once
#include <functional>
#include <memory>

#include "backends/headless/headless_backend.h"
#include "platform/backend.h"

namespace app {

class ScriptedBackend : public engine::Backend {
public:
    ScriptedBackend(std::unique_ptr<engine::Backend> inner, std::vector<engine::ScriptedEvent> events);

    void set_world_to_screen(std::function<engine::Vec2(engine::Vec2)> fn) { script_.set_world_to_screen(std::move(fn)); }
    engine::Backend& inner() { return *inner_; }

    bool poll(engine::InputState& input) override;
    engine::FrameTiming advance_time() override;
    void render(const engine::DrawList& frame) override { inner_->render(frame); }
    std::optional<engine::Image> read_frame() override { return inner_->read_frame(); }
    void keep_next_frame() override { inner_->keep_next_frame(); }
    void preload_sprites(const std::vector<engine::SpriteUse>& sprites) override { inner_->preload_sprites(sprites); }
    void set_image_sprite(const std::string& name, const engine::Image& image) override { inner_->set_image_sprite(name, image); }
    engine::AudioDevice& audio() override { return inner_->audio(); }
    void set_cursor_visible(bool visible) override { inner_->set_cursor_visible(visible); }
    bool paused() const override { return inner_->paused(); }

private:
    std::unique_ptr<engine::Backend> inner_;
    engine::ScriptPlayer script_;
    double time_ = 0;       // game time, the sum of the frames' steps
    float last_dt_ = 1.0f / 60;
    bool escape_from_script_ = false;
};

}  // namespace app
