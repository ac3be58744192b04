/*
 * Fills a progress bar frame by frame and then loads the scene picked by a static scene number.
 * go_to stores the number and loads this screen, so the number is in place before the first
 * update. start resets the bar; update advances it, prepares the next scene, asks for the
 * interstitial and calls goToNextScene once the bar is full and the content has arrived.
 */
#include "flow/loading_scene.h"

#include <cmath>
#include <cstdio>

#include "ads/tovrin_ads.h"
#include "platform/core/world.h"
#include "platform/services/content_arrival.h"

ENGINE_COMPONENT(LoadingScene)

void LoadingScene::describe(engine::Describe<LoadingScene>& d) {
    d.ENGINE_FIELD(LoadingBar)
        .ENGINE_FIELD(LoadingTime)
        .ENGINE_FIELD(barFilled)
        .ENGINE_FIELD(percentageText)
        .ENGINE_FIELD(interstitialLoaded);
}

const char* LoadingScene::scene_for(std::int32_t number) {
    static const char* const table[] = {"MainScene", "HandSpaScene", "Nail_Art_Scene", "DressUpScenes",
                                        "RoomDecorationSCene", "LastScene", "MainScene"};
    // The bounds must match the table's seven entries; 0 and 6 both give the main menu.
    return number >= 0 && number <= 6 ? table[number] : nullptr;
}

void LoadingScene::go_to(engine::World& world, std::int32_t number) {
    SceneNumber = number;
    world.load_scene("LoadingScene");
}

void LoadingScene::start() {
    if (auto* cam = world().main_camera()) cam->aspect = 1.5f;
    if (auto* bar = LoadingBar.get()) bar->set_fill_amount(0);
    barFilled = false;
    // A fill rate per second, not a duration: 1 / 0.2 gives five seconds at whatever frame rate.
    LoadingTime = 0.2f;
    interstitialLoaded = false;
}

void LoadingScene::update() {
    // In a page the later scenes' files may still be on their way: the next scene is
    // prepared, and loaded, only once they are all in.
    const bool arrived = engine::all_content_arrived();
    // Prepare the next scene's sprites while the child watches the bar, not when it loads.
    if (arrived && ++frames_shown_ == 2) {
        // The count rises only in frames where the content is in, so this runs once, on the second
        // such frame.
        const char* next = scene_for(SceneNumber);
        if (next && *next) world().preload_scene(next);
    }
    auto* bar = LoadingBar.get();
    if (!bar) return;
    const float f = bar->fill_amount();
    if (f < 1) {
        bar->set_fill_amount(f + LoadingTime * world().time().delta_time);
        // The bar stays above 80 percent for many frames; the flag keeps the request to one.
        if (bar->fill_amount() * 100 >= 80 && !interstitialLoaded &&
            (SceneNumber == 1 || SceneNumber == 3 || SceneNumber == 5)) {
            log(".....................Google Interstitial Showed.....................");
            interstitialLoaded = true;
            if (auto* ads = TovrinAds::instance.get()) ads->Show_Interstatial();
        }
    } else if (!barFilled && arrived) {
        // Set before the load, so a further update of this screen does not ask for the scene
        // again.
        barFilled = true;
        goToNextScene();
    }
    if (auto* text = percentageText.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(bar->fill_amount() * 100));
        text->text = buf;
    }
}

void LoadingScene::goToNextScene() {
    log(".....................Loading The Desired Scene.....................");
    if (const char* name = scene_for(SceneNumber)) world().load_scene(name);
}
