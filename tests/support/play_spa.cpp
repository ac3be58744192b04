#include "support/play_spa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/vexa_button.h"
#include "platform/ads/sim_ad_networks.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"

using engine::Vec2;
using testing_support::TestGame;

namespace {

constexpr float kFingerSpeed = 5.0f;  // world units a second: an unhurried child's stroke

Vec2 flat(engine::Vec3 p) { return {p.x, p.y}; }

// The tool's trigger volume, on the tool or on one of its children.
const engine::BoxCollider* trigger_of(const engine::GameObject& tool) {
    for (auto* c : tool.get_components<engine::BoxCollider>())
        if (c->is_trigger) return c;
    for (auto* child : tool.children())
        for (auto* c : child->get_components<engine::BoxCollider>())
            if (c->is_trigger) return c;
    ADD_FAILURE() << "no trigger volume on \"" << tool.name() << "\"";
    return nullptr;
}

Vec2 trigger_centre(const engine::GameObject& tool) {
    const auto* c = trigger_of(tool);
    return c ? flat(c->game_object().world_matrix().apply(c->center)) : flat(tool.world_position());
}

// Half the height of an object's box on the screen.
float half_height(const engine::BoxCollider* c) {
    return c ? 0.5f * std::abs(c->size.y * c->game_object().lossy_scale().y) : 0.0f;
}

// What a child sees: the button is lit (it reacts) or dimmed.
bool lit(TestGame& g, const std::string& button) {
    auto* o = g.find(button);
    auto* b = o ? o->get_component<VexaButton>() : nullptr;
    return b && b->enabled();
}

// Whether the thing on the hand still wants work: its box is still there to be touched.
bool pending(const engine::GameObject* o) {
    auto* c = o ? o->get_component<engine::BoxCollider>() : nullptr;
    return c && c->enabled();
}

std::vector<engine::GameObject*> with_tag(TestGame& g, const char* tag) {
    auto found = g.world().find_with_tag(tag);
    // Left to right, bottom to top, so strokes go round the hand in one sweep.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) {
        const auto pa = a->world_position(), pb = b->world_position();
        return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
    });
    return found;
}

// A finger held down on a tool, moving at a child's speed.
class Finger {
public:
    explicit Finger(TestGame& g) : g_(g) {}

    // Picks the tool up at its middle and lets any held-tool tilt settle.
    void grab(const std::string& tool) {
        at_ = g_.where(tool);
        g_.press(at_.x, at_.y);
        g_.seconds(0.6);
        tool_ = g_.find(tool);
    }
    // Moves so that the tool's trigger volume centre is at p (the grip stays where it was).
    void work_at(Vec2 p) {
        const Vec2 t = trigger_centre(*tool_);
        glide({at_.x + p.x - t.x, at_.y + p.y - t.y});
    }
    void glide(Vec2 to) {
        const float dx = to.x - at_.x, dy = to.y - at_.y;
        const float dt = g_.world().time().delta_time > 0 ? g_.world().time().delta_time : 1.0f / 60;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / (kFingerSpeed * dt))));
        const Vec2 from = at_;
        for (int i = 1; i <= steps; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(steps);
            at_ = {from.x + dx * u, from.y + dy * u};
            g_.move(at_.x, at_.y);
        }
    }
    void lift() {
        g_.lift();
        g_.seconds(0.3);
    }

private:
    TestGame& g_;
    engine::GameObject* tool_ = nullptr;
    Vec2 at_{0, 0};
};

// Rubs the tool up and down over each thing that still wants work, `strokes` times each,
// each stroke leaving it clear above and below, until `done` says the stage is over.
template <class Done>
void scrub(TestGame& g, const std::string& tool, const char* tag, int strokes, Done done) {
    for (int round = 0; round < 6 && !done(); ++round) {
        Finger f(g);
        f.grab(tool);
        const float tool_half = half_height(trigger_of(*g.find(tool)));
        for (auto* o : with_tag(g, tag)) {
            if (!pending(o)) continue;
            const Vec2 p = flat(o->world_position());
            const float reach = half_height(o->get_component<engine::BoxCollider>()) + tool_half + 0.15f;
            f.work_at({p.x, p.y - reach});
            for (int s = 0; s < strokes; ++s) {
                f.work_at({p.x, p.y + reach});
                f.work_at({p.x, p.y - reach});
            }
        }
        f.lift();
        g.seconds(0.6);  // the stage's waits
    }
}

