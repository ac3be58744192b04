// One running game: content, services, backend, world and the frame loop, wired together.
// main() runs one; tests make one headless and drive it frame by frame.
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "app/desktop_services.h"
#include "app/options.h"
#include "backends/headless/headless_backend.h"
#include "platform/ads/sim_ad_networks.h"
#include "platform/content/library.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"

namespace app {

class GameSession {
public:
    // Throws std::runtime_error if a window was asked for and none can be opened, or the
    // log file cannot be written.
    explicit GameSession(const Options& options);
    ~GameSession();

    // Loads the first scene (the title screen unless the options name another).
    bool start();
    // Runs one frame; false when the game should stop.
    bool frame();

    engine::World& world() { return *world_; }
    engine::Backend& backend() { return *backend_; }
    engine::HeadlessBackend* headless() { return headless_; }
    engine::DesktopServices& services() { return *services_; }
    engine::ads::SimAdNetworks& ads() { return *ads_; }
    const engine::ContentLibrary& content() const { return *content_; }
    // Command-line captures: how many were taken, and whether any could not be written.
    std::size_t captures_taken() const { return next_capture_; }
    bool capture_failed() const { return capture_failed_; }

private:
    Options options_;
    std::ofstream log_file_;
    std::unique_ptr<engine::ContentLibrary> content_;
    std::unique_ptr<engine::DesktopServices> services_;
    std::unique_ptr<engine::Backend> backend_;
    engine::HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<engine::ads::SimAdNetworks> ads_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Engine> engine_;
    std::size_t next_capture_ = 0;
    bool capture_failed_ = false;
    bool owns_clock_ = false;    // the screenshot clock is this session's game clock
    bool banner_press_ = false;  // the press under way began on a banner
};

std::string default_content_dir();
// The whole program: options in, exit code out.
int run(const Options& options);

}  // namespace app
