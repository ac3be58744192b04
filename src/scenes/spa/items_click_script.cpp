#include "scenes/spa/items_click_script.h"

#include <algorithm>

#include "ads/tovrin_ads.h"
#include "flow/loading_scene.h"
#include "interaction/drag.h"
#include "interaction/game_manager.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/animator_component.h"
#include "platform/render/components.h"
#include "scenes/spa/spa_support.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

ENGINE_COMPONENT(ItemsClickScript)

void ItemsClickScript::describe(engine::Describe<ItemsClickScript>& d) {
    d.ENGINE_FIELD(item1)
        .ENGINE_FIELD(item2)
        .ENGINE_FIELD(item3)
        .ENGINE_FIELD(item4)
        .ENGINE_FIELD(item5)
        .ENGINE_FIELD(item6)
        .ENGINE_FIELD(ButtonsSound)
        .ENGINE_OP(ItemClick)
        .looks_up({kButtons[0], kButtons[1], kButtons[2], kButtons[3], kButtons[4], kButtons[5]})
        .looks_up({kBursts[0], kBursts[1], kBursts[2], kBursts[3], kBursts[4], kBursts[5]})
        .looks_up({kArrows[0], kArrows[1], kArrows[2], kArrows[3], kArrows[4], kArrows[5], kArrows[6]})
        .looks_up({kTools[0], kTools[1], kTools[2], kTools[3], kTools[4], kTools[5], kRemoverHolder, kCotton});
}

namespace {
// Stage 4: the remover pours from 0.3 s to 1.8 s after the press.
constexpr float kPourDelay = 0.3f, kPourSeconds = 1.5f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kFirstArrowDelay = 0.2f;
constexpr float kFirstArrowBounceX = 2.43f, kHandArrowBounceY = 0.5f;
constexpr float kRemoverHolderAwayX = 16.0f;
// The cotton's colour once the remover has poured. These channels lie far above the 0 to 1
// colour range; they saturate, and the cotton shows opaque and untinted.
constexpr engine::Color kSoakedCotton{182, 196, 255, 255};

engine::Color saturate(engine::Color c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}
}  // namespace

void ItemsClickScript::start() {
    // A tool not yet due does nothing: its drag stays off until its stage opens, so the
    // stages can only be played in their order (the cotton waits in reach from the start).
    // A tool missing here is reported by the stage that needs it.
    for (engine::ObjectName tool : kTools)
        if (auto* t = world().find(tool)) set_drag(*t, false);
    if (auto* c = world().find(kCotton)) set_drag(*c, false);
    start_routine(scene_start());
}

void ItemsClickScript::set_drag(engine::GameObject& tool, bool on) {
    if (auto* d = tool.get_component<Drag>()) d->set_enabled(on);
}

engine::Routine ItemsClickScript::scene_start() {
    if (auto* ads = TovrinAds::instance.get()) ads->Hide_Banner();
    auto* first = spa::need(*this, kButtons[0]);
    if (!first || !spa::button_enabled(*first)) co_return;
    co_await engine::wait_seconds(kFirstArrowDelay);
    if (auto* arrow = spa::need(*this, kArrows[0])) spa::show_arrow_bouncing_x(*arrow, kFirstArrowBounceX);
}

void ItemsClickScript::update() {
    if (world().input().escape_down) LoadingScene::go_to(world(), 0);
}

bool ItemsClickScript::play_buttons_sound() {
    if (!ButtonsSound) {
        fault("no ButtonsSound");
        return false;
    }
    ButtonsSound->play();
    return true;
}

bool ItemsClickScript::button_off(int stage) {
    auto* b = spa::need(*this, kButtons[stage - 1]);
    if (b) tovrin::but_off(b);
    return b != nullptr;
}

bool ItemsClickScript::play_burst(int stage) {
    auto* p = spa::need(*this, kBursts[stage - 1]);
    return p && spa::play_effect(*this, *p);
}

bool ItemsClickScript::hide_arrow(int arrow) {
    auto* a = spa::need(*this, kArrows[arrow]);
    if (a) spa::hide_arrow(*a);
    return a != nullptr;
}

