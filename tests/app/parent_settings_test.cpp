// Parent settings: kept in the data folder across runs, and sound effects and music
// silenced as they say without changing what the game plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>

#include "ads/ads_manager.h"
#include "app/app.h"
#include "app/parent_settings.h"
#include "panel_taps.h"
#include "platform/ads/sim_screen.h"
#include "support/harness.h"

namespace {

// Records the volume every voice was last given.
class VolumeRecorder : public engine::AudioDevice {
public:
    engine::VoiceId play(const std::string&, bool, float volume) override {
        volumes[next_] = volume;
        return next_++;
    }
    void stop(engine::VoiceId) override {}
    bool is_playing(engine::VoiceId) const override { return true; }
    void set_volume(engine::VoiceId v, float volume) override { volumes[v] = volume; }
    void pause_all(bool) override {}
    std::map<engine::VoiceId, float> volumes;

private:
    engine::VoiceId next_ = 1;
};

TEST(ParentSettings, AreSavedBesideTheUnlocksAndReadByTheNextRun) {
    const auto dir = testing_support::make_temp_dir("settings");
    app::Options set;
    set.data_dir = dir.string();
    set.set_settings = {{"music", false}, {"fullscreen", true}, {"parental-gate", false}};
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::run(set), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "sound-effects=on\nmusic=off\nfullscreen=on\nparental-gate=off\ncalm=off\nplay-time=off\nlanguage=system\n");

    app::Options play;
    play.data_dir = dir.string();
    testing_support::TestGame g(play);
    const app::ParentSettings& s = g.session().parent_settings();
    EXPECT_TRUE(s.sound_effects);
    EXPECT_FALSE(s.music);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.parental_gate);

    app::Options wrong;
    wrong.data_dir = dir.string();
    wrong.set_settings = {{"volume", true}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::run(wrong), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sound-effects, music, fullscreen, parental-gate, calm"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SettingsAudio, SilencesMusicOrEffectsButKeepsTheirVoices) {
    struct Case {
        bool effects, music;
        float effect_volume, music_volume;
    };
    for (const Case& c : {Case{true, true, 0.8f, 0.6f}, Case{true, false, 0.8f, 0}, Case{false, true, 0, 0.6f}, Case{false, false, 0, 0}}) {
        VolumeRecorder device;
        app::SettingsAudio audio(device, c.effects, c.music);
        const engine::VoiceId click = audio.play("sfx/click_1", false, 0.8f);
        const engine::VoiceId tune = audio.play("music/bg_tune", true, 0.6f);
        ASSERT_NE(click, 0u);
        ASSERT_NE(tune, 0u);
        EXPECT_FLOAT_EQ(device.volumes[click], c.effect_volume);
        EXPECT_FLOAT_EQ(device.volumes[tune], c.music_volume);
        audio.set_volume(tune, 0.3f);  // a fade keeps a silenced tune silent
        EXPECT_FLOAT_EQ(device.volumes[tune], c.music ? 0.3f : 0.0f);
        audio.set_enabled(true, true);  // switched on again, each voice at its own volume
        EXPECT_FLOAT_EQ(device.volumes[click], 0.8f);
        EXPECT_FLOAT_EQ(device.volumes[tune], 0.3f);
        audio.set_calm(true);  // calm: the effects softer, the tune as it was
        EXPECT_FLOAT_EQ(device.volumes[click], 0.8f * app::SettingsAudio::kCalmVolume);
        EXPECT_FLOAT_EQ(device.volumes[tune], 0.3f);
        const engine::VoiceId pop = audio.play("sfx/click_2", false, 1.0f);
        EXPECT_FLOAT_EQ(device.volumes[pop], app::SettingsAudio::kCalmVolume);
    }
}

}  // namespace

