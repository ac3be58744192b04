#include "app/app.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/platform.h"
#include "app/picture_export.h"
#include "app/scripted_backend.h"
#include "backends/sdl/asset_files.h"
#include "backends/sdl/raster_cache.h"
#include "backends/sdl/sdl_backend.h"
#include "flow/goodbye_screen.h"
#include "flow/loading_scene.h"
#include "gallery/screenshot_capture.h"
#include "gallery/screenshot_viewer.h"
#include "platform/core/bridges.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"

namespace app {

namespace fs = std::filesystem;

File open_file(const std::string& path, const char* mode) {
    // "e": O_CLOEXEC, so that an address opener started later does not hold the file.
    return File(std::fopen(path.c_str(), (std::string(mode) + "e").c_str()));
}

namespace {

// The simulated networks label their screens in English; the labels a parent reads are
// looked up here, so the ad kits stay free of the game's languages.
void translate_ad_labels(std::vector<engine::DrawOverlay>& out, const engine::Catalogue& c) {
    static constexpr std::string_view kTestAd = "Test ad - ";
    for (auto& o : out) {
        if (o.text.starts_with(kTestAd)) o.text = c.tr("Test ad - {name}", {{"name", o.text.substr(kTestAd.size())}});
        else if (o.text == "Close") o.text = c.tr("Close");
        else if (o.text == "Skip") o.text = c.tr("Skip");
    }
}
constexpr unsigned kHeadlessSeed = 12345;
// The desktop entry, icon and AppStream id; also the window class, so docks match the
// window to its launcher.
constexpr const char* kAppId = "org.tovrin.nailspa";

// The seed given, else a fixed one headless (runs repeat) and the clock's in a window.
unsigned session_seed(const Options& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return kHeadlessSeed;
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<unsigned>(t ^ (t >> 32));
}

// The scene the game opens with.
std::string first_scene(const Options& o) { return o.scene.empty() ? engine::ContentLibrary::kTitleScene : o.scene; }

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The window's icon: the packaged one beside an installed game, else the one the build
// made; empty when neither is there (the window then has none).
std::string window_icon_file() {
    const fs::path installed =
        fs::path(game_data_dir()).parent_path() / "icons/hicolor/128x128/apps" / (std::string(kAppId) + ".png");
    std::error_code ec;
    if (fs::is_regular_file(installed, ec)) return installed.string();
#ifdef NAILSPA_BUILD_ICON
    if (fs::is_regular_file(NAILSPA_BUILD_ICON, ec)) return NAILSPA_BUILD_ICON;
#endif
    return {};
}
}  // namespace

std::size_t run_language(const Options& options, int chosen, const std::function<const char*(const char*)>& env) {
    if (auto i = engine::find_language(options.language); i && !options.language.empty()) return *i;
    if (chosen >= 1 && std::size_t(chosen) <= engine::languages().size()) return std::size_t(chosen - 1);
    if (!options.headless) return engine::language_from_environment(env).value_or(0);
    return 0;
}

GameSession::GameSession(const Options& options, std::vector<engine::ScriptedEvent> script)
    : options_(options),
      seed_(session_seed(options)),
      gate_(seed_, [this](const std::string& l) { world_->log().write(l); }, [this] { return world_ ? world_->time().time : 0.0; }) {
    content_ = std::make_unique<engine::ContentLibrary>(options.content_folder());
    if (!options.log_path.empty() && options.log_path != "-") {
        log_file_ = open_file(options.log_path, "w");
        if (!log_file_) throw std::runtime_error("cannot write the log to " + options.log_path);
    }
    auto sink = [this](std::string_view line) {
        if (start_lines_) start_lines_->emplace_back(line);
        if (options_.log_path == "-") {
            std::cout << line << '\n';
        } else if (log_file_) {
            std::fwrite(line.data(), 1, line.size(), log_file_.get());
            std::fputc('\n', log_file_.get());
            std::fflush(log_file_.get());
        }
    };
    // Services log from the first line: until the world exists their lines wait here.
    auto service_log = [this](std::string_view l) {
        if (world_) world_->log().write(l);
        else early_log_.emplace_back(l);
    };
    std::optional<engine::UrlOpener::Launcher> launcher;
    // Headless runs never start another program: they say what they would have opened.
    if (options.headless) launcher = [service_log](const std::vector<std::string>& argv) {
        service_log("Would open: " + argv.back());
        return true;
    };
    services_ = std::make_unique<engine::DesktopServices>(options.data_folder(), service_log, launcher);
    services_->allow_files_in(game_data_dir());
    settings_ = load_parent_settings(*services_);
    gate_.set_catalogue(&catalogue_);
    panel_.set_catalogue(&catalogue_);
    set_language(run_language(options, services_->get_int(std::string(kLanguageKey)).value_or(0), [](const char* n) { return std::getenv(n); }));

    open_backend(std::move(script));
    // A window asks a grown-up before any page opens, unless a parent turned that off.
    set_gate_on(options.parental_gate.value_or(!options.headless && settings_.parental_gate));
    audio_ = std::make_unique<SettingsAudio>(backend_->audio(), effects_on(), music_on());
    auto cfg = engine::ads::SimAdConfig::preset(options.ads).value_or(engine::ads::SimAdConfig{});
    ads_ = std::make_unique<engine::ads::SimAdNetworks>(cfg, engine::ads::ScreenMetrics{float(options.width), float(options.height), 1});
    // Headless runs are a pure function of their input: AdMob's events reach the game at the
    // frame their game time falls due, whatever the host's thread timing.
    if (options.headless) ads_->admob().set_frame_paced(true);
    if (options.ads == "offline") services_->reachability_monitor().set_override(engine::Reachability::NotReachable);

    world_ = std::make_unique<engine::World>(*content_, world_parts());
    world_->log().set_sink(sink);
    // Service lines from before the world existed (settings loaded, temporaries removed).
    for (const auto& line : std::exchange(early_log_, {})) world_->log().write(line);
    world_->random().seed(seed_);
    auto to_screen = [this](engine::Vec2 p) { return world_->world_to_screen({p.x, p.y, 0}); };
    if (headless_) headless_->set_world_to_screen(to_screen);
    if (auto* scripted = dynamic_cast<ScriptedBackend*>(backend_.get())) scripted->set_world_to_screen(to_screen);
    engine_ = std::make_unique<engine::Engine>(*world_, *backend_, static_cast<engine::Front*>(this));
    // Headless, a picture saved in a frame is on disk before the next one can look.
    if (headless_) engine_->finish_writes_each_frame = services_.get();
    if (headless_) name_pictures_by_game_clock();
    // The day's play time, by the pictures' clock (the game clock's fixed day headless).
    play_time_ = std::make_unique<PlayTime>(*services_, day_number(ScreenshotClock::now()));
    play_time_->set_limit_minutes(settings_.play_minutes);
    apply_calm();
    // What a child must not reach alone asks the grown-ups' question, whatever the setting
    // for store and web pages says.
    services_->set_grown_up_question(
        [this](const std::string& what, std::function<void()> then) { gate_.ask(what, std::move(then), what); });
    services_->set_picture_saver([this](const std::string& path) { save_to_pictures(path); });
    // Captures asked for on the command line, taken from the frame drawn at their time.
    engine_->after_render = [this](engine::Backend& b) { take_captures(b); };
}

void GameSession::open_backend(std::vector<engine::ScriptedEvent> script) {
    if (options_.headless) {
        auto hb = std::make_unique<engine::HeadlessBackend>(options_.fps, options_.width, options_.height);
        headless_ = hb.get();
        headless_->add_events(std::move(script));
        backend_ = std::move(hb);
        return;
    }
    engine::SdlBackendOptions so;
    so.width = options_.width;
    so.height = options_.height;
    so.fullscreen = options_.fullscreen || settings_.fullscreen;
    // No sound device while nothing may sound: muted, or both sounds off. A parent who turns
    // one on in the settings panel opens it with the first sound heard.
    so.audio = effects_on() || music_on();
    so.audio_when_heard = !options_.mute;
    so.icon = window_icon_file();
    so.window_class = kAppId;
    so.content_root = content_->root();
    backend_ = std::make_unique<engine::SdlBackend>(so);
    if (!script.empty()) backend_ = std::make_unique<ScriptedBackend>(std::move(backend_), std::move(script));
}

engine::WorldParts GameSession::world_parts() {
    engine::WorldParts parts;
    parts.audio = audio_.get();
    parts.services = services_.get();
    parts.display = backend_.get();
    parts.front = this;
    parts.ads = ads_->kits();
    parts.translate = [this](const std::string& text) { return catalogue_.tr(text); };
    // A scene that cannot be loaded never leaves a dead screen: the main menu takes over,
    // or the title screen if the menu itself is broken.
    parts.fallback_scenes = {LoadingScene::scene_for(0), engine::ContentLibrary::kTitleScene};
    return parts;
}

engine::ScreenRect GameSession::game_view() const {
    const auto& in = world_->input();
    const float w = std::max(1.0f, in.window_w), h = std::max(1.0f, in.window_h);
    const engine::Viewport::Rect r = world_->viewport().canvas_rect;
    return {r.x / w, r.y / h, r.w / w, r.h / h};
}

namespace {
// A banner laid out in the window, moved into the game's view: the same size, in the same
// corner of the view (or centred, or across its whole width, as it was in the window).
engine::ScreenRect banner_in_view(const engine::ScreenRect& b, const engine::ScreenRect& v) {
    const float w = std::min(b.w, v.w), h = std::min(b.h, v.h);
    const float along_x = b.w < 1 ? b.x / (1 - b.w) : 0.5f, along_y = b.h < 1 ? b.y / (1 - b.h) : 0.5f;
    return {v.x + along_x * (v.w - w), v.y + along_y * (v.h - h), w, h};
}
}  // namespace

std::vector<GameSession::PlacedBanner> GameSession::banners_in_view() const {
    std::vector<PlacedBanner> out;
    if (ads_->full_screen_open()) return out;  // it covers the window; no banner shows
    std::vector<engine::DrawOverlay> laid_out;
    ads_->overlays(laid_out);
    const engine::ScreenRect v = game_view();
    for (const auto& o : laid_out) out.push_back({o.bounds(), banner_in_view(o.bounds(), v)});
    return out;
}

std::optional<engine::Vec2> GameSession::banner_point(engine::Vec2 p) const {
    for (const PlacedBanner& b : banners_in_view())
        if (b.shown.contains(p.x, p.y))
            return engine::Vec2{b.laid_out.x + (p.x - b.shown.x) * b.laid_out.w / b.shown.w,
                                b.laid_out.y + (p.y - b.shown.y) * b.laid_out.h / b.shown.h};
    return std::nullopt;
}

void GameSession::advance_ads(float dt) { ads_->advance(dt); }

// The game sees no input while anything stands in front of it, nor a press that began on a
// banner (until it is lifted).
bool GameSession::has_input(const engine::InputState& in) {
    if (in.pointer_down) {
        banner_press_ = banner_point(window_point(in)).has_value();
    } else if (!in.pointer_held) {
        banner_press_ = false;
    }
    return front() != Layer::Game || banner_press_;
}

// Drawn back to front: ads, the parent settings, the gate. A capture leaves the ads out.
void GameSession::overlays(std::vector<engine::DrawOverlay>& out, bool banners) const {
    if (banners) {
        const std::size_t first = out.size();
        ads_->overlays(out);
        // Banners stand in the game's view, never in the bars beside it (a square window
        // has bars above and below); a full-screen ad covers the whole window.
        if (!ads_->full_screen_open()) {
            const engine::ScreenRect v = game_view();
            for (std::size_t i = first; i < out.size(); ++i) {
                const engine::ScreenRect r = banner_in_view(out[i].bounds(), v);
                out[i].x = r.x, out[i].y = r.y, out[i].w = r.w, out[i].h = r.h;
            }
        }
        translate_ad_labels(out, catalogue_);
    }
    const auto& in = world_->input();
    const WindowSize win{std::max(1.0f, in.window_w), std::max(1.0f, in.window_h)};
    panel_.overlays(out, settings_, {version(), cache_bytes_}, win);
    gate_.overlays(out, win);
}

void GameSession::end_frame(const engine::InputState& in, float dt) {
    watch_play_time();
    const engine::Vec2 p = window_point(in);
    if (in.pointer_down) hand_press(press_owner_, p);
    // The back key closes the grown-ups' panel in front, as a press beside it does; the game
    // did not see it (the world hides the key while anything stands in front).
    if (in.escape_down_in_front && press_owner_ == Layer::Gate) gate_.cancel();
    if (in.escape_down_in_front && press_owner_ == Layer::Settings) panel_.close();
    // Holding the top-left corner opens the parent settings (behind the gate), from the
    // game or a full-screen ad.
    const bool grown_ups_showing = front() == Layer::Gate || front() == Layer::Settings;
    if (corner_.update(in.pointer_down, in.pointer_held && !grown_ups_showing, p.x, p.y, dt)) open_parent_settings();
}

void GameSession::take_captures(engine::Backend& b) {
    while (next_capture_ < options_.captures.size() && world_->time().time + 1e-9 >= options_.captures[next_capture_].time) {
        const auto& c = options_.captures[next_capture_++];
        // Checked again here: the path may have changed since the run started.
        std::string problem = engine::replaceable_file_problem(c.path);
        if (problem.empty()) {
            problem = "the frame could not be read";
            if (auto img = b.read_frame()) {
                auto png = engine::encode_png(*img);
                problem = png.ok() ? engine::write_file_atomic(c.path, png.value) : png.error;
            }
        }
        if (!problem.empty()) {
            std::cerr << "nailspa: the capture at " << c.time << " s was not saved to " << c.path << ": " << problem << '\n';
            capture_failed_ = true;
        }
    }
}

void GameSession::name_pictures_by_game_clock() {
    // Unless a test has put its own clock in.
    auto* f = ScreenshotClock::now.target<std::tm (*)()>();
    if (!f || *f != &ScreenshotClock::system_local_time) return;
    ScreenshotClock::now = [w = world_.get()] {
        const std::time_t t = 1798797600 + static_cast<std::time_t>(w->time().time);  // 1 January 2027, 10:00 UTC
        std::tm out{};
        gmtime_r(&t, &out);
        return out;
    };
    ScreenshotClock::repeats_across_runs = true;
    owns_clock_ = true;
}

GameSession::~GameSession() {
    if (play_time_) play_time_->save();
    // A settings save that failed (a full disk) gets its last try while the log still exists.
    services_->flush_settings();
    if (owns_clock_) {
        ScreenshotClock::now = ScreenshotClock::system_local_time;
        ScreenshotClock::repeats_across_runs = false;
    }
}

bool GameSession::start(std::vector<std::string>* problems) {
    if (options_.scene_number) LoadingScene::SceneNumber = *options_.scene_number;
    start_lines_ = problems;
    // A restart on a day whose play time is used up opens on the goodbye screen.
    const bool ok = world_->load_scene_now(play_time_->used_up() ? GoodbyeScreen::kSceneName : first_scene(options_));
    start_lines_ = nullptr;
    return ok;
}

GameSession::Layer GameSession::front() const {
    if (gate_.showing()) return Layer::Gate;
    if (panel_.showing()) return Layer::Settings;
    if (ads_->full_screen_open()) return Layer::FullScreenAd;
    return Layer::Game;
}

bool GameSession::frame() { return engine_->run_frame() && !services_->quit_requested(); }

void GameSession::hand_press(Layer owner, engine::Vec2 p) {
    switch (owner) {
    case Layer::Gate: gate_.handle_tap(p.x, p.y); break;
    case Layer::Settings: switch_setting(panel_.handle_tap(p.x, p.y)); break;
    case Layer::FullScreenAd: ads_->handle_tap(p.x, p.y); break;
    case Layer::Game:  // the game has had the press; a banner under it is the ads'
        if (front() == Layer::Game)
            if (const auto on = banner_point(p)) ads_->handle_tap(on->x, on->y);
        break;
    }
}

engine::Vec2 GameSession::window_point(const engine::InputState& in) {
    return {in.pointer.x / std::max(1.0f, in.window_w), in.pointer.y / std::max(1.0f, in.window_h)};
}

void GameSession::set_gate_on(bool on) {
    gate_on_ = on;
    if (!on) return services_->set_parental_gate({});
    services_->set_parental_gate([this](const std::string& a) { gate_.ask(a, [this, a] { services_->open_now(a); }); });
}

namespace {
// The picture cache beside the sprites' and shaders' folders: $XDG_CACHE_HOME/tovrin-nail-spa.
fs::path picture_cache_folder() {
    const fs::path sprites = engine::sdl::default_raster_cache_folder();
    return sprites.empty() ? fs::path() : sprites.parent_path();
}

std::uintmax_t folder_bytes(const fs::path& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}
}  // namespace

void GameSession::open_parent_settings() {
    // Always asked: the settings hold the gate for pages itself, and the play time.
    gate_.ask("parent settings", [this] {
        cache_bytes_ = folder_bytes(picture_cache_folder());
        panel_.open();
    }, std::string(N_("this opens the parent settings")));
}

void GameSession::set_language(std::size_t index) {
    std::vector<std::string> problems;
    catalogue_ = engine::Catalogue::load(content_->root(), engine::languages()[index].code, problems);
    // The privacy policy in the same language, else in English.
    const std::string policy = engine::page_in_language(game_data_dir(), kPrivacyPolicyPage, catalogue_.code());
    services_->set_privacy_policy_address(policy.empty() ? std::string() : file_address(policy));
    // The language in use, then what the content check reports in full: a running game
    // says it once and goes on in English.
    problems.insert(problems.begin(), std::string(engine::languages()[index].name) + " (" + catalogue_.code() + ")");
    for (const auto& p : problems) {
        if (world_) world_->log().write("Language: " + p);
        else early_log_.push_back("Language: " + p);
    }
}

void GameSession::switch_setting(std::string_view name) {
    if (name == SettingsPanel::kLanguage) {
        // The next language in the list; kept for the next start as well.
        const std::size_t next = (engine::find_language(catalogue_.code()).value_or(0) + 1) % engine::languages().size();
        services_->set_int(std::string(kLanguageKey), int(next) + 1);
        return set_language(next);
    }
    if (name == SettingsPanel::kPrivacyPolicy) {
        // Past the gate already: the settings were opened behind it.
        if (const std::string a = services_->privacy_policy_address(); !a.empty()) services_->open_now(a);
        return;
    }
    if (name == SettingsPanel::kClearCache) {
        const fs::path cache = picture_cache_folder();
        if (cache.empty()) return;
        std::error_code ec;
        // Only the two folders the game makes there; both are made again when needed.
        for (const char* sub : {"sprites", "shaders"}) fs::remove_all(cache / sub, ec);
        world_->log().write("Picture cache cleared: " + cache.string());
        cache_bytes_ = folder_bytes(cache);
        return;
    }
    if (name == SettingsPanel::kPlayTime) {
        settings_.play_minutes = next_play_minutes(settings_.play_minutes);
        save_play_minutes(*services_, settings_.play_minutes);
        play_time_->set_limit_minutes(settings_.play_minutes);
        return;
    }
    bool* setting = find_setting(settings_, name);
    if (!setting) return;
    *setting = !*setting;
    save_parent_setting(*services_, name, *setting);
    audio_->set_enabled(effects_on(), music_on());
    if (name == "parental-gate") set_gate_on(*setting);
    if (name == "calm") apply_calm();
}

void GameSession::apply_calm() {
    audio_->set_calm(settings_.calm);
    world_->tweens().runner.set_calm(settings_.calm);
    world_->tweens().shaker.set_calm(settings_.calm);
}

void GameSession::watch_play_time() {
    const std::string& scene = world_->scene_name();
    const bool goodbye = scene == GoodbyeScreen::kSceneName;
    // Leaving the goodbye screen takes a grown-up's answer: the day's count starts again.
    if (played_scene_ == GoodbyeScreen::kSceneName && !goodbye) {
        play_time_->restart();
        limit_scene_.clear();
    }
    played_scene_ = scene;
    if (goodbye) return;
    play_time_->count(world_->time().delta_time);
    if (!play_time_->used_up()) {
        limit_scene_.clear();
        return;
    }
    const double now = world_->time().time;
    if (limit_scene_.empty()) {
        limit_scene_ = scene;
        limit_reached_at_ = now;
        world_->log().write("Play time is up: the goodbye screen follows this step");
        return;
    }
    const bool step_over = scene != limit_scene_ ||
                           (now - limit_reached_at_ >= kFinishStepSeconds && !world_->input().pointer_held);
    if (step_over) world_->load_scene_now(GoodbyeScreen::kSceneName);
}

void GameSession::save_to_pictures(const std::string& path) {
    const std::tm taken = capture_time(path);
    if (download_picture(path, taken)) {
        world_->log().write("Picture offered as a download: " + exported_picture_name(taken) + ".png");
        return;
    }
    const ExportedPicture saved = export_picture(path, pictures_folder(), taken);
    if (saved.path.empty()) world_->log().write("Picture not saved to Pictures: " + saved.error);
    else world_->log().write("Picture saved to Pictures: " + saved.path.string());
}

namespace {

// "a, b, c"
template <class Names>
std::string joined(const Names& names) {
    std::string s;
    for (const auto& n : names) (s += s.empty() ? "" : ", ") += n;
    return s;
}

// --settings and --set: the parent settings in the data folder, shown or changed. Showing
// them creates nothing; a change that cannot be saved fails the command, and the settings
// are then not printed as if kept.
int parent_settings_command(const Options& o) {
    for (const auto& change : o.set_settings) {
        if (parent_setting_key(change.name).empty()) {
            std::cerr << "nailspa: no setting named '" << change.name << "'; the settings are: "
                      << joined(parent_setting_names()) << '\n';
            return 2;
        }
    }
    const fs::path folder = o.data_folder();
    if (!o.set_settings.empty() || o.set_language) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            std::cerr << "nailspa: cannot create the data folder " << folder.string() << ": " << ec.message()
                      << "; nothing was changed\n";
            return 1;
        }
    }
    engine::SettingsStore store(folder / "settings.json", [](std::string_view l) { std::cerr << "nailspa: " << l << '\n'; });
    auto saved = [&](std::string_view key, std::int32_t value) {
        if (store.set(key, value)) return true;
        std::cerr << "nailspa: the settings could not be saved in " << folder.string() << "; nothing was changed\n";
        return false;
    };
    for (const auto& change : o.set_settings)
        if (!saved(parent_setting_key(change.name), change.on ? 1 : 0)) return 1;
    // The language is kept as its place in the list plus one, 0 for the system's.
    if (o.set_language) {
        const auto index = engine::find_language(*o.set_language);
        if (!saved(kLanguageKey, index ? int(*index) + 1 : 0)) return 1;  // "system"
    }
    const int kept = store.get(kLanguageKey, 0);
    const bool known = kept >= 1 && std::size_t(kept) <= engine::languages().size();
    std::cout << describe(load_parent_settings(store))
              << "language=" << (known ? engine::languages()[std::size_t(kept - 1)].code : std::string_view("system")) << '\n';
    return 0;
}

