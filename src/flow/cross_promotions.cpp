/*
 * Shows a randomly picked picture on a panel and opens the link that belongs to it when clicked.
 * Both components hand the work to PromoPanel and keep only the pick, in activeNumber, between
 * opening and clicking. That number indexes both dialogues and gameLinks, so the two lists must be
 * in the same order. awake resolves the links before start reads them, and an empty result keeps
 * the panel from being opened.
 */
#include "flow/cross_promotions.h"

#include "flow/menus.h"
#include "flow/store_addresses.h"
#include "platform/core/world.h"

ENGINE_COMPONENT(CrossPromotions)
ENGINE_COMPONENT(GamesLink)

void CrossPromotions::describe(engine::Describe<CrossPromotions>& d) {
    d.ENGINE_FIELD(promotionObject)
        .ENGINE_FIELD(dialogues)
        .ENGINE_FIELD(gameLinks)
        .ENGINE_FIELD(eventPrefab)
        .ENGINE_FIELD(PromoCanvas)
        .ENGINE_OP(clickOnLink)
        .ENGINE_OP(CloseAds);
}

void GamesLink::describe(engine::Describe<GamesLink>& d) {
    d.ENGINE_FIELD(promotionObject)
        .ENGINE_FIELD(dialogueToOpenafterLickClick)
        .ENGINE_FIELD(dialogues)
        .ENGINE_FIELD(gameLinks)
        .ENGINE_FIELD(PromoCanvas)
        .ENGINE_OP(openDialogue)
        .ENGINE_OP(clickOnLink);
}

std::int32_t PromoPanel::open(engine::World& world, engine::GameObject* panel,
                              const std::vector<engine::Sprite>& pictures) {
    if (pictures.empty()) {
        world.log().write("Cross promotion: no pictures to show");
        return -1;
    }
    const int pick = world.random().range(0, static_cast<int>(pictures.size()));
    if (panel) {
        if (auto* img = panel->get_component<engine::UiImage>()) img->sprite = pictures[pick];
        panel->set_active(true);
    }
    // The pick is returned even without a panel or an image on it, so callers can't take it as
    // proof that something is on show.
    return pick;
}

void PromoPanel::follow(engine::World& world, engine::GameObject* panel, engine::Canvas* canvas,
                        const std::vector<std::string>& links, std::int32_t pick) {
    // The lists may differ in length: with three pictures and two links, pick 2 has no address, so
    // it is only logged. The panel is hidden either way.
    if (pick >= 0 && pick < static_cast<std::int32_t>(links.size())) open_address(world, links[pick]);
    else world.log().write("Cross promotion: no address for the picture on show");
    hide(panel, canvas);
}

void PromoPanel::hide(engine::GameObject* panel, engine::Canvas* canvas) {
    if (panel) panel->set_active(false);
    if (canvas) canvas->game_object().set_active(false);
}

void CrossPromotions::start() {
    // This comes before the check on gameLinks, so the scene gets its event system even when no
    // panel opens.
    if (!world().find_component<engine::EventSystem>() && !eventPrefab.empty())
        world().instantiate_template(eventPrefab.name, nullptr);
    // No panel for games whose store pages are unknown (see store_addresses.h).
    if (gameLinks.empty()) return;
    if (auto pick = PromoPanel::open(world(), promotionObject.get(), dialogues); pick >= 0) activeNumber = pick;
}

void CrossPromotions::clickOnLink() {
    PromoPanel::follow(world(), promotionObject.get(), PromoCanvas.get(), gameLinks, activeNumber);
}

void CrossPromotions::CloseAds() { PromoPanel::hide(promotionObject.get(), PromoCanvas.get()); }

// Named store pages are resolved when the scene loads.
void CrossPromotions::awake() { gameLinks = store_addresses::resolve_all(world(), gameLinks); }
void GamesLink::awake() { gameLinks = store_addresses::resolve_all(world(), gameLinks); }

void GamesLink::start() { openDialogue(); }

void GamesLink::openDialogue() {
    if (gameLinks.empty()) return;
    // Each call draws a new picture. With no pictures the pick is -1 and activeNumber keeps its
    // earlier value.
    if (auto pick = PromoPanel::open(world(), promotionObject.get(), dialogues); pick >= 0) activeNumber = pick;
}

void GamesLink::clickOnLink() {
    PromoPanel::follow(world(), promotionObject.get(), PromoCanvas.get(), gameLinks, activeNumber);
}
