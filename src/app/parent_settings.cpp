#include "app/parent_settings.h"

namespace app {

namespace {
struct Entry {
    std::string_view name;
    std::string_view key;  // in the settings file; no scene object carries such a name
    std::string_view label;  // on the settings panel
    bool ParentSettings::*field;
};
constexpr Entry kEntries[] = {
    {"sound-effects", "settings.sound_effects", N_("Sound effects"), &ParentSettings::sound_effects},
    {"music", "settings.music", N_("Music"), &ParentSettings::music},
    {"fullscreen", "settings.fullscreen", N_("Fullscreen (from the next start)"), &ParentSettings::fullscreen},
    {"parental-gate", "settings.parental_gate", N_("Ask a grown-up before pages open"), &ParentSettings::parental_gate},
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

ParentSettings load_parent_settings(const engine::SettingsStore& store) {
    ParentSettings s;
    for (const auto& e : kEntries) {
        if (store.has(e.key)) s.*e.field = store.get(e.key) != 0;
    }
    return s;
}

std::string_view parent_setting_key(std::string_view name) {
    for (const auto& e : kEntries)
        if (e.name == name) return e.key;
    return {};
}

bool save_parent_setting(engine::SystemServices& services, std::string_view name, bool on) {
    for (const auto& e : kEntries) {
        if (e.name != name) continue;
        services.set_int(std::string(e.key), on ? 1 : 0);
        return true;
    }
    return false;
}

bool* find_setting(ParentSettings& settings, std::string_view name) {
    for (const auto& e : kEntries)
        if (e.name == name) return &(settings.*e.field);
    return nullptr;
}

std::string describe(const ParentSettings& settings) {
    std::string out;
    for (const auto& e : kEntries) out += std::string(e.name) + (settings.*e.field ? "=on\n" : "=off\n");
    return out;
}

void SettingsAudio::set_enabled(bool sound_effects, bool music) {
    sound_effects_ = sound_effects;
    music_ = music;
    for (const auto& [id, v] : voices_) device_.set_volume(id, audible(v) ? v.volume : 0.0f);
}

engine::VoiceId SettingsAudio::play(const std::string& clip, bool loop, float volume) {
    const Voice v{volume, clip.starts_with("music/")};
    const engine::VoiceId id = device_.play(clip, loop, audible(v) ? volume : 0.0f);
    if (!id) return id;
    // One-shot clips end on their own: forget finished voices now and then.
    if (voices_.size() >= 64) std::erase_if(voices_, [this](const auto& e) { return !device_.is_playing(e.first); });
    voices_[id] = v;
    return id;
}

void SettingsAudio::stop(engine::VoiceId voice) {
    voices_.erase(voice);
    device_.stop(voice);
}

void SettingsAudio::set_volume(engine::VoiceId voice, float volume) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return device_.set_volume(voice, volume);
    it->second.volume = volume;
    device_.set_volume(voice, audible(it->second) ? volume : 0.0f);
}

SettingsPanel::Rect SettingsPanel::row(std::size_t i) {
    if (i >= std::size(kEntries)) return {0.4f, 0.78f, 0.2f, 0.08f};
    return {0.2f, 0.22f + 0.105f * float(i), 0.6f, 0.09f};
}

SettingsPanel::Rect SettingsPanel::language_row() { return {0.2f, 0.22f + 0.105f * float(std::size(kEntries)), 0.6f, 0.09f}; }

void SettingsPanel::overlays(std::vector<engine::DrawOverlay>& out, const ParentSettings& settings) const {
    if (!open_) return;
    static const engine::Catalogue english;
    const engine::Catalogue& c = catalogue_ ? *catalogue_ : english;
    add_panel_box(out, {0, 0, 1, 1}, kPanelVeil);
    add_panel_box(out, {0.2f, 0.08f, 0.6f, 0.1f}, kPanelText, c.tr("Parent settings"), 36);
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const bool on = settings.*kEntries[i].field;
        add_panel_box(out, row(i), on ? kPanelPink : kPanelGrey,
                      on ? c.tr("{setting}: on", {{"setting", c.tr(kEntries[i].label)}})
                         : c.tr("{setting}: off", {{"setting", c.tr(kEntries[i].label)}}));
    }
    // Language row: the language in its own name.
    const auto language = engine::find_language(c.code()).value_or(0);
    add_panel_box(out, language_row(), kPanelPink, c.tr("Language: {language}", {{"language", std::string(engine::languages()[language].name)}}));
    add_panel_box(out, row(std::size(kEntries)), engine::Color::white(), c.tr("Done"));
}

std::string_view SettingsPanel::handle_tap(float x, float y) {
    if (!open_) return {};
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (row(i).contains(x, y)) return kEntries[i].name;
    if (language_row().contains(x, y)) return kLanguage;  // Language row
    open_ = false;
    return {};
}

bool CornerHold::update(bool pressed, bool held, float x, float y, float dt) {
    if (pressed) armed_ = in_corner(x, y);
    if (!held || !in_corner(x, y)) armed_ = false;
    if (!armed_) {
        held_for_ = 0;
        fired_ = false;
        return false;
    }
    held_for_ += dt;
    if (fired_ || held_for_ < kSeconds) return false;
    fired_ = true;
    return true;
}

}  // namespace app
