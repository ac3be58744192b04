#include "app/parent_settings.h"

namespace app {

namespace {
struct Entry {
    std::string_view name;
    std::string_view key;  // in the settings file; no scene object carries such a name
    bool ParentSettings::*field;
};
constexpr Entry kEntries[] = {
    {"sound-effects", "settings.sound_effects", &ParentSettings::sound_effects},
    {"music", "settings.music", &ParentSettings::music},
    {"fullscreen", "settings.fullscreen", &ParentSettings::fullscreen},
    {"parental-gate", "settings.parental_gate", &ParentSettings::parental_gate},
};
}  // namespace

const std::vector<std::string_view>& parent_setting_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& e : kEntries) v.push_back(e.name);
        return v;
    }();
    return names;
}

ParentSettings load_parent_settings(const engine::SystemServices& services) {
    ParentSettings s;
    for (const auto& e : kEntries) {
        if (auto v = services.get_int(std::string(e.key))) s.*e.field = *v != 0;
    }
    return s;
}

bool save_parent_setting(engine::SystemServices& services, std::string_view name, bool on) {
    for (const auto& e : kEntries) {
        if (e.name != name) continue;
        services.set_int(std::string(e.key), on ? 1 : 0);
        return true;
    }
    return false;
}

std::string describe(const ParentSettings& settings) {
    std::string out;
    for (const auto& e : kEntries) out += std::string(e.name) + (settings.*e.field ? "=on\n" : "=off\n");
    return out;
}

engine::VoiceId SettingsAudio::play(const std::string& clip, bool loop, float volume) {
    const bool is_music = clip.starts_with("music/");
    const bool silent = is_music ? !music_ : !sound_effects_;
    const engine::VoiceId voice = device_.play(clip, loop, silent ? 0.0f : volume);
    if (silent && voice) {
        // One-shot clips end on their own: forget finished voices now and then.
        if (silenced_.size() >= 64) std::erase_if(silenced_, [this](engine::VoiceId v) { return !device_.is_playing(v); });
        silenced_.insert(voice);
    }
    return voice;
}

void SettingsAudio::stop(engine::VoiceId voice) {
    silenced_.erase(voice);
    device_.stop(voice);
}

void SettingsAudio::set_volume(engine::VoiceId voice, float volume) {
    device_.set_volume(voice, silenced_.contains(voice) ? 0.0f : volume);
}

}  // namespace app
