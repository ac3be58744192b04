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
    static constexpr engine::ObjectName kBlackBg{"black_bg"};  // the title's fading cover

    engine::Ref<engine::GameObject> play_but, more_but, rate_but, character, main;
    // Store addresses, set in the scene (named ones resolved when the scene loads, see
    // store_addresses.h); a button whose address is unknown is hidden.
    std::string promoted_game_url;
    std::string developer_catalogue_url;

    static void describe(engine::Describe<Scene_1>& d);

    void awake() override;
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
    // The buttons its entrance brings in.
    static constexpr engine::ObjectName kPlayButton{"PlayButton"}, kMoreGames{"MoreGames"}, kRateUs{"RateUs"};

    engine::Ref<engine::GameObject> ads;
    // Store addresses, as the title screen's.
    std::string rate_us_url;
    std::string more_games_url;

    static void describe(engine::Describe<PlayButtonScript>& d);

    void awake() override;

    // Where the entrance brings the buttons in from: play from the left, the others from
    // below the window's bottom edge by kBelowEdge, which is y -4.4 in the 3:2 view and
    // lower in a taller window, so the bounce's first small hops stay out of sight there
    // too. The content places them where they rest, so the layout it checks is the one a
    // child sees.
    static constexpr float kPlayFromX = -6.6f, kBelowEdge = 1.2f;

    void start() override;
    void play_btn_fun();
    void rate_us_but();
    void more_games_but();

private:
    engine::Routine entrance();

    // Found once at the start, while nothing is hidden: the exit pop-up may hide them
    // during the entrance, and the entrance still brings every one to its place.
    engine::Ref<engine::GameObject> play_, more_, rate_;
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

    static void describe(engine::Describe<ExitPopUp>& d);

    void awake() override;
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

    bool hold_is_menus_ = false;  // the back key is held, and went down while the menu had it
};

class PrivacyPolicy : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    std::string privacy_policy_url;  // set in the scene
    static void describe(engine::Describe<PrivacyPolicy>& d);
    void clickOnPrivacyPolicy();
};

// Opens an address from configuration through the system's safe opener; empty does nothing.
void open_address(engine::World& world, const std::string& address);
