// One running game: content, services, backend, world and the frame loop, wired together.
// main() runs one; tests make one headless and drive it frame by frame.
#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/desktop_services.h"
#include "app/options.h"
#include "app/parent_settings.h"
#include "app/parental_gate.h"
#include "app/paths.h"
#include "app/play_time.h"
#include "backends/headless/headless_backend.h"
#include "platform/ads/sim_ad_networks.h"
#include "platform/content/library.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"

namespace app {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The session is what stands in front of its game: the ads, the grown-ups' gate and the
// parent settings panel.
class GameSession : private engine::Front {
public:
    // Throws std::runtime_error if a window was asked for and none can be opened, or the
    // log file cannot be written. `script` drives the input (headless or in the window).
    explicit GameSession(const Options& options, std::vector<engine::ScriptedEvent> script = {});
    ~GameSession();

    // Loads the first scene (the title screen unless the options name another). On failure
    // `problems` holds the log lines written while trying.
    bool start(std::vector<std::string>* problems = nullptr);
    // Runs one frame; false when the game should stop.
    bool frame();

    engine::World& world() { return *world_; }
    engine::Backend& backend() { return *backend_; }
    engine::HeadlessBackend* headless() { return headless_; }
    engine::DesktopServices& services() { return *services_; }
    engine::ads::SimAdNetworks& ads() { return *ads_; }
    const engine::ContentLibrary& content() const { return *content_; }
    const ParentSettings& parent_settings() const { return settings_; }
    // The seed the random numbers started from.
    unsigned seed() const { return seed_; }
    // The grown-ups' question: in front of the parent settings and the other ways out of the
    // child's game always, and of outbound addresses when pages_gated().
    const ParentalGate& parental_gate() const { return gate_; }
    bool pages_gated() const { return gate_on_; }
    const PlayTime& play_time() const { return *play_time_; }
    // Once the day's play time is up, the child has this long in the scene in hand.
    static constexpr double kFinishStepSeconds = 180;
    const SettingsPanel& settings_panel() const { return panel_; }
    // The texts grown-ups read, in this run's language.
    const engine::Catalogue& catalogue() const { return catalogue_; }
    // Command-line captures: how many were taken, and whether any could not be written.
    std::size_t captures_taken() const { return next_capture_; }
    bool capture_failed() const { return capture_failed_; }

private:
    // What stands in front of the game and takes the pointer, topmost first.
    enum class Layer { Gate, Settings, FullScreenAd, Game };
    Layer front() const;
    // The pointer in window fractions (0..1 across and down), as the panels and ads lay out.
    static engine::Vec2 window_point(const engine::InputState& in);
    // The game's view in window fractions: the camera's letterboxed view, where the scene
    // lays out its interface (the bars beside it are not the game's).
    engine::ScreenRect game_view() const;
    // The banners as the networks lay them out in the window, and where they show: moved
    // into the game's view, at their size. None while a full-screen ad is open.
    struct PlacedBanner {
        engine::ScreenRect laid_out, shown;
    };
    std::vector<PlacedBanner> banners_in_view() const;
    // A window point on a shown banner, as the point of the banner's own layout it covers.
    std::optional<engine::Vec2> banner_point(engine::Vec2 p) const;
    // A press (at a window point) for what was in front when the frame began.
    void hand_press(Layer owner, engine::Vec2 p);
    // Start-up steps: the headless or SDL backend (with the script laid over a window's
    // input), and what the world reaches through this session.
    void open_backend(std::vector<engine::ScriptedEvent> script);
    engine::WorldParts world_parts();
    // What stands in front of the game, as the engine and the world ask it.
    void advance_ads(float dt) override;
    void begin_frame() override { press_owner_ = front(); }
    bool has_input(const engine::InputState& in) override;
    void overlays(std::vector<engine::DrawOverlay>& out, bool banners) const override;
    void end_frame(const engine::InputState& in, float dt) override;
    // After each frame is drawn: the command-line captures whose time has come.
    void take_captures(engine::Backend& b);
    // Headless pictures are named after the game clock from a fixed day, not the host's
    // clock, so that runs repeat.
    void name_pictures_by_game_clock();
    // What plays: the parent settings, unless this run is muted.
    bool effects_on() const { return settings_.sound_effects && !options_.mute; }
    bool music_on() const { return settings_.music && !options_.mute; }
    void set_gate_on(bool on);
    void set_language(std::size_t index);
    void open_parent_settings();
    void switch_setting(std::string_view name);
    void apply_calm();
    // The day's play time: counted while a scene other than the goodbye screen runs; once
    // it is up, the goodbye screen follows the current step (the scene the child is in, or
    // a few minutes of it with the finger lifted).
    void watch_play_time();
    // A picture of the gallery, copied to the user's pictures folder (a download on the web).
    void save_to_pictures(const std::string& path);

    Options options_;
    File log_file_;
    std::vector<std::string>* start_lines_ = nullptr;  // set while the first scene loads
    unsigned seed_;
    engine::Catalogue catalogue_;
    ParentalGate gate_;
    ParentSettings settings_;
    bool gate_on_ = false;
    SettingsPanel panel_;
    CornerHold corner_;
    std::uintmax_t cache_bytes_ = 0;  // the picture cache on disk, measured as the settings open
    std::unique_ptr<PlayTime> play_time_;
    std::string played_scene_;       // the scene of the last frame counted
    std::string limit_scene_;        // the scene the play time ran out in; empty while it lasts
    double limit_reached_at_ = 0;
    std::unique_ptr<SettingsAudio> audio_;
    std::unique_ptr<engine::ContentLibrary> content_;
    std::unique_ptr<engine::DesktopServices> services_;
    std::vector<std::string> early_log_;  // service log lines written before the world exists
    std::unique_ptr<engine::Backend> backend_;
    engine::HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<engine::ads::SimAdNetworks> ads_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Engine> engine_;
    std::size_t next_capture_ = 0;
    bool capture_failed_ = false;
    bool owns_clock_ = false;    // the screenshot clock is this session's game clock
    bool banner_press_ = false;  // the press under way began on a banner
    Layer press_owner_ = Layer::Game;  // what stood in front when this frame began
};

// Opens a file with close-on-exec (fopen mode "r", "w", ...), so that no program the game
// starts inherits it. Null if it cannot be opened.
File open_file(const std::string& path, const char* mode);

// The language of a run, an index in engine::languages(): --language, else the one a parent
// chose in the settings (`chosen`, 0 for none, else index + 1), else in a window the
// system's (`env` reads the environment; a headless run keeps to its arguments); English
// when none of them names one the game speaks.
std::size_t run_language(const Options& options, int chosen, const std::function<const char*(const char*)>& env);
// The settings file's key of the language a parent chose.
inline constexpr std::string_view kLanguageKey = "settings.language";
// The privacy policy shipped in the game's data folder, in English; "privacy-policy.de.html"
// and the others beside it.
inline constexpr std::string_view kPrivacyPolicyPage = "privacy-policy.html";

// The whole program: options in, exit code out.
int run(const Options& options);

}  // namespace app
