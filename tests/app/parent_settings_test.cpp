// Parent settings: kept in the data folder across runs, and sound effects and music
// silenced as they say without changing what the game plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/app.h"
#include "app/parent_settings.h"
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
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "sound-effects=on\nmusic=off\nfullscreen=on\nparental-gate=off\n");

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
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sound-effects, music, fullscreen, parental-gate"), std::string::npos);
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
    }
}

}  // namespace