namespace {

using panel_taps::at;
using panel_taps::centre;

using panel_taps::hold_corner;

TEST(SettingsPanel, AGrownUpHoldsTheCornerAnswersTheGateAndSwitchesMusicOff) {
    const auto dir = testing_support::make_temp_dir("panel");
    app::Options o;
    o.parental_gate = true;
    o.data_dir = dir.string();
    {
        testing_support::TestGame g(o);
        ASSERT_TRUE(g.load("MainScene"));
        g.seconds(0.5);
        hold_corner(g, 2.5);  // too short: nothing
        EXPECT_FALSE(g.session().parental_gate().showing());
        hold_corner(g, 3.2);
        const auto& gate = g.session().parental_gate();
        ASSERT_TRUE(gate.showing());
        EXPECT_FALSE(g.session().settings_panel().showing());
        panel_taps::answer_gate(g);
        ASSERT_TRUE(g.session().settings_panel().showing());

        const engine::Vec2 music = centre(g, app::SettingsPanel::row("music"));
        g.child_tap(music.x, music.y);
        EXPECT_FALSE(g.session().parent_settings().music);
        EXPECT_TRUE(g.session().settings_panel().showing());  // switching keeps the panel open
        const engine::Vec2 done = centre(g, app::SettingsPanel::done_button());
        g.child_tap(done.x, done.y);
        EXPECT_FALSE(g.session().settings_panel().showing());
    }
    testing_support::TestGame next(o);  // the next start reads it back
    EXPECT_FALSE(next.session().parent_settings().music);
    EXPECT_TRUE(next.session().parent_settings().sound_effects);
    std::filesystem::remove_all(dir);
}

// The settings hold the gate for pages itself: they ask a grown-up whatever it says.
TEST(SettingsPanel, AskAGrownUpEvenWhenPagesOpenAtOnce) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("MainScene"));
    ASSERT_FALSE(g.session().pages_gated());  // headless runs leave pages ungated
    g.seconds(0.5);
    hold_corner(g, 3.2);
    ASSERT_TRUE(g.session().parental_gate().showing());
    EXPECT_FALSE(g.session().settings_panel().showing());
    panel_taps::answer_gate(g);
    ASSERT_TRUE(g.session().settings_panel().showing());
    // The stored setting starts on (headless runs leave the gate off whatever it says).
    // Switched off, pages open at once, and the corner still asks.
    const engine::Vec2 gate_row = centre(g, app::SettingsPanel::row("parental-gate"));
    const engine::Vec2 done = centre(g, app::SettingsPanel::done_button());
    g.child_tap(gate_row.x, gate_row.y);
    EXPECT_FALSE(g.session().parent_settings().parental_gate);
    EXPECT_FALSE(g.session().pages_gated());
    g.child_tap(done.x, done.y);
    ASSERT_FALSE(g.session().settings_panel().showing());
    hold_corner(g, 3.2);
    ASSERT_TRUE(g.session().parental_gate().showing());
    EXPECT_FALSE(g.session().settings_panel().showing());
    // Switched on again, the gate for pages takes effect at once.
    panel_taps::answer_gate(g);
    g.child_tap(gate_row.x, gate_row.y);
    EXPECT_TRUE(g.session().parent_settings().parental_gate);
    EXPECT_TRUE(g.session().pages_gated());
}

// The grown-ups' panels stand above a full-screen ad: the corner hold reaches the gate over
// an ad, the gate and the settings take the presses while they show, and the ad keeps its
// own once they have gone.
TEST(SettingsPanel, OverAFullScreenAdTheGateAndSettingsTakeThePressesFirst) {
    app::Options o;
    o.parental_gate = true;
    testing_support::TestGame g(o);
    ASSERT_TRUE(g.load_with_ads("MainScene"));
    g.seconds(3);
    AdsManager::instance.get()->ShowMediationInterstatial();  // as a play scene's break would
    ASSERT_TRUE(g.session().ads().full_screen_open());
    const engine::ads::NormRect r = engine::ads::FullScreenAd::close_button({float(o.width), float(o.height), 1});
    const engine::Vec2 ad_close = at(g, r.x + r.w / 2, r.y + r.h / 2);

    hold_corner(g, 3.2);
    const auto& gate = g.session().parental_gate();
    ASSERT_TRUE(gate.showing());
    g.child_tap(ad_close.x, ad_close.y);  // the gate's, not the ad's: a refusal
    EXPECT_FALSE(gate.showing());
    EXPECT_EQ(g.log_count("Parental gate not passed, not opening: parent settings"), 1);
    EXPECT_TRUE(g.session().ads().full_screen_open());

    hold_corner(g, 3.2);
    panel_taps::answer_gate(g);
    ASSERT_TRUE(g.session().settings_panel().showing());
    g.child_tap(ad_close.x, ad_close.y);  // outside the rows: closes the settings only
    EXPECT_FALSE(g.session().settings_panel().showing());
    EXPECT_TRUE(g.session().ads().full_screen_open());

    g.child_tap(ad_close.x, ad_close.y);
    g.seconds(0.2);
    EXPECT_FALSE(g.session().ads().full_screen_open());
}

}  // namespace