// Every scene the game may load: the title, the loading screen and each scene it leads to.
std::vector<std::string> game_scenes() {
    std::vector<std::string> names{engine::ContentLibrary::kTitleScene, "LoadingScene"};
    for (std::int32_t n = 0; const char* name = LoadingScene::scene_for(n); ++n)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    return names;
}

// Where the content folder in use was named, for a message about it.
std::string content_folder_source(const Options& o) {
    if (!o.content_dir.empty()) return " (from --content)";
    if (env_set("NAILSPA_CONTENT")) return " (from NAILSPA_CONTENT)";
    return "";
}

const char* const kDisplayHint =
    "Start it from a desktop session, or without a window: nailspa --headless ... (or under xvfb-run -a nailspa).";

// Largest input script read; one of an hour of events a frame is well under it. A pipe is
// read too, but never past the limit (an endless device is refused, not read for ever).
constexpr std::size_t kMaxScriptBytes = engine::ContentLibrary::kMaxFileBytes;

bool read_script(const std::string& path, std::vector<engine::ScriptedEvent>& events) {
    std::string text, err;
    if (auto f = open_file(path, "r")) {
        char buf[4096];
        for (std::size_t n; err.empty() && (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) {
            text.append(buf, n);
            if (text.size() > kMaxScriptBytes) err = "larger than the limit of " + std::to_string(kMaxScriptBytes) + " bytes";
        }
        if (err.empty() && std::ferror(f.get())) err = "cannot read";
    } else {
        err = "cannot read";
    }
    if (err.empty() && engine::parse_input_script(text, events, err)) return true;
    std::cerr << "nailspa: " << path << ": " << err << '\n';
    return false;
}

}  // namespace

