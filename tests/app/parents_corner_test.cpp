// The parents' corner as a family meets it: the day's play time ends on the goodbye screen
// and a grown-up's answer lets the child go on; the gallery saves a picture to the
// grown-up's Pictures folder; the settings panel's calm mode, play time, cache and privacy rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <optional>

#include "app/app.h"
#include "app/picture_export.h"
#include "env_override.h"
#include "flow/goodbye_screen.h"
#include "gallery/tovrin_screenshot.h"
#include "panel_taps.h"
#include "platform/audio/audio_source.h"
#include "platform/core/bridges.h"
#include "platform/render/components.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using panel_taps::centre;

// A world point of a user-interface object: canvas units are a hundredth of world units.
engine::Vec2 ui_where(testing_support::TestGame& g, const std::string& name) {
    const engine::Vec2 p = g.where(name);
    return {p.x / 100, p.y / 100};
}

using panel_taps::hold_corner;
using panel_taps::tap_row;

// A data folder whose parent settings give the day `minutes` of play.
fs::path data_with_play_time(int minutes) {
    const fs::path dir = testing_support::make_temp_dir("playtime");
    engine::DesktopServices services(dir, [](std::string_view) {});
    app::save_play_minutes(services, minutes);
    return dir;
}

// With a one-minute limit: the minute runs out in the menu, the child finishes it (presses
// play), the goodbye screen comes instead of the spa and stops the count; a restart the
// same day opens on it; the grown-ups' key and their answer go on to a fresh count.
TEST(PlayTime, TheLimitEndsOnTheGoodbyeScreenAndTheQuestionGoesOn) {
    const fs::path dir = data_with_play_time(1);
    app::Options o;
    o.data_dir = dir.string();
    {
        testing_support::TestGame g(o);
        ASSERT_TRUE(g.load_with_ads("MainScene"));  // through the title, which starts the music
        g.seconds(58.5);
        EXPECT_EQ(g.log_count("Play time is up: the goodbye screen follows this step"), 0);
        g.seconds(2);
        EXPECT_EQ(g.log_count("Play time is up: the goodbye screen follows this step"), 1);
        EXPECT_EQ(g.world().scene_name(), "MainScene") << "the child finishes what it is doing";

        const engine::Vec2 play = g.where("PlayButton");
        g.child_tap(play.x, play.y);
        g.seconds(2);
        ASSERT_EQ(g.world().scene_name(), GoodbyeScreen::kSceneName);
        EXPECT_EQ(g.log_count("Goodbye screen: play time is over for today"), 1);
        // The lullaby in place of the game's tune.
        auto playing = [&](const char* name) {
            auto* o = g.find(name);
            auto* a = o ? o->get_component<engine::AudioSource>() : nullptr;
            return a && a->is_playing();
        };
        EXPECT_TRUE(playing("Lullaby"));
        ASSERT_NE(g.find("Music"), nullptr);
        EXPECT_FALSE(playing("Music"));
        const double counted = g.session().play_time().seconds();
        g.seconds(5);
        EXPECT_EQ(g.session().play_time().seconds(), counted) << "the goodbye screen is not play";
        // Nothing but the key leads on: the back key and presses elsewhere stay.
        g.escape();
        g.child_tap(0, 0);
        g.seconds(1);
        EXPECT_EQ(g.world().scene_name(), GoodbyeScreen::kSceneName);
    }
    {
        testing_support::TestGame g(o);  // the same day (the game clock's)
        ASSERT_TRUE(g.session().start());
        ASSERT_EQ(g.world().scene_name(), GoodbyeScreen::kSceneName);
        g.seconds(1);
        const engine::Vec2 key = ui_where(g, "GrownUpsKey");
        g.child_tap(key.x, key.y);
        const auto& gate = g.session().parental_gate();
        ASSERT_TRUE(gate.showing());
        panel_taps::tap_number(g, gate.question().answer[1]);  // a wrong pair: still asleep
        panel_taps::tap_number(g, gate.question().answer[0]);
        g.seconds(1);
        EXPECT_EQ(g.world().scene_name(), GoodbyeScreen::kSceneName);
        g.child_tap(key.x, key.y);
        panel_taps::answer_gate(g);
        g.seconds(0.5);
        // Started here, the game has no music yet: it goes on through the title.
        EXPECT_EQ(g.world().scene_name(), "TitleScene");
        EXPECT_EQ(g.log_count("Goodbye screen: a grown-up let the game go on"), 1);
        EXPECT_LT(g.session().play_time().seconds(), 1);
    }
    fs::remove_all(dir);
}

