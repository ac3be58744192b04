/*
 * Plays the dress-up scene in a fixed order, opening each panel before tapping its cells and
 * comparing the sprite on the girl before and after each tap. A failed step ends the play at once,
 * since later steps build on it.
 */
#include "support/play_dressup.h"

#include "platform/core/world.h"
#include "scenes/dressup/dress_change_script.h"

namespace testing_support {

namespace {

std::string shown(const engine::Ref<engine::SpriteRenderer>& r) { return r ? r->sprite.name : std::string("(none)"); }

// Taps a wardrobe cell and checks the piece it names went on the girl.
bool put_on(TestGame& g, DressChangeScript& wardrobe, const std::string& cell, bool dress, int number) {
    // References into the wardrobe, so `on` shows the new sprite when read again after the tap.
    const auto& on = dress ? wardrobe.obj : wardrobe.obj1;
    const auto& art = dress ? wardrobe.dressSprites : wardrobe.NecklaceSprites;
    if (!g.expect(number >= 1 && std::size_t(number) <= art.size(), cell + " has no art to show")) return false;
    // Cell numbers count from one and the art from zero: DressCell_10 expects dressSprites[9].
    const std::string wanted = art[std::size_t(number) - 1].name;
    // Without this, a tap that did nothing would pass when the piece was already on.
    if (!g.expect(shown(on) != wanted, "the girl already wears " + wanted + " before " + cell)) return false;
    tap_on(g, cell);
    return g.expect(shown(on) == wanted, cell + " puts on " + wanted + "; the girl wears " + shown(on));
}

bool opens(TestGame& g, const std::string& button, const std::string& cell) {
    tap_on(g, button);
    return g.wait_until(1, [&] { return g.find(cell) != nullptr; }, button + " opens its panel with " + cell);
}

}  // namespace

bool play_dress_up(TestGame& g) {
    // Comparing with this count at the end also catches failures that a helper recorded without
    // returning false.
    const int failed = g.failed_steps();
    auto* wardrobe = g.world().find_component<DressChangeScript>();
    if (!g.expect(wardrobe != nullptr, "the dress-up scene has its wardrobe")) return false;
    g.seconds(0.5);
    if (!opens(g, "DressesButton", "DressCell_10")) return false;
    if (!put_on(g, *wardrobe, "DressCell_10", true, 10)) return false;
    g.seconds(0.5);
    if (!put_on(g, *wardrobe, "DressCell_3", true, 3)) return false;
    g.seconds(0.3);
    if (!opens(g, "NecklacesButton", "NecklaceCell_2")) return false;
    if (!put_on(g, *wardrobe, "NecklaceCell_2", false, 2)) return false;
    if (!comes_to_rest(g, "DressesNext", 3, "the next button slides in and stops on screen")) return false;
    tap_on(g, "DressesNext");
    // The press may have only queued the next scene or already switched to it; either counts as
    // leaving.
    return g.expect(!g.world().pending_scene().empty() || g.world().scene_name() != "DressUpScenes",
                    "the next button leads on") && g.failed_steps() == failed;
}

}  // namespace testing_support
