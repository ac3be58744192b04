/*
 * Two per-frame components: one polls the scene's count of finished fingers until its offer is
 * made, the other copies one button's interactable state to another.
 */
#include "scenes/nailart/nail_art_helpers.h"

#include "scenes/nailart/nail_art_scene.h"

ENGINE_COMPONENT(Next_Level_Offer)

void Next_Level_Offer::describe(engine::Describe<Next_Level_Offer>& d) { d.ENGINE_FIELD(scene); }

void Next_Level_Offer::update() {
    Nail_Art_Scene* s = scene.get();
    // A null scene leaves offered_ false, so the test runs again next frame.
    if (offered_ || !s || s->fingers_finished() == 0) return;
    offered_ = true;
    s->appear_neaxt_level();
}

ENGINE_COMPONENT(Button_Lock_Follower)

void Button_Lock_Follower::describe(engine::Describe<Button_Lock_Follower>& d) {
    d.ENGINE_FIELD(leader)
        .ENGINE_FIELD(follower);
}

void Button_Lock_Follower::update() {
    engine::UiButton* l = leader.get();
    engine::UiButton* f = follower.get();
    if (l && f) f->interactable = l->interactable;
}
