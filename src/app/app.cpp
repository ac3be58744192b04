#include "app/app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "backends/sdl/sdl_backend.h"
#include "flow/loading_scene.h"
#include "gallery/screenshot_capture.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"

namespace app {

namespace fs = std::filesystem;

std::string default_content_dir() {
    if (const char* env = std::getenv("NAILSPA_CONTENT"); env && *env) return env;
    return NAILSPA_CONTENT_DIR;
}

namespace {
std::string default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "tovrin-nail-spa").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/tovrin-nail-spa").string();
    return (fs::temp_directory_path() / "tovrin-nail-spa").string();
}
}  // namespace

GameSession::GameSession(const Options& options) : options_(options) {
    content_ = std::make_unique<engine::ContentLibrary>(options.content_dir.empty() ? default_content_dir() : options.content_dir);
    if (!options.log_path.empty() && options.log_path != "-") {
        log_file_.open(options.log_path);
        if (!log_file_) throw std::runtime_error("cannot write the log to " + options.log_path);
    }
    auto sink = [this](std::string_view line) {
        if (options_.log_path == "-") std::cout << line << '\n';
        else if (log_file_) log_file_ << line << '\n' << std::flush;
    };
    services_ = std::make_unique<engine::DesktopServices>(options.data_dir.empty() ? default_data_dir() : options.data_dir,
                                                          [this](std::string_view l) { if (world_) world_->log().write(l); });
    if (options.headless) {
        auto hb = std::make_unique<engine::HeadlessBackend>(options.fps, options.width, options.height);
        headless_ = hb.get();
        backend_ = std::move(hb);
    } else {
        engine::SdlBackendOptions so;
        so.width = options.width;
        so.height = options.height;
        so.fullscreen = options.fullscreen;
        so.content_root = content_->root();
        backend_ = std::make_unique<engine::SdlBackend>(so);
    }
    auto cfg = engine::ads::SimAdConfig::preset(options.ads).value_or(engine::ads::SimAdConfig{});
    ads_ = std::make_unique<engine::ads::SimAdNetworks>(cfg, engine::ads::ScreenMetrics{float(options.width), float(options.height), 1});
    // Headless runs are a pure function of their input: AdMob's events reach the game at the
    // frame their game time falls due, whatever the host's thread timing.
    if (options.headless) ads_->admob().set_frame_paced(true);
    if (options.ads == "offline") services_->reachability_monitor().set_override(engine::Reachability::NotReachable);

    engine::WorldHooks hooks;
    hooks.audio = &backend_->audio();
    hooks.services = services_.get();
    hooks.set_cursor_visible = [this](bool v) { backend_->set_cursor_visible(v); };
    hooks.overlays = [this](std::vector<engine::DrawOverlay>& out) { ads_->overlays(out); };
    // A full-screen ad takes all input; a press that lands on a banner is the banner's
    // until it is lifted, and reaches nothing of the game.
    hooks.input_blocked = [this] {
        const auto& i = world_->input();
        if (i.pointer_down)
            banner_press_ = ads_->banner_at(i.pointer.x / std::max(1.0f, i.window_w), i.pointer.y / std::max(1.0f, i.window_h));
        else if (!i.pointer_held)
            banner_press_ = false;
        return ads_->full_screen_open() || banner_press_;
    };
    hooks.preload_sprites = [this](const std::vector<std::string>& s) { backend_->preload_sprites(s); };
    hooks.set_image_sprite = [this](const std::string& n, const engine::Image& img) { backend_->set_image_sprite(n, img); };
    hooks.read_frame = [this] { return backend_->read_frame(); };
    hooks.keep_next_frame = [this] { backend_->keep_next_frame(); };
    hooks.ads = ads_->kits();
    world_ = std::make_unique<engine::World>(*content_, std::move(hooks));
    world_->log().set_sink(sink);
    world_->random().seed(options.seed);
    if (headless_) headless_->set_world_to_screen([this](engine::Vec2 p) { return world_->world_to_screen({p.x, p.y, 0}); });
    engine_ = std::make_unique<engine::Engine>(*world_, *backend_);
    // Headless pictures are named after the game clock from a fixed day, not the host's
    // clock (unless a test has put its own clock in).
    if (auto* f = ScreenshotClock::now.target<std::tm (*)()>(); headless_ && f && *f == &ScreenshotClock::system_local_time) {
        ScreenshotClock::now = [w = world_.get()] {
            const std::time_t t = 1798797600 + static_cast<std::time_t>(w->time().time);  // 1 January 2027, 10:00 UTC
            std::tm out{};
            gmtime_r(&t, &out);
            return out;
        };
        owns_clock_ = true;
    }
    // Captures asked for on the command line, taken from the frame drawn at their time.
    engine_->after_render = [this](engine::Backend& b) {
        while (next_capture_ < options_.captures.size() && world_->time().time + 1e-9 >= options_.captures[next_capture_].time) {
            const auto& c = options_.captures[next_capture_++];
            std::string problem = "the frame could not be read";
            if (auto img = b.read_frame()) {
                auto png = engine::encode_png(*img);
                problem = png.ok() ? engine::write_file_atomic(c.path, png.value) : png.error;
            }
            if (!problem.empty()) {
                std::cerr << "nailspa: the capture at " << c.time << " s was not saved to " << c.path << ": " << problem << '\n';
                capture_failed_ = true;
            }
        }
    };
}

