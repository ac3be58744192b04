/*
 * Keeps the parent settings as integers in the settings file, applies the sound ones to an audio
 * device, and draws the panel that shows them. kEntries ties each on/off setting's name, key,
 * label and field together, and loading, saving, describing and drawing go through it; play time
 * is a number and is handled beside it. The panel changes no setting itself: handle_tap returns a
 * row name, and acting on it is left to the caller. CornerHold times the press that asks for the
 * panel.
 */
#include "app/parent_settings.h"

#include <algorithm>

namespace app {

namespace {
struct Entry {
    std::string_view name;
    std::string_view key;  // in the settings file; no scene object carries such a name
    std::string_view label;  // on the settings panel
    bool ParentSettings::*field;
};
// This order is the one of parent_setting_names() and describe(); the panel has its own in rows().
// After a change of key a value saved under the old one is no longer found, and the setting falls
// back to its default. Labels stay in English here and are translated when drawn.
constexpr Entry kEntries[] = {
    {"sound-effects", "settings.sound_effects", N_("Sound effects"), &ParentSettings::sound_effects},
    {"music", "settings.music", N_("Music"), &ParentSettings::music},
    {"fullscreen", "settings.fullscreen", N_("Fullscreen (from the next start)"), &ParentSettings::fullscreen},
    {"parental-gate", "settings.parental_gate", N_("Ask a grown-up before store and web pages open"),
     &ParentSettings::parental_gate},
    {"calm", "settings.calm", N_("Calm: softer sounds, gentler bounces and spins"), &ParentSettings::calm},
};
constexpr std::string_view kPlayTime = SettingsPanel::kPlayTime, kPlayTimeKey = "settings.play_minutes";
constexpr int kMostMinutes = 600;

// Null for "play-time" and "language" too, which are not on/off settings; overlays() relies on
// that to reach its other branches.
const Entry* find_entry(std::string_view name) {
    for (const auto& e : kEntries)
        if (e.name == name) return &e;
    return nullptr;
}

std::string play_time_text(int minutes) { return minutes > 0 ? std::to_string(minutes) : std::string("off"); }
}  // namespace

// Needs kPlayMinutes in rising order: 20 gives 30, a stored 25 also gives 30, and 60 or more finds
// nothing larger and wraps to 0.
int next_play_minutes(int minutes) {
    for (const int m : kPlayMinutes)
        if (m > minutes) return m;
    return kPlayMinutes[0];
}

const std::vector<std::string_view>& parent_setting_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const auto& e : kEntries) v.push_back(e.name);
        return v;
    }();
    return names;
}

namespace {
// The settings from whatever reads the settings file's integers (`get(key)`, nullopt when absent).
template <class Get>
ParentSettings load_with(Get get) {
    ParentSettings s;
    for (const auto& e : kEntries) {
        if (auto v = get(e.key)) s.*e.field = *v != 0;
    }
    if (auto v = get(kPlayTimeKey); v && *v > 0 && *v <= kMostMinutes) s.play_minutes = *v;
    return s;
}
}  // namespace

ParentSettings load_parent_settings(const engine::SystemServices& services) {
    return load_with([&](std::string_view key) { return services.get_int(std::string(key)); });
}

// has() is asked first so that a missing key becomes nullopt and keeps its default, instead of
// being read as a stored value.
ParentSettings load_parent_settings(const engine::SettingsStore& store) {
    return load_with([&](std::string_view key) -> std::optional<std::int32_t> {
        if (!store.has(key)) return std::nullopt;
        return store.get(key);
    });
}

std::string_view parent_setting_key(std::string_view name) {
    const Entry* e = find_entry(name);
    return e ? e->key : std::string_view();
}

bool save_parent_setting(engine::SystemServices& services, std::string_view name, bool on) {
    const Entry* e = find_entry(name);
    if (!e) return false;
    services.set_int(std::string(e->key), on ? 1 : 0);
    return true;
}

void save_play_minutes(engine::SystemServices& services, int minutes) { services.set_int(std::string(kPlayTimeKey), minutes); }

bool* find_setting(ParentSettings& settings, std::string_view name) {
    const Entry* e = find_entry(name);
    return e ? &(settings.*e->field) : nullptr;
}

std::string describe(const ParentSettings& settings) {
    std::string out;
    for (const auto& e : kEntries) out += std::string(e.name) + (settings.*e.field ? "=on\n" : "=off\n");
    return out + std::string(kPlayTime) + "=" + play_time_text(settings.play_minutes) + "\n";
}

// In calm mode an effect at 0.8 is heard at 0.4, while music at 0.8 stays at 0.8.
float SettingsAudio::heard(const Voice& v) const {
    if (v.music) return music_ ? v.volume : 0.0f;
    return sound_effects_ ? v.volume * (calm_ ? kCalmVolume : 1.0f) : 0.0f;
}

// voices_ holds the volume asked for, not the one heard, so each change is worked out afresh and a
// muted voice can return to its own level.
void SettingsAudio::apply_all() {
    for (const auto& [id, v] : voices_) device_.set_volume(id, heard(v));
}

void SettingsAudio::set_enabled(bool sound_effects, bool music) {
    sound_effects_ = sound_effects;
    music_ = music;
    apply_all();
}

void SettingsAudio::set_calm(bool calm) {
    calm_ = calm;
    apply_all();
}