int run(const Options& o) {
    platform::handle_stop_signals();
    const std::string content_dir = o.content_folder();
    if (o.help) {
        engine::ContentLibrary lib(content_dir);
        std::cout << usage({lib.scene_names(), o.data_folder(), content_dir});
        return 0;
    }
    if (o.version) {
        std::cout << "nailspa " << version() << '\n';
        return 0;
    }
    if (o.show_settings || !o.set_settings.empty() || o.set_language) return parent_settings_command(o);
    if (std::error_code ec; !fs::is_directory(fs::path(content_dir) / "scenes", ec)) {
        std::cerr << "nailspa: the content folder " << content_dir << content_folder_source(o)
                  << (fs::exists(content_dir, ec) ? " has no scenes folder" : " is missing") << '\n';
        return 1;
    }
    if (o.check_content) {
        engine::ContentLibrary lib(content_dir);
        auto errors = lib.check_all(game_scenes());
        for (auto& e : engine::sdl::check_sound_files(content_dir)) errors.push_back({std::move(e.first), "", "", std::move(e.second)});
        for (auto& e : errors) std::cout << e.text() << '\n';
        auto language_errors = engine::check_catalogues(content_dir);
        for (auto& e : engine::check_pages(game_data_dir(), kPrivacyPolicyPage)) language_errors.push_back(std::move(e));
        for (const auto& e : language_errors) std::cout << e << '\n';
        std::cout << lib.scene_names().size() << " scenes, " << lib.template_names().size() << " templates and "
                  << engine::languages().size() << " languages checked, " << errors.size() + language_errors.size() << " error(s)\n";
        return errors.empty() && language_errors.empty() ? 0 : 1;
    }
    if (o.scene_given || !o.scene.empty()) {
        const auto names = engine::ContentLibrary(content_dir).scene_names();
        if (std::find(names.begin(), names.end(), o.scene) == names.end()) {
            std::cerr << "nailspa: there is no scene '" << o.scene << "'; the scenes are: " << joined(names) << '\n';
            return 2;
        }
    }
    if (!o.headless) {
        if (const std::string why = platform::missing_display(); !why.empty()) {
            std::cerr << "nailspa: " << why << ". " << kDisplayHint << '\n';
            return 1;
        }
    }
    // Files named on the command line are written only where nothing is, or a regular file:
    // never over a device, FIFO, folder or link.
    std::vector<std::string> outputs;
    if (!o.log_path.empty() && o.log_path != "-") outputs.push_back(o.log_path);
    if (!o.dump_path.empty()) outputs.push_back(o.dump_path);
    for (const auto& c : o.captures) outputs.push_back(c.path);
    for (const auto& path : outputs) {
        if (const std::string why = engine::replaceable_file_problem(path); !why.empty()) {
            std::cerr << "nailspa: refusing to write " << why << '\n';
            return 2;
        }
    }
    std::vector<engine::ScriptedEvent> script;
    if (!o.input_path.empty() && !read_script(o.input_path, script)) return 2;

    std::unique_ptr<GameSession> s;
    try {
        s = std::make_unique<GameSession>(o, std::move(script));
    } catch (const std::exception& e) {
        std::cerr << "nailspa: " << e.what() << '\n';
        if (!o.headless) std::cerr << kDisplayHint << '\n';
        return 1;
    }
    if (!o.headless) {
        // SDL may have settled for a window nobody sees; only a driver asked for by name counts.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !env_set("SDL_VIDEODRIVER")) {
            std::cerr << "nailspa: no display to open the window on (only SDL's " << driver << " driver started). "
                      << kDisplayHint << '\n';
            return 1;
        }
    }
    std::vector<std::string> problems;
    if (!s->start(&problems)) {
        std::cerr << "nailspa: the first scene '" << first_scene(o) << "' could not be loaded:\n";
        for (const auto& line : problems) std::cerr << "  " << line << '\n';
        return 1;
    }
    return platform::run_frames(std::move(s), o);
}

int finish_run(GameSession& session, const Options& o) {
    GameSession* const s = &session;
    int status = s->capture_failed() ? 1 : 0;
    for (std::size_t i = s->captures_taken(); i < o.captures.size(); ++i) {
        std::cerr << "nailspa: the run ended before the capture at " << o.captures[i].time << " s (" << o.captures[i].path << ")\n";
        status = 1;
    }
    if (!o.dump_path.empty()) {
        std::string problem;
        try {
            // Names from the data folder need not be UTF-8: such bytes are written as U+FFFD.
            const std::string text =
                s->world().dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
            problem = engine::replaceable_file_problem(o.dump_path);
            if (problem.empty()) problem = engine::write_file_atomic(o.dump_path, text);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            // A dump left by an earlier run must not pass for this one's.
            if (engine::replaceable_file_problem(o.dump_path).empty()) ::unlink(o.dump_path.c_str());
            std::cerr << "nailspa: the dump could not be written to " << o.dump_path << ": " << problem << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace app