// A child who stays in one scene is not kept there: once the finger is up, a few minutes
// after the limit the goodbye screen comes all the same.
TEST(PlayTime, StayingInOneSceneEndsAFewMinutesAfterTheLimit) {
    const fs::path dir = data_with_play_time(1);
    app::Options o;
    o.data_dir = dir.string();
    testing_support::TestGame g(o);
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(61 + app::GameSession::kFinishStepSeconds - 2);
    EXPECT_EQ(g.world().scene_name(), "MainScene");
    g.seconds(3);
    EXPECT_EQ(g.world().scene_name(), GoodbyeScreen::kSceneName);
    fs::remove_all(dir);
}

TEST(PlayTime, ARestartOnAnotherDayStartsFromNothing) {
    const fs::path dir = data_with_play_time(10);
    {
        engine::DesktopServices services(dir, [](std::string_view) {});
        app::PlayTime yesterday(services, 20261231);
        yesterday.set_limit_minutes(10);
        yesterday.count(600);
        ASSERT_TRUE(yesterday.used_up());
    }
    engine::DesktopServices services(dir, [](std::string_view) {});
    EXPECT_EQ(app::PlayTime(services, 20261231).seconds(), 600);
    EXPECT_EQ(app::PlayTime(services, 20270101).seconds(), 0);
    fs::remove_all(dir);
}

