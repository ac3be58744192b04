/*
 * Runs the title screen, the main menu's entrance, the exit pop-up and the privacy-policy button.
 * The first three resolve their store addresses in awake and hide buttons left without one; the
 * click handlers then pass the stored result to open_address. The pop-up also controls the main
 * menu's three buttons, which it hides while it is open. Both play buttons go through the loading
 * screen, but only the main menu's sets a new scene number.
 */
#include "flow/menus.h"

#include "ads/tovrin_ads.h"
#include "flow/ambient.h"
#include "flow/loading_scene.h"
#include "flow/store_addresses.h"
#include "gallery/tovrin_screenshot.h"
#include "platform/core/bridges.h"
#include "platform/core/world.h"
#include "platform/render/viewport.h"
#include "toolkit/tovrin.h"

using tovrin_namespace::tovrin;

ENGINE_COMPONENT(Scene_1)
ENGINE_COMPONENT(PlayButtonScript)
ENGINE_COMPONENT(ExitPopUp)
ENGINE_COMPONENT(PrivacyPolicy)

void Scene_1::describe(engine::Describe<Scene_1>& d) {
    d.ENGINE_FIELD(play_but)
        .ENGINE_FIELD(more_but)
        .ENGINE_FIELD(rate_but)
        .ENGINE_FIELD(character)
        .ENGINE_FIELD(main)
        .ENGINE_FIELD(promoted_game_url)
        .ENGINE_FIELD(developer_catalogue_url)
        .ENGINE_OP(play_but_fun)
        .ENGINE_OP(rate_us_but_fun)
        .ENGINE_OP(more_games_but_fun)
        .looks_up({kBlackBg, tovrin::kClick1, tovrin::kClick4, tovrin::kHitBurst});
}

// The names given to looks_up are the ones awake and start find by name.
void PlayButtonScript::describe(engine::Describe<PlayButtonScript>& d) {
    d.ENGINE_FIELD(ads)
        .ENGINE_FIELD(rate_us_url)
        .ENGINE_FIELD(more_games_url)
        .ENGINE_OP(play_btn_fun)
        .ENGINE_OP(rate_us_but)
        .ENGINE_OP(more_games_but)
        .looks_up({kPlayButton, kMoreGames, kRateUs});
}

void ExitPopUp::describe(engine::Describe<ExitPopUp>& d) {
    d.ENGINE_FIELD(arrayOfColors)
        .ENGINE_FIELD(ExitPopBg)
        .ENGINE_FIELD(playOfMainPage)
        .ENGINE_FIELD(rateOfMainPage)
        .ENGINE_FIELD(moreFunOfMainPage)
        .ENGINE_FIELD(buttonAudioSource)
        .ENGINE_FIELD(buttonClickSound)
        .ENGINE_FIELD(RateUs_Android)
        .ENGINE_FIELD(MoreFun_Android)
        .ENGINE_FIELD(RateUs_iOS)
        .ENGINE_FIELD(MoreFun_iOS)
        .ENGINE_OP(YesButton)
        .ENGINE_OP(NoButton)
        .ENGINE_OP(rateButton)
        .ENGINE_OP(moreFunButton);
}

void PrivacyPolicy::describe(engine::Describe<PrivacyPolicy>& d) {
    d.ENGINE_FIELD(privacy_policy_url)
        .ENGINE_OP(clickOnPrivacyPolicy);
}

// An empty address and a world without system services both end quietly here, so the click
// handlers need no checks of their own.
void open_address(engine::World& world, const std::string& address) {
    if (address.empty()) return;
    if (auto* s = world.services()) s->open_url(address);
}

namespace {
// Resolves a named store address in place; hides `button` when it has none.
void resolve_address(engine::World& world, std::string& address, engine::GameObject* button) {
    // The field is overwritten with the result, so later code only has to test it for empty. A
    // plain address comes back unchanged.
    address = store_addresses::resolve(world, address);
    if (address.empty() && button) button->set_active(false);
}
}  // namespace

// ---- title screen

void Scene_1::awake() {
    resolve_address(world(), promoted_game_url, rate_but.get());
    resolve_address(world(), developer_catalogue_url, more_but.get());
}

void Scene_1::shake() { world().shake_camera(4, 4, 0.1f, 1.0f); }

engine::Routine Scene_1::play_but_fun() {
    shake();
    tovrin::click_4(world());
    tovrin::hit(play_but.get());
    if (auto* bg = world().find(kBlackBg))
        if (auto* fade = bg->get_component<Camera_start>()) fade->end_ch = true;
    // Leaves the effects started above a second before this scene is replaced.
    co_await engine::wait_seconds(1.0);
    // The scene number is left as it is: at start-up it is 0, the main menu.
    world().load_scene("LoadingScene");
}

engine::Routine Scene_1::rate_us_but_fun() {
    shake();
    tovrin::click_4(world());
    co_await engine::wait_seconds(0.5);
    open_address(world(), promoted_game_url);
}

engine::Routine Scene_1::more_games_but_fun() {
    shake();
    tovrin::click_1(world());
    co_await engine::wait_seconds(0.5);
    open_address(world(), developer_catalogue_url);
}

// ---- main menu

void PlayButtonScript::awake() {
    resolve_address(world(), rate_us_url, world().find(kRateUs));
    resolve_address(world(), more_games_url, world().find(kMoreGames));
}

