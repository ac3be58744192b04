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
#include "support/touch_point.h"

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
    // The finger stays on the glass: a stroke that would pass the window's edge stops there.
    void glide(Vec2 to) {
        const engine::Viewport vp = g_.world().viewport();
        constexpr float kInset = 0.05f;
        to.x = std::clamp(to.x, vp.center.x - vp.half_width + kInset, vp.center.x + vp.half_width - kInset);
        to.y = std::clamp(to.y, vp.center.y - vp.half_height + kInset, vp.center.y + vp.half_height - kInset);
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

// The tool each stage slides in.
const char* tool_of(int stage) {
    static const char* const tools[] = {"soap-copy", "shower-copy", "towel", "cotton", "NailCutterObject", "nail-filer"};
    return stage >= 1 && stage <= 6 ? tools[stage - 1] : "";
}

std::string button_of(int stage) { return "button" + std::to_string(stage); }

float alpha(const engine::GameObject* o) {
    auto* r = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    return r ? r->color.a : 0.0f;
}

// The stage's own sign that it is over, checked once its work has been played.
bool stage_completed(TestGame& g, int stage) {
    if (stage < 6 && !g.wait_until(3, [&] { return lit(g, button_of(stage + 1)); },
                                   "stage " + std::to_string(stage) + " completes: " + button_of(stage + 1) + " lights"))
        return false;
    switch (stage) {
        case 4: {
            int left = 0;
            for (auto* o : with_tag(g, "NailAlreadyGivenPolish")) left += alpha(o) > 0;
            return g.expect(left == 0, std::to_string(left) + " nails still show old polish after the cotton");
        }
        case 5:
            // The cut tips fall off the screen.
            return g.wait_until(2, [&] {
                for (auto* o : with_tag(g, "NailLayer"))
                    if (g.on_screen(flat(o->world_position()))) return false;
                return true;
            }, "every cut tip falls off the screen");
        case 6: {
            int dull = 0;
            for (auto* o : with_tag(g, "ShineLayer")) dull += alpha(o) < 1;
            if (!g.expect(dull == 0 && !with_tag(g, "ShineLayer").empty(),
                          std::to_string(dull) + " nails do not shine after the filer"))
                return false;
            return testing_support::comes_to_rest(g, "next-button-2", 5, "the next button comes to rest on screen");
        }
        default:
            return true;
    }
}

}  // namespace

bool press_spa_button(TestGame& g, int stage) {
    const std::string button = button_of(stage);
    if (!g.expect(lit(g, button), button + " is lit when its stage is due")) return false;
    const Vec2 p = g.where(button);
    g.child_tap(p.x, p.y);
    if (stage == 4) {
        // The remover pours on the cotton first, then its holder carries it away.
        if (!g.wait_until(4, [&] { auto* r = g.find("nail-remover"); return !r || !g.on_screen(flat(r->world_position())); },
                          "the polish remover pours and leaves"))
            return false;
    }
    return testing_support::comes_to_rest(g, tool_of(stage), 3, std::string(tool_of(stage)) + " slides in and stops on screen");
}

bool finish_spa_stage(TestGame& g, int stage) {
    const int failed = g.failed_steps();
    play_spa_stage(g, stage);
    return stage_completed(g, stage) && g.failed_steps() == failed;
}

bool finish_spa_stage_checks_only(TestGame& g, int stage) { return stage_completed(g, stage); }

void play_spa_stage(TestGame& g, int stage) {
    switch (stage) {
        case 1:
            scrub(g, "soap-copy", "SoapBubbles", 2, [&] { return lit(g, "button2"); });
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
                for (int t = 0; t < 20 && !lit(g, "button3"); ++t) g.seconds(0.1);  // the last drops' waits
            }
            break;
        case 3:
            scrub(g, "towel", "WaterDrops", 4, [&] { return lit(g, "button4"); });
            break;
        case 4:
            // The cotton, wet with remover, wipes the old polish off.
            scrub(g, "cotton", "NailAlreadyGivenPolish", 6, [&] { return lit(g, "button5"); });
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
            break;
        case 6:
            scrub(g, "nail-filer", "ShineLayer", 4, [&] { return g.find("nail-filer")->world_position().x > 6; });
            break;
        default:
            break;
    }
}

bool play_hand_spa(TestGame& g) {
    const int failed = g.failed_steps();
    // A full-screen ad takes every tap; the scene before must have closed it.
    if (!g.expect(!g.session().ads().full_screen_open(), "no full-screen ad is open as the spa starts")) return false;
    g.seconds(0.5);  // the first arrow starts bouncing
    for (int stage = 1; stage <= 6; ++stage)
        if (!press_spa_button(g, stage) || !finish_spa_stage(g, stage)) return false;
    const Vec2 next = g.where("next-button-2");
    g.child_tap(next.x, next.y);
    return g.expect(g.world().scene_name() != "HandSpaScene" || !g.world().pending_scene().empty(),
                    "the next button leads on") && g.failed_steps() == failed;
}
