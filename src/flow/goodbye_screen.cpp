#include "flow/goodbye_screen.h"

#include "platform/content/library.h"
#include "platform/core/world.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

ENGINE_COMPONENT(GoodbyeScreen)

void GoodbyeScreen::describe(engine::Describe<GoodbyeScreen>& d) {
    d.ENGINE_FIELD(sleeper)
        .ENGINE_FIELD(lullaby)
        .ENGINE_OP(AskToGoOn);
    // kMusic is not declared to the content check: it comes from the title scene, and a
    // game that starts on this screen has none.
}

void GoodbyeScreen::start() {
    if (auto* music = world().find(kMusic)) {
        if (auto* tune = music->get_component<engine::AudioSource>()) tune->stop();
    }
    if (auto* tune = lullaby.get()) tune->play();
    tovrin::breathe(sleeper.get(), kBreath, kBreathSeconds);
    log("Goodbye screen: play time is over for today");
}

void GoodbyeScreen::AskToGoOn() {
    engine::SystemServices* services = world().services();
    if (!services) return;
    // The world outlives every scene; nothing else on this screen leads away.
    services->ask_grown_up("this lets the game go on after today's play time", [w = &world()] { go_on(*w); });
}

void GoodbyeScreen::go_on(engine::World& world) {
    if (world.scene_name() != kSceneName) return;
    auto* music = world.find(kMusic);
    if (auto* tune = music ? music->get_component<engine::AudioSource>() : nullptr) tune->play();
    world.log().write("Goodbye screen: a grown-up let the game go on");
    world.load_scene(music ? "MainScene" : engine::ContentLibrary::kTitleScene);
}
