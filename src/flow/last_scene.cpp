/*
 * Runs a closing scene: a camera and banner set up at start, ways out through LoadingScene, and a
 * treat that is bitten where it is pressed. EatScript turns a press into a world position and
 * passes it to the FinalScene on the same object, which plays the eating sound and places the
 * bite.
 */
#include "flow/last_scene.h"

#include "ads/tovrin_ads.h"
#include "flow/loading_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/components.h"

ENGINE_COMPONENT(LastScene)
ENGINE_COMPONENT(FinalScene)
ENGINE_COMPONENT(EatScript)

void LastScene::describe(engine::Describe<LastScene>& d) {
    d.ENGINE_OP(home_btn_click);
}

void FinalScene::describe(engine::Describe<FinalScene>& d) {
    d.looks_up({kEatingSound});
}

// The companion it brings along looks up the eating sound, so a scene with only EatScript
// must hold it too.
void EatScript::describe(engine::Describe<EatScript>& d) {
    d.looks_up({FinalScene::kEatingSound});
}


// ---- LastScene

void LastScene::start() {
    if (auto* camera = world().main_camera()) camera->stretch_to_fit = true;
    else fault("no camera");
    if (auto* facade = TovrinAds::instance.get()) facade->ShowBanner(TovrinAds::TopRight);
}

void LastScene::update() {
    if (world().input().escape_down) LoadingScene::go_to(world(), 0);
}

void LastScene::home_btn_click() { LoadingScene::go_to(world(), 6); }

// ---- FinalScene

void FinalScene::AddMask(float x, float y) {
    log("Rect Start");
    // The bounds are strict, so a point exactly on an edge leaves no bite and makes no sound.
    if (kMinX < x && x < kMaxX && kMinY < y && y < kMaxY) {
        const std::string missing = "audio source named \"" + std::string(kEatingSound) + "\"";
        const auto sound = require(kEatingSound, missing);
        // The fault here is only for an object that was found but has no audio source; a missing
        // object is left to require, which gets the same wording.
        if (auto* s = sound ? sound->get_component<engine::AudioSource>() : nullptr) s->play();
        else if (sound) fault("no " + missing);
        // The bite belongs to the treat this component sits on, and goes with it.
        world().instantiate_template(kBiteTemplate, &game_object(), engine::Vec3{x, y, 0});
        log("In To The Rect Start");
    }
    log("Rect End");
}

// ---- EatScript

void EatScript::awake() {
    // A FinalScene already on the object is reused, so presses don't go to a second one.
    auto companion = game_object().get_component_shared<FinalScene>();
    if (!companion) {
        game_object().add_component<FinalScene>();
        companion = game_object().get_component_shared<FinalScene>();
    }
    fsScript = companion;
}

void EatScript::on_pointer_down() {
    engine::World& w = world();
    const engine::Vec3 at = w.screen_to_world(w.input().pointer);
    // Only x and y come from the pointer; z is taken from screenPoint, and AddMask doesn't receive
    // it.
    offset = {at.x, at.y, screenPoint.z};
    if (auto* fs = fsScript.get()) fs->AddMask(offset.x, offset.y);
    w.set_cursor_visible(false);
    ActionDownEvent.raise();
}

// A press hides the cursor, and nothing else here brings it back.
void EatScript::on_disable() { world().set_cursor_visible(true); }
