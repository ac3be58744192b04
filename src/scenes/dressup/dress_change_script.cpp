#include "scenes/dressup/dress_change_script.h"

#include <string>

#include "flow/loading_scene.h"
#include "platform/core/world.h"
#include "toolkit/tovrin.h"

ENGINE_COMPONENT(DressChangeScript)

void DressChangeScript::describe(engine::Describe<DressChangeScript>& d) {
    d.ENGINE_FIELD(obj)
        .ENGINE_FIELD(obj1)
        .ENGINE_FIELD(dressSprites)
        .ENGINE_FIELD(NecklaceSprites)
        .ENGINE_OP(DressChange)
        .ENGINE_OP(NecklaceChange)
        .looks_up({kDressesNext, kBackSkirt});
}

using tovrin_namespace::tovrin;

namespace {
// The sprite for a choice number counted from 1, or null when the list has none.
const engine::Sprite* choice(const std::vector<engine::Sprite>& sprites, std::int32_t k) {
    if (k < 1 || static_cast<std::size_t>(k) > sprites.size()) return nullptr;
    return &sprites[static_cast<std::size_t>(k - 1)];
}

// How the log names a missing object: "object named \"Back_Skirt\"".
std::string named(engine::ObjectName name) { return "object named \"" + std::string(name) + "\""; }

}  // namespace

void DressChangeScript::update() {
    if (world().input().escape_down) LoadingScene::go_to(world(), 0);
}

void DressChangeScript::DressChange(std::int32_t dress) {
    const engine::Sprite* sprite = choice(dressSprites, dress);
    if (!sprite) return fault("no dress " + std::to_string(dress));
    if (auto* r = obj.get()) r->sprite = *sprite;
    else fault("no obj");
    slide_next_in();
    if (auto back = require(kBackSkirt, named(kBackSkirt)))
        if (auto* r = back->get_component<engine::SpriteRenderer>()) r->set_enabled(dress == kDressWithBack);
}

// The back layer belongs to the dress: a necklace leaves it as it is.
void DressChangeScript::NecklaceChange(std::int32_t necklace) {
    const engine::Sprite* sprite = choice(NecklaceSprites, necklace);
    if (!sprite) return fault("no necklace " + std::to_string(necklace));
    if (auto* r = obj1.get()) r->sprite = *sprite;
    else fault("no obj1");
    slide_next_in();
}

// The same target every time: a second choice mid-slide or after it keeps the button in view.
void DressChangeScript::slide_next_in() {
    if (auto next = require(kDressesNext, named(kDressesNext)))
        tovrin::move_x_ease(next.get(), kNextRestX, kNextSlideSeconds, "spring");
}