GameSession::~GameSession() {
    if (owns_clock_) ScreenshotClock::now = ScreenshotClock::system_local_time;
}

bool GameSession::start() {
    if (options_.scene_number) LoadingScene::SceneNumber = *options_.scene_number;
    const std::string first = options_.scene.empty() ? "TitleScene" : options_.scene;
    return world_->load_scene_now(first);
}

bool GameSession::frame() {
    ads_->advance(world_->time().delta_time);
    // A full-screen ad opened by this frame's tap must not take that same tap as well.
    const bool full_screen_before = ads_->full_screen_open();
    const bool running = engine_->run_frame();
    // Headless, a picture saved in this frame is on disk before the next one can look.
    if (headless_) services_->finish_writes();
    // A tap on an open test ad or a banner goes to the ad; the game sees no input under a
    // full-screen ad.
    if (world_->input().pointer_down && (full_screen_before || !ads_->full_screen_open())) {
        const auto& i = world_->input();
        ads_->handle_tap(i.pointer.x / std::max(1.0f, i.window_w), i.pointer.y / std::max(1.0f, i.window_h));
    }
    return running && !services_->quit_requested();
}

int run(const Options& o) {
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.check_content) {
        engine::ContentLibrary lib(o.content_dir.empty() ? default_content_dir() : o.content_dir);
        const auto errors = lib.check_all();
        for (auto& e : errors) std::cout << e.text() << '\n';
        std::cout << lib.scene_names().size() << " scenes and " << lib.template_names().size() << " templates checked, "
                  << errors.size() << " error(s)\n";
        return errors.empty() ? 0 : 1;
    }
    std::unique_ptr<GameSession> s;
    try {
        s = std::make_unique<GameSession>(o);
    } catch (const std::exception& e) {
        std::cerr << "nailspa: " << e.what() << '\n';
        if (!o.headless) std::cerr << "(no display? try --headless)\n";
        return 1;
    }
    if (!o.input_path.empty()) {
        if (!s->headless()) {
            std::cerr << "nailspa: --input needs --headless\n";
            return 2;
        }
        std::ifstream in(o.input_path);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<engine::ScriptedEvent> events;
        std::string err;
        if (!in || !engine::parse_input_script(ss.str(), events, err)) {
            std::cerr << "nailspa: " << o.input_path << ": " << (in ? err : "cannot read") << '\n';
            return 2;
        }
        s->headless()->add_events(std::move(events));
    }
    if (!s->start()) {
        std::cerr << "nailspa: the first scene could not be loaded (see the log)\n";
        if (o.headless) return 1;
    }
    const bool bounded = o.seconds || o.frames;
    while (true) {
        if (o.frames && s->world().time().frame_count >= *o.frames) break;
        if (o.seconds && s->world().time().time + 1e-9 >= *o.seconds) break;
        if (!s->frame()) break;
        if (o.headless && !bounded && s->world().time().time > 3600) break;  // a safety net for scripts
    }
    s->services().finish_writes();
    int status = s->capture_failed() ? 1 : 0;
    for (std::size_t i = s->captures_taken(); i < o.captures.size(); ++i) {
        std::cerr << "nailspa: the run ended before the capture at " << o.captures[i].time << " s (" << o.captures[i].path << ")\n";
        status = 1;
    }
    if (!o.dump_path.empty()) {
        std::ofstream out(o.dump_path);
        out << s->world().dump().dump(2) << '\n';
        if (!out.flush()) {
            std::cerr << "nailspa: the dump could not be written to " << o.dump_path << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace app
