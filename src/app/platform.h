// What the game's start and loop do differently on each platform; each has its own file
// (app/desktop/, app/web/), chosen by the build.
#pragma once
#include <memory>
#include <string>

#include "app/app.h"

namespace app {

// After the last frame, on any platform: the captures not taken and the --dump; the exit
// status.
int finish_run(GameSession& session, const Options& o);

namespace platform {

// Why no window can open here, or empty. Checked before SDL is asked, which would
// otherwise fall back to an off-screen window nobody sees.
std::string missing_display();
// How a request to stop from outside ends the game (on a desktop: SIGINT and SIGTERM).
void handle_stop_signals();
// Runs the started game's frames; the exit status, or 0 where the platform runs them later.
int run_frames(std::unique_ptr<GameSession> session, const Options& o);

}  // namespace platform
}  // namespace app