// The tool slides in and can be picked up from now on. A finger that catches it on its way
// stops the slide, and letting go sends the tool where the slide was taking it, not back to
// the spot where it was caught, which may be at the screen's edge.
bool ItemsClickScript::slide_tool(int stage, float x, float y) {
    auto* t = spa::need(*this, kTools[stage - 1]);
    if (!t) return false;
    tovrin::move(t, x, y, kSlideSeconds);
    if (auto* drag = t->get_component<Drag>()) {
        drag->set_enabled(true);
        const engine::Vec3 end{x, y, t->world_position().z};
        drag->ActionDownEvent.subscribe([tool = engine::Ref<engine::GameObject>(t->shared_from_this()), end] {
            engine::GameObject* o = tool.get();
            if (!o || !tovrin::moving(o)) return;
            tovrin::stop_move(o);
            GameManager::Instance().is_old_position = end;
        });
    }
    return true;
}

void ItemsClickScript::colliders_on(std::string_view tag) {
    for (auto* o : world().find_with_tag(tag)) tovrin::col_on(o);
}

// Each stage opens with the same five acts in its own order; a missing object ends the
// opening at that act. Stage 4 is a timed sequence of its own.
engine::Routine ItemsClickScript::ItemClick(std::int32_t n) {
    switch (n) {
        case 1:
            play_buttons_sound() && button_off(1) && play_burst(1) && hide_arrow(0) && slide_tool(1, 2.18f, 1.69f);
            break;
        case 2:
            // The soap switched off the bubbles it counted; the shower washes them all away.
            colliders_on(spa::kSoapBubbles);
            play_buttons_sound() && button_off(2) && play_burst(2) && hide_arrow(1) && slide_tool(2, 3.39f, -0.91f);
            break;
        case 3:
            // The shower switched off the drops it revealed; the towel dries them all.
            if (!button_off(3)) break;
            colliders_on(spa::kWaterDrops);
            play_buttons_sound() && play_burst(3) && hide_arrow(2) && slide_tool(3, 2.13f, 0.6176f);
            break;
        case 4:
            co_await open_remover_stage();
            break;
        case 5:
            play_buttons_sound() && button_off(5) && play_burst(5) && hide_arrow(4) && slide_tool(5, 1.23f, 0.875f);
            break;
        case 6:
            if (play_buttons_sound() && button_off(6) && play_burst(6) && slide_tool(6, 2.25f, 0.78f) && hide_arrow(5))
                if (auto* hand_arrow = spa::need(*this, kArrows[6]))
                    spa::show_arrow_bouncing_y(*hand_arrow, kHandArrowBounceY);
            break;
        default:
            break;
    }
    co_return;
}

// The remover slides in and pours for 1.5 s, soaking the cotton; then the arrow points at the
// hand and the remover's holder carries it away.
engine::Routine ItemsClickScript::open_remover_stage() {
    if (!(play_buttons_sound() && button_off(4) && play_burst(4) && hide_arrow(3) && slide_tool(4, 1.6f, -2.04f)))
        co_return;
    co_await engine::wait_seconds(kPourDelay);
    auto* remover = spa::need(*this, kTools[3]);
    if (!remover) co_return;
    auto* pour = remover->get_component<engine::Animator>();
    if (!pour) co_return fault("no animator on \"" + std::string(kTools[3]) + "\"");
    pour->set_enabled(true);
    auto* pad = spa::need(*this, kCotton);
    if (!pad) co_return;
    if (auto* s = pad->get_component<engine::SpriteRenderer>()) s->color = saturate(kSoakedCotton);
    set_drag(*pad, true);  // soaked, it can wipe
    co_await engine::wait_seconds(kPourSeconds);
    remover = spa::need(*this, kTools[3]);
    if (!remover) co_return;
    if (auto* a = remover->get_component<engine::Animator>()) a->set_enabled(false);
    auto* hand_arrow = spa::need(*this, kArrows[6]);
    if (!hand_arrow) co_return;
    spa::show_arrow_bouncing_y(*hand_arrow, kHandArrowBounceY);
    if (auto* holder = spa::need(*this, kRemoverHolder))
        tovrin::move_x(holder, kRemoverHolderAwayX, kSlideSeconds);
}
