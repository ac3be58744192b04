// The title screen, the main menu with its exit pop-up, and the privacy-policy button.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

// Title screen: play (through the loading screen to the main menu), rate-us and more-games.
class Scene_1 : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> play_but, more_but, rate_but, character, main;
    // Store addresses, set in the scene.
    std::string promoted_game_url;
    std::string developer_catalogue_url;

    static void describe(engine::Describe<Scene_1>& d) {
        d.field("play_but", &Scene_1::play_but)
            .field("more_but", &Scene_1::more_but)
            .field("rate_but", &Scene_1::rate_but)
            .field("character", &Scene_1::character)
            .field("main", &Scene_1::main)
            .field("promoted_game_url", &Scene_1::promoted_game_url)
            .field("developer_catalogue_url", &Scene_1::developer_catalogue_url)
            .op("play_but_fun", &Scene_1::play_but_fun)
            .op("rate_us_but_fun", &Scene_1::rate_us_but_fun)
            .op("more_games_but_fun", &Scene_1::more_games_but_fun)
            .looks_up({"black_bg", "click_1", "click_4", "Hit_03"});
    }

    engine::Routine play_but_fun();
    engine::Routine rate_us_but_fun();
    engine::Routine more_games_but_fun();

private:
    void shake();
};

// Main menu: brings its buttons in, swings play, shows the banner.
class PlayButtonScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> ads;
    // Store addresses, set in the scene.
    std::string rate_us_url;
    std::string more_games_url;

    static void describe(engine::Describe<PlayButtonScript>& d) {
        d.field("ads", &PlayButtonScript::ads)
            .field("rate_us_url", &PlayButtonScript::rate_us_url)
            .field("more_games_url", &PlayButtonScript::more_games_url)
            .op("play_btn_fun", &PlayButtonScript::play_btn_fun)
            .op("rate_us_but", &PlayButtonScript::rate_us_but)
            .op("more_games_but", &PlayButtonScript::more_games_but)
            .looks_up({"PlayButton", "MoreGames", "RateUs"});
    }

    void start() override;
    void play_btn_fun();
    void rate_us_but();
    void more_games_but();

private:
    engine::Routine entrance();
};

// Opens a tinted pop-up while the back button is held: quit, stay, rate or more fun.
class ExitPopUp : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    std::vector<engine::Color> arrayOfColors = std::vector<engine::Color>(7, engine::Color::white());
    engine::Ref<engine::GameObject> ExitPopBg;
    engine::Ref<engine::GameObject> playOfMainPage, rateOfMainPage, moreFunOfMainPage;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::AudioClip buttonClickSound;
    std::string RateUs_Android, MoreFun_Android, RateUs_iOS, MoreFun_iOS;

    static void describe(engine::Describe<ExitPopUp>& d) {
        d.field("arrayOfColors", &ExitPopUp::arrayOfColors)
            .field("ExitPopBg", &ExitPopUp::ExitPopBg)
            .field("playOfMainPage", &ExitPopUp::playOfMainPage)
            .field("rateOfMainPage", &ExitPopUp::rateOfMainPage)
            .field("moreFunOfMainPage", &ExitPopUp::moreFunOfMainPage)
            .field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
            .field("buttonClickSound", &ExitPopUp::buttonClickSound)
            .field("RateUs_Android", &ExitPopUp::RateUs_Android)
            .field("MoreFun_Android", &ExitPopUp::MoreFun_Android)
            .field("RateUs_iOS", &ExitPopUp::RateUs_iOS)
            .field("MoreFun_iOS", &ExitPopUp::MoreFun_iOS)
            .op("YesButton", &ExitPopUp::YesButton)
            .op("NoButton", &ExitPopUp::NoButton)
            .op("rateButton", &ExitPopUp::rateButton)
            .op("moreFunButton", &ExitPopUp::moreFunButton);
    }

    void start() override;
    void update() override;
    void YesButton();
    void NoButton();
    void rateButton();
    void moreFunButton();

private:
    void click();
    void set_tint(engine::Color c);
    void show_main_page(bool on);
};

class PrivacyPolicy : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    std::string privacy_policy_url;  // set in the scene
    static void describe(engine::Describe<PrivacyPolicy>& d) {
        d.field("privacy_policy_url", &PrivacyPolicy::privacy_policy_url)
            .op("clickOnPrivacyPolicy", &PrivacyPolicy::clickOnPrivacyPolicy);
    }
    void clickOnPrivacyPolicy();
};

// Opens an address from configuration through the system's safe opener; empty does nothing.
void open_address(engine::World& world, const std::string& address);