engine::VoiceId SettingsAudio::play(const std::string& clip, bool loop, float volume) {
    const Voice v{volume, clip.starts_with("music/")};
    const engine::VoiceId id = device_.play(clip, loop, heard(v));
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
    // A voice not recorded here cannot be told as music or effect, so its volume goes through
    // unchanged.
    if (it == voices_.end()) return device_.set_volume(voice, volume);
    it->second.volume = volume;
    device_.set_volume(voice, heard(it->second));
}

const std::vector<std::string_view>& SettingsPanel::rows() {
    static const std::vector<std::string_view> names = {"sound-effects", "music", "calm", "fullscreen", kPlayTime,
                                                        "parental-gate", kLanguage, kClearCache, kPrivacyPolicy};
    return names;
}

// Rows are 0.06 high with a gap of 0.01. The last of the nine, i = 8, runs from 0.715 to 0.775,
// just above the Done button at 0.8; a tenth would end at 0.845 and overlap it.
SettingsPanel::Rect SettingsPanel::row_at(std::size_t i) { return {0.18f, 0.155f + 0.07f * float(i), 0.64f, 0.06f}; }

SettingsPanel::Rect SettingsPanel::row(std::string_view name) {
    const auto& r = rows();
    const auto it = std::find(r.begin(), r.end(), name);
    return it == r.end() ? Rect{0, 0, 0, 0} : row_at(std::size_t(it - r.begin()));
}

SettingsPanel::Rect SettingsPanel::done_button() { return {0.4f, 0.8f, 0.2f, 0.07f}; }

void SettingsPanel::overlays(std::vector<engine::DrawOverlay>& out, const ParentSettings& settings, const Info& info,
                             WindowSize win) const {
    if (!open_) return;
    static const engine::Catalogue english;
    const engine::Catalogue& c = catalogue_ ? *catalogue_ : english;
    add_panel_rect(out, {0, 0, 1, 1}, kPanelVeil);
    add_panel_card(out, {0.14f, 0.04f, 0.72f, 0.92f}, win);
    add_panel_rect(out, {0.18f, 0.06f, 0.64f, 0.06f}, kPanelCard, c.tr("Parent settings"), panel_font(34, win));
    // What the gate setting does not cover: these settings themselves.
    add_panel_rect(out, {0.18f, 0.115f, 0.64f, 0.035f}, kPanelCard, c.tr("These settings always ask a grown-up first."), panel_font(17, win));
    const float font = panel_font(21, win);
    const auto& names = rows();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        std::string label;
        // Picks the row's colour below. The language row leaves it true and is pink; the cache and
        // privacy rows are actions with no state, so they set it to false and are grey.
        bool on = true;
        if (const Entry* e = find_entry(name)) {
            on = settings.*e->field;
            label = on ? c.tr("{setting}: on", {{"setting", c.tr(e->label)}}) : c.tr("{setting}: off", {{"setting", c.tr(e->label)}});
        } else if (name == kPlayTime) {
            on = settings.play_minutes > 0;
            label = on ? c.tr("Play time a day: {minutes} minutes, then a goodbye screen", {{"minutes", std::to_string(settings.play_minutes)}})
                       : c.tr("Play time a day: no limit");
        } else if (name == kClearCache) {
            // Adding half a megabyte before the division rounds to the nearest: 1.5 MB shows as 2,
            // 500,000 bytes as 0.
            const auto mb = (info.cache_bytes + 512 * 1024) / (1024 * 1024);
            label = c.tr("Clear the picture cache ({megabytes} MB, made again when needed)", {{"megabytes", std::to_string(mb)}});
            on = false;
        } else if (name == kPrivacyPolicy) {
            label = c.tr("Privacy policy (opens in the browser)");
            on = false;
        } else if (name == kLanguage) {  // Language row: the language in its own name
            const auto language = engine::find_language(c.code()).value_or(0);
            label = c.tr("Language: {language}", {{"language", std::string(engine::languages()[language].name)}});
        }
        add_panel_box(out, row_at(i), on ? kPanelPink : kPanelGrey, win, std::move(label), font);
    }
    add_panel_box(out, done_button(), engine::Color::white(), win, c.tr("Done"), panel_font(26, win));
    add_panel_rect(out, {0.18f, 0.885f, 0.64f, 0.05f}, kPanelCard, "Tovrin Nail Spa " + info.version, panel_font(18, win));
}

std::string_view SettingsPanel::handle_tap(float x, float y) {
    if (!open_) return {};
    // Tests the same rectangles that overlays() draws. A press that hits none of them closes the
    // panel, which is how Done works; so does one in the gap between rows, such as y = 0.22
    // between the first two.
    for (std::size_t i = 0; i < rows().size(); ++i)
        if (row_at(i).contains(x, y)) return rows()[i];
    open_ = false;
    return {};
}

bool CornerHold::update(bool pressed, bool held, float x, float y, float dt) {
    // Only the frame in which a press begins can arm the hold, so a pointer that slides into the
    // corner, or leaves it and comes back, does not count.
    if (pressed) armed_ = in_corner(x, y);
    if (!held || !in_corner(x, y)) armed_ = false;
    if (!armed_) {
        held_for_ = 0;
        fired_ = false;
        return false;
    }
    // The first frame of the press counts too. With dt 0.5 the sixth frame reaches 3 and returns
    // true; fired_ then keeps later frames of the same hold from returning it again.
    held_for_ += dt;
    if (fired_ || held_for_ < kSeconds) return false;
    fired_ = true;
    return true;
}

}  // namespace app
