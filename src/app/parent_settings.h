// The settings a parent changes: sound effects, music, fullscreen and the parental gate in
// front of store and web pages. Kept in the settings file beside the saved unlocks.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/services.h"

namespace app {

struct ParentSettings {
    bool sound_effects = true;
    bool music = true;
    bool fullscreen = false;
    bool parental_gate = true;
};

// The names used by --set and --settings, in the order they are listed.
const std::vector<std::string_view>& parent_setting_names();
// Missing entries keep their defaults.
ParentSettings load_parent_settings(const engine::SystemServices& services);
// False if `name` is not a parent setting.
bool save_parent_setting(engine::SystemServices& services, std::string_view name, bool on);
// "sound-effects=on" and so on, one a line.
std::string describe(const ParentSettings& settings);

// Plays through another device, silencing music (clips under "music/") or everything
// else as the settings say. Silenced voices still play, at volume 0, so that the game's
// timing and voice ids stay the same with and without sound.
class SettingsAudio : public engine::AudioDevice {
public:
    SettingsAudio(engine::AudioDevice& device, bool sound_effects, bool music)
        : device_(device), sound_effects_(sound_effects), music_(music) {}

    engine::VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(engine::VoiceId voice) override;
    bool is_playing(engine::VoiceId voice) const override { return device_.is_playing(voice); }
    void set_volume(engine::VoiceId voice, float volume) override;
    void pause_all(bool paused) override { device_.pause_all(paused); }

private:
    engine::AudioDevice& device_;
    bool sound_effects_, music_;
    std::set<engine::VoiceId> silenced_;
};

}  // namespace app
