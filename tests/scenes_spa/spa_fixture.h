// Small hand spa scenes for the tool scripts: the objects a script needs, a few things on
// the hand to work on, and a way to bring a tool's trigger volume onto one of them and off
// again without sweeping across the others.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag.h"
#include "interaction/drag_support.h"
#include "interaction/scene_text.h"
#include "interaction/vexa_button.h"
#include "platform/audio/audio_source.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"
#include "support/harness.h"
#include "toolkit/tovrin.h"

namespace spa_test {

inline std::string button(const std::string& name, bool enabled, float x = 4, float y = 2) {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, -1], "components": [ { "type": "SpriteRenderer", "sprite": "spa/btn_tool_soap" }, { "type": "BoxCollider" },
           { "type": "VexaButton", "enabled": )" + (enabled ? "true" : "false") + " } ] }";
}
inline std::string arrow(const std::string& name, float x = 0, float y = 2.5f) {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [ { "type": "SpriteRenderer", "sprite": "spa/arrow_bounce", "enabled": false } ] })";
}
inline std::string sound(const std::string& name, bool loop = false) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "AudioSource", "clip": "sfx/click_1", "loop": )" +
           (loop ? "true" : "false") + " } ] }";
}
inline std::string effect(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "ParticleEffect", "burst": 5, "duration": 0.3 } ] })";
}
inline std::string plain(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "SpriteRenderer", "sprite": "spa/dust" } ] })";
}
// `count` things with a tag in a row along y = -2, each a 0.4 box, `spacing` apart.
inline std::vector<std::string> row(const std::string& prefix, const std::string& tag, int count,
                                    const std::string& renderer, float scale = 1) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(R"({ "name": ")" + prefix + std::to_string(i + 1) + R"(", "tag": ")" + tag +
                      R"(", "position": [)" + std::to_string(-4 + 0.6 * i) + R"(, -2], "scale": )" + std::to_string(scale) +
                      R"(, "components": [ )" + renderer + R"(, { "type": "BoxCollider", "size": [0.4, 0.4, 0.2] } ] })");
    return out;
}

class SpaFixture : public ::testing::Test {
protected:
    explicit SpaFixture(app::Options options = {}) : g(std::move(options)) {}

    testing_support::TestGame g;
    engine::Vec3 parked{3, 2.8f, -2};  // where a tool waits between touches, clear of everything

    void load(std::vector<std::string> objects) {
        ASSERT_TRUE(g.load_json(interaction_test::scene(objects)));
        g.frames(1);
    }
    engine::GameObject& obj(const std::string& name) {
        auto* o = g.find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    // Brings the tool's trigger volume onto the thing, for one frame, and back to its spot.
    void touch(const std::string& tool, const std::string& thing) {
        const engine::Vec3 p = obj(thing).world_position();
        drag_support::jump_to(obj(tool), {p.x, p.y, parked.z});
        g.frames(1);
        drag_support::jump_to(obj(tool), parked);
        g.frames(1);
    }
    void touch_times(const std::string& tool, const std::string& thing, int n) {
        for (int i = 0; i < n; ++i) touch(tool, thing);
    }
    bool lit(const std::string& button) { return obj(button).get_component<VexaButton>()->enabled(); }
    bool shown(const std::string& name) { return obj(name).get_component<engine::SpriteRenderer>()->enabled(); }
    bool collider_on(const std::string& name) { return obj(name).get_component<engine::BoxCollider>()->enabled(); }
    float alpha(const std::string& name) { return obj(name).get_component<engine::SpriteRenderer>()->color.a; }
    bool playing(const std::string& name) { return obj(name).get_component<engine::AudioSource>()->is_playing(); }
    bool sparkling(const std::string& name) { return obj(name).get_component<engine::ParticleEffect>()->is_playing(); }
    bool has_drag(const std::string& name) { return obj(name).get_component<Drag>() != nullptr; }
    float x_of(const std::string& name) { return obj(name).world_position().x; }
};

}  // namespace spa_test