void PlayButtonScript::start() {
    auto& w = world();
    play_ = w.find_ref(kPlayButton);
    more_ = w.find_ref(kMoreGames);
    rate_ = w.find_ref(kRateUs);
    // Off screen until the entrance brings them in.
    if (auto* o = play_.get()) o->set_local_position({kPlayFromX, o->local_position().y, o->local_position().z});
    const engine::Viewport view = w.viewport();
    // Measured from the window's real bottom edge: with that edge at -3.2, the buttons start at
    // -3.2 - 1.2 = -4.4.
    const float below = view.center.y - view.half_height - kBelowEdge;
    for (auto* o : {more_.get(), rate_.get()})
        if (o) o->set_local_position({o->local_position().x, below, o->local_position().z});
    // Started after the buttons are placed, so that its moves begin from the off-screen positions.
    start_routine(entrance());
}

// Counted from the start, play begins to move at 0 s and swings at 1.0 s, more games follows at
// 1.5 s and rate us at 2.0 s. The banner is requested right after that last move is started,
// without a wait for it to end.
engine::Routine PlayButtonScript::entrance() {
    if (auto* a = ads.get()) a->set_active(true);
    tovrin::move_x(play_.get(), -2.21f, 1.0f);
    co_await engine::wait_seconds(1.0);
    tovrin::swing(play_.get(), 20, 0.5f);
    co_await engine::wait_seconds(0.5);
    tovrin::move_ease(more_.get(), -0.94f, -1.32f, 0.5f, "easeInBounce");
    co_await engine::wait_seconds(0.5);
    tovrin::move_ease(rate_.get(), -3.58f, -1.32f, 0.5f, "easeInBounce");
    if (auto* facade = TovrinAds::instance.get()) facade->ShowBanner(TovrinAds::TopRight);
}

// Scene 1 is HandSpaScene in LoadingScene's table, and one of the numbers for which the loading
// screen asks for an interstitial.
void PlayButtonScript::play_btn_fun() { LoadingScene::go_to(world(), 1); }
void PlayButtonScript::rate_us_but() { open_address(world(), rate_us_url); }
void PlayButtonScript::more_games_but() { open_address(world(), more_games_url); }

// ---- exit pop-up

void ExitPopUp::awake() {
    auto* bg = ExitPopBg.get();
    // The two buttons are children of the pop-up. Without a pop-up the addresses are still
    // resolved, because show_main_page and the click handlers use them.
    resolve_address(world(), RateUs_Android, bg ? bg->find_child("RateButton") : nullptr);
    resolve_address(world(), MoreFun_Android, bg ? bg->find_child("MoreFunButton") : nullptr);
    RateUs_iOS = store_addresses::resolve(world(), RateUs_iOS);
    MoreFun_iOS = store_addresses::resolve(world(), MoreFun_iOS);
}

void ExitPopUp::start() {
    // The pop-up's own active flag is the record of whether it is open: update reads it and
    // NoButton clears it.
    if (auto* bg = ExitPopBg.get()) bg->set_active(false);
}

void ExitPopUp::update() {
    // A hold opens the pop-up only if the menu had the key when it went down: a press that
    // closed the gallery in front is the gallery's, however long it is held.
    const auto& in = world().input();
    // Ownership of the key is decided once, on the press, and kept until the release. The release
    // test comes second, so a press that is no longer held by this update opens nothing.
    if (in.escape_down) hold_is_menus_ = !Tovrin_ScreenShot::back_key_taken(world());
    if (!in.escape_held) hold_is_menus_ = false;
    auto* bg = ExitPopBg.get();
    // Once the pop-up is open, the remaining frames of the hold return here, so one opening picks
    // one tint and logs once.
    if (!bg || !hold_is_menus_ || bg->active_self()) return;
    // An empty list is skipped because it has no valid index to pick; the tint then stays as it
    // was.
    if (!arrayOfColors.empty())
        set_tint(arrayOfColors[world().random().range(0, static_cast<int>(arrayOfColors.size()))]);
    log("Exit Button Pressed");
    bg->set_active(true);
    // The menu's buttons stay hidden until NoButton brings them back.
    show_main_page(false);
}

void ExitPopUp::YesButton() {
    click();
    if (auto* s = world().services()) s->quit();
}

void ExitPopUp::NoButton() {
    click();
    set_tint(engine::Color::white());
    if (auto* bg = ExitPopBg.get()) bg->set_active(false);
    show_main_page(true);
}

void ExitPopUp::rateButton() {
    click();
    open_address(world(), RateUs_Android);
}

void ExitPopUp::moreFunButton() {
    click();
    open_address(world(), MoreFun_Android);
}

void ExitPopUp::click() {
    // Without a source or a clip the button is merely silent; the action after the click still
    // runs.
    if (auto* source = buttonAudioSource.get(); source && !buttonClickSound.empty())
        source->play_one_shot(buttonClickSound, 1);
}

void ExitPopUp::set_tint(engine::Color c) {
    if (auto* bg = ExitPopBg.get())
        if (auto* img = bg->get_component<engine::UiImage>()) img->color = c;
}

void ExitPopUp::show_main_page(bool on) {
    // The menu's store buttons open the same pages as the pop-up's: without an address
    // they stay hidden.
    if (auto* o = playOfMainPage.get()) o->set_active(on);
    // The addresses were resolved in awake, so empty here means unknown. For example, with only
    // the rate address missing, a call with true shows play and more fun and leaves rate hidden; a
    // call with false hides all three.
    if (auto* o = rateOfMainPage.get()) o->set_active(on && !RateUs_Android.empty());
    if (auto* o = moreFunOfMainPage.get()) o->set_active(on && !MoreFun_Android.empty());
}

// ---- privacy policy

void PrivacyPolicy::clickOnPrivacyPolicy() {
    // Without a page of its own, the policy shipped with the game.
    auto* s = world().services();
    // This address is used as it stands, without a lookup of '@' names. With neither a page nor
    // system services it is empty, and open_address does nothing.
    open_address(world(), privacy_policy_url.empty() && s ? s->privacy_policy_address() : privacy_policy_url);
}