void press_button(TestGame& g, const std::string& name) {
    const Vec2 p = g.where(name);
    g.child_tap(p.x, p.y);
    g.seconds(1.1);  // the tool slides in
}

void wait_until(TestGame& g, double limit, auto ready) {
    for (double t = 0; t < limit && !ready(); t += 0.1) g.seconds(0.1);
}

}  // namespace

void press_spa_button(TestGame& g, int stage) { press_button(g, "button" + std::to_string(stage)); }

void finish_spa_stage(TestGame& g, int stage) {
    switch (stage) {
        case 1:
            scrub(g, "soap-copy", "SoapBubbles", 2, [&] { return lit(g, "button2"); });
            wait_until(g, 3, [&] { return lit(g, "button2"); });
            g.seconds(1.0);
            break;
        case 2:
            // The shower washes every bubble once and passes over every drop.
            for (int round = 0; round < 4 && !lit(g, "button3"); ++round) {
                Finger f(g);
                f.grab("shower-copy");
                for (const char* tag : {"SoapBubbles", "WaterDrops"})
                    for (auto* o : with_tag(g, tag)) {
                        if (!pending(o)) continue;
                        const Vec2 p = flat(o->world_position());
                        f.work_at({p.x, p.y + 0.7f});
                        f.work_at({p.x, p.y - 0.7f});
                    }
                f.lift();
                wait_until(g, 2, [&] { return lit(g, "button3"); });
            }
            g.seconds(0.5);
            break;
        case 3:
            scrub(g, "towel", "WaterDrops", 4, [&] { return lit(g, "button4"); });
            wait_until(g, 3, [&] { return lit(g, "button4"); });
            g.seconds(0.5);
            break;
        case 4:
            // The remover pours on the cotton, then the cotton wipes the old polish off.
            wait_until(g, 1.0, [&] { return g.find("nail-remover")->world_position().x > 15; });
            scrub(g, "cotton", "NailAlreadyGivenPolish", 6, [&] { return lit(g, "button5"); });
            wait_until(g, 3, [&] { return lit(g, "button5"); });
            g.seconds(1.2);
            break;
        case 5:
            // The cutter stops on each tip it closes on; the child lets go, waits for the clip
            // and picks it up again for the next tip.
            for (int cut = 0; cut < 10 && !lit(g, "button6"); ++cut) {
                engine::GameObject* next = nullptr;
                for (auto* o : with_tag(g, "NailLayer"))
                    if (pending(o)) next = next ? next : o;
                if (!next) break;
                Finger f(g);
                f.grab("NailCutterObject");
                const Vec2 p = flat(next->world_position());
                f.work_at({p.x + 0.6f, p.y});  // come in from the side
                f.work_at(p);
                g.seconds(0.2);
                f.lift();
                g.seconds(1.2);
            }
            wait_until(g, 2, [&] { return lit(g, "button6"); });
            g.seconds(1.2);
            break;
        case 6:
            scrub(g, "nail-filer", "ShineLayer", 4, [&] { return g.find("nail-filer")->world_position().x > 6; });
            wait_until(g, 5, [&] {
                auto* b = g.find("next-button-2");
                return b && b->world_position().x < 4.5f;
            });
            g.seconds(1.1);  // the button comes to rest
            break;
        default:
            break;
    }
}

void play_hand_spa(TestGame& g) {
    // A full-screen ad takes every tap; the scene before must have closed it.
    if (g.session().ads().full_screen_open()) ADD_FAILURE() << "a full-screen ad is open as the spa starts";
    g.seconds(0.5);  // the first arrow starts bouncing
    for (int stage = 1; stage <= 6; ++stage) {
        press_spa_button(g, stage);
        finish_spa_stage(g, stage);
    }
    const Vec2 next = g.where("next-button-2");
    g.child_tap(next.x, next.y);
}
