// The settings a parent changes: sound effects, music, a calm mode for sensitive children,
// fullscreen, a daily play-time limit and the parental gate in front of store and web
// pages. Kept in the settings file beside the saved unlocks.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/services.h"
#include "platform/services/settings_store.h"
#include "app/window_panel.h"
#include "platform/lang/catalogue.h"

namespace app {

struct ParentSettings {
    bool sound_effects = true;
    bool music = true;
    bool fullscreen = false;
    bool parental_gate = true;
    bool calm = false;     // softer effect sounds, smaller bounces, shakes and spins
    int play_minutes = 0;  // game time a day before the goodbye screen; 0: no limit
};

// The play-time limits a parent can choose, in the order the settings row steps through.
inline constexpr int kPlayMinutes[] = {0, 10, 20, 30, 45, 60};
// The limit after `minutes` (any stored value steps on to the next choice above it).
int next_play_minutes(int minutes);

// The names used by --set (on or off) and --settings, in the order they are listed;
// --settings also shows the play time ("play-time=off" or "play-time=20").
const std::vector<std::string_view>& parent_setting_names();
// Missing entries keep their defaults; a play time outside 0..600 minutes counts as none.
ParentSettings load_parent_settings(const engine::SystemServices& services);
// The same read straight from a settings file (the command line's --settings and --set).
ParentSettings load_parent_settings(const engine::SettingsStore& store);
// False if `name` is not a parent setting.
bool save_parent_setting(engine::SystemServices& services, std::string_view name, bool on);
void save_play_minutes(engine::SystemServices& services, int minutes);
// The settings file's key of a parent setting; empty if `name` is none.
std::string_view parent_setting_key(std::string_view name);
// The setting of this name, or null.
bool* find_setting(ParentSettings& settings, std::string_view name);
// "sound-effects=on" and so on, one a line, then "play-time=off" or "play-time=N".
std::string describe(const ParentSettings& settings);

// Plays through another device, silencing music (clips under "music/") or everything
// else as the settings say; in calm mode the effects play at a lower volume. Silenced voices still play, at volume 0, so that the game's
// timing and voice ids stay the same with and without sound, and a voice comes back at its
// own volume when its sound is turned on again.
class SettingsAudio : public engine::AudioDevice {
public:
    SettingsAudio(engine::AudioDevice& device, bool sound_effects, bool music)
        : device_(device), sound_effects_(sound_effects), music_(music) {}

    static constexpr float kCalmVolume = 0.5f;  // effects' share of their volume in calm mode

    // Applies at once, to the voices playing as well.
    void set_enabled(bool sound_effects, bool music);
    void set_calm(bool calm);

    engine::VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(engine::VoiceId voice) override;
    bool is_playing(engine::VoiceId voice) const override { return device_.is_playing(voice); }
    void set_volume(engine::VoiceId voice, float volume) override;
    void pause_all(bool paused) override { device_.pause_all(paused); }

private:
    struct Voice {
        float volume;
        bool music;
    };
    float heard(const Voice& v) const;
    void apply_all();

    engine::AudioDevice& device_;
    bool sound_effects_, music_;
    bool calm_ = false;
    std::map<engine::VoiceId, Voice> voices_;
};

// The parent settings as a panel over the game (opened by holding the top-left corner,
// always behind the parental gate): one row a setting, pressed to switch it or to step
// through its choices, a row that clears the picture cache, a link to the privacy policy,
// "Done", and the game's version.
class SettingsPanel {
public:
    // What the panel shows besides the settings.
    struct Info {
        std::string version;
        std::uintmax_t cache_bytes = 0;  // the picture cache on disk
    };
    // The rows in the order they are drawn; the names of the settings are those of
    // parent_setting_names(), plus "play-time", and two rows that are not settings.
    static constexpr std::string_view kClearCache = "clear-cache", kPrivacyPolicy = "privacy-policy";
    // Play-time row: pressed, the caller steps the day's limit on.
    static constexpr std::string_view kPlayTime = "play-time";
    // Language row: pressed, the caller picks the next language.
    static constexpr std::string_view kLanguage = "language";
    // The language the panel is written in and offers as chosen; it must outlive the panel.
    void set_catalogue(const engine::Catalogue* catalogue) { catalogue_ = catalogue; }
    static const std::vector<std::string_view>& rows();

    void open() { open_ = true; }
    void close() { open_ = false; }
    bool showing() const { return open_; }
    void overlays(std::vector<engine::DrawOverlay>& out, const ParentSettings& settings, const Info& info, WindowSize win) const;
    // A press at a window point (0..1): the name of the row pressed (acted on by the
    // caller), or empty. "Done" or a press outside the rows closes the panel.
    std::string_view handle_tap(float x, float y);

    using Rect = WindowRect;
    // Where the row of this name is drawn (all zero for an unknown name).
    static Rect row(std::string_view name);
    static Rect done_button();

private:
    static Rect row_at(std::size_t i);
    bool open_ = false;
    const engine::Catalogue* catalogue_ = nullptr;
};

// Holding the pointer still in the top-left corner of the window for three seconds. Only a
// press that begins in the corner counts, and only while it stays there: a finger dragging a
// tool off the window's edge (where the pointer reads as negative) never opens the settings.
class CornerHold {
public:
    static constexpr float kSeconds = 3, kSize = 0.08f;  // of the window's width and height
    // Fed every frame with the pointer in window units (0..1); `pressed` is true in the frame
    // the press begins. True once, in the frame the hold reaches three seconds.
    bool update(bool pressed, bool held, float x, float y, float dt);

private:
    static bool in_corner(float x, float y) { return x >= 0 && y >= 0 && x <= kSize && y <= kSize; }
    float held_for_ = 0;
    bool armed_ = false;  // this press began in the corner and has not left it
    bool fired_ = false;
};

}  // namespace app