// The gallery's save button, behind the question: each answer writes a new dated file in
// the Pictures folder; a file already there keeps its bytes, and a wrong answer writes
// nothing.
TEST(SaveToPictures, WritesANewDatedFileAndNeverReplacesOne) {
    const fs::path home = testing_support::make_temp_dir("home");
    EnvOverride env_home("HOME", home.string());
    EnvOverride env_config("XDG_CONFIG_HOME", (home / "config").string());
    const fs::path pictures = home / "Pictures";

    testing_support::TestGame g;
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(3);
    const engine::Vec2 camera = ui_where(g, "CameraButton");
    g.child_tap(camera.x, camera.y);
    g.seconds(1);
    const engine::Vec2 gallery = ui_where(g, "GalleryButton");
    g.child_tap(gallery.x, gallery.y);
    g.seconds(1);
    // The picture is decoded off the main thread: a frame at a time until it shows.
    const auto* viewer = g.world().find_component<Tovrin_ScreenShot>();
    for (int i = 0; i < 400 && viewer->picture_pending(); ++i) {
        g.frames(1);
        if (viewer->picture_pending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string shot = viewer->shown_file();
    ASSERT_FALSE(shot.empty());
    const std::string name = app::exported_picture_name(capture_time(shot));
    EXPECT_EQ(name.rfind("Tovrin Nail Spa 2027-01-01 10.00.", 0), 0u) << name;  // the headless game clock's day
    fs::create_directories(pictures);
    { std::ofstream(pictures / (name + ".png")) << "a parent's own file"; }

    const engine::Vec2 save = ui_where(g, "GallerySave");
    const auto& gate = g.session().parental_gate();
    g.child_tap(save.x, save.y);
    ASSERT_TRUE(gate.showing());
    panel_taps::tap_number(g, gate.question().answer[1]);
    panel_taps::tap_number(g, gate.question().answer[0]);
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 1) << "a wrong answer saves nothing";

    for (const char* copy : {" (2)", " (3)"}) {
        g.child_tap(save.x, save.y);
        panel_taps::answer_gate(g);
        const fs::path saved = pictures / (name + copy + ".png");
        EXPECT_EQ(g.log_count("Picture saved to Pictures: " + saved.string()), 1);
        EXPECT_EQ(fs::file_size(saved), fs::file_size(shot));
    }
    std::ifstream kept(pictures / (name + ".png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a parent's own file");
    EXPECT_TRUE(fs::exists(shot)) << "the gallery keeps its own copy";
    fs::remove_all(home);
}

TEST(SaveToPictures, FindsThePicturesFolderTheDesktopNames) {
    const fs::path home = testing_support::make_temp_dir("home");
    EnvOverride env_home("HOME", home.string());
    EnvOverride env_config("XDG_CONFIG_HOME", (home / "config").string());
    fs::create_directories(home / "config");
    struct Case {
        const char* dirs;  // user-dirs.dirs, or null for none
        fs::path folder;
    };
    for (const Case& c : {Case{nullptr, home / "Pictures"},
                          Case{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
                          Case{"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
                          Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},  // the home folder itself: none named
                          Case{"XDG_PICTURES_DIR=\"relative/path\"\n", home / "Pictures"}}) {
        SCOPED_TRACE(c.dirs ? c.dirs : "no user-dirs.dirs");
        fs::remove(home / "config/user-dirs.dirs");
        if (c.dirs) std::ofstream(home / "config/user-dirs.dirs") << c.dirs;
        EXPECT_EQ(app::pictures_folder(), c.folder);
    }
    // What is not a picture is not copied.
    { std::ofstream(home / "fake.png") << "not a png"; }
    std::tm day{};
    day.tm_year = 127;
    day.tm_mday = 1;
    const app::ExportedPicture out = app::export_picture(home / "fake.png", home / "Pictures", day);
    EXPECT_TRUE(out.path.empty());
    EXPECT_NE(out.error.find("not a PNG"), std::string::npos) << out.error;
    fs::remove_all(home);
}

// The settings panel's other rows: calm lowers the effects and softens the tweens, the play
// time steps through its choices and is kept, the cache row clears the picture cache, and
// the privacy row opens the policy (the grown-up has answered already).
TEST(SettingsPanel, CalmPlayTimeCacheAndPrivacyRows) {
    const fs::path cache_home = testing_support::make_temp_dir("cache");
    EnvOverride env_cache("XDG_CACHE_HOME", cache_home.string());
    const fs::path cache = cache_home / "tovrin-nail-spa";
    fs::create_directories(cache / "sprites");
    fs::create_directories(cache / "shaders");
    { std::ofstream(cache / "sprites/a.png") << std::string(3 << 20, 'x'); }
    { std::ofstream(cache / "shaders/b.bin") << "program"; }
    { std::ofstream(cache / "notes.txt") << "not the game's"; }

    const fs::path dir = testing_support::make_temp_dir("panel");
    app::Options o;
    o.data_dir = dir.string();
    {
        testing_support::TestGame g(o);
        ASSERT_TRUE(g.load("MainScene"));
        g.seconds(0.5);
        hold_corner(g);
        panel_taps::answer_gate(g);
        ASSERT_TRUE(g.session().settings_panel().showing());

        // What the next frame draws over the game.
        auto shows = [&](const std::string& text) {
            g.frames(1);
            const std::vector<engine::DrawOverlay>& drawn = g.backend().last_frame().overlays;
            return std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(shows(std::string("Tovrin Nail Spa ") + app::version()));
        EXPECT_TRUE(shows("Clear the picture cache (3 MB"));

        tap_row(g, "calm");
        EXPECT_TRUE(g.session().parent_settings().calm);
        EXPECT_TRUE(g.world().tweens().runner.calm());

        for (const int minutes : {10, 20, 30, 45, 60, 0, 10}) {
            tap_row(g, "play-time");
            EXPECT_EQ(g.session().parent_settings().play_minutes, minutes);
            EXPECT_EQ(g.session().play_time().limit_minutes(), minutes);
        }
        EXPECT_TRUE(shows("Play time a day: 10 minutes"));

        tap_row(g, app::SettingsPanel::kClearCache);
        EXPECT_FALSE(fs::exists(cache / "sprites"));
        EXPECT_FALSE(fs::exists(cache / "shaders"));
        EXPECT_TRUE(fs::exists(cache / "notes.txt")) << "only the game's own folders go";
        EXPECT_TRUE(shows("Clear the picture cache (0 MB"));

        tap_row(g, app::SettingsPanel::kPrivacyPolicy);
        EXPECT_EQ(g.log_count("Would open: " + g.session().services().privacy_policy_address()), 1);
        EXPECT_FALSE(g.session().parental_gate().showing());
    }
    testing_support::TestGame next(o);
    EXPECT_TRUE(next.session().parent_settings().calm);
    EXPECT_EQ(next.session().parent_settings().play_minutes, 10);
    EXPECT_TRUE(next.world().tweens().runner.calm());
    fs::remove_all(dir);
    fs::remove_all(cache_home);
}

}  // namespace

namespace {

// The menu's promotion card is an advertisement for another game and says so, as the
// test banners do: an "Ad" tag on the card, above its picture.
TEST(Promotion, TheMenusCardCarriesAnAdMark) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(1);
    auto* card = g.find("PromoPanel");
    auto* mark = g.find("PromoAdText");
    ASSERT_TRUE(card && mark) << "the card shows, with its mark";
    const auto* text = mark->get_component<engine::UiText>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Ad");
    const engine::Vec2 c = ui_where(g, "PromoPanel"), m = ui_where(g, "PromoAdText");
    const engine::Vec2 half = card->get_component<engine::UiImage>()->size;
    EXPECT_LT(std::abs(m.x - c.x), half.x / 200);
    EXPECT_LT(std::abs(m.y - c.y), half.y / 200);
}

// The shipped privacy page tells parents about both folders the game writes.
TEST(PrivacyPolicy, NamesTheDataFolderAndThePictureCache) {
    std::ifstream page(app::game_data_dir() + "/privacy-policy.html");
    const std::string text(std::istreambuf_iterator<char>(page), {});
    for (const char* folder : {"$XDG_DATA_HOME/tovrin-nail-spa", "$XDG_CACHE_HOME/tovrin-nail-spa", "save to Pictures"})
        EXPECT_NE(text.find(folder), std::string::npos) << folder;
}

}  // namespace
