// The desktop: a window needs a display, signals stop the game, and the loop is ours.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "app/platform.h"

namespace app {
namespace {
// SIGINT and SIGTERM end the game: the loop stops at the next frame, and whatever is left
// to save is saved. Should that not happen within the grace time (a thread stuck in a
// library), or a second signal come, the process ends at once: it never ignores a request
// to stop.
constexpr unsigned kStopGraceSeconds = 2;
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void on_stop_signal(int sig) {
    if (stop_signal != 0) ::_exit(128 + sig);
    stop_signal = sig;
    ::alarm(kStopGraceSeconds);
}

extern "C" void on_stop_grace_over(int) { ::_exit(128 + stop_signal); }

}  // namespace

namespace platform {

void handle_stop_signals() {
    // SDL would otherwise put in its own, which only queue a quit event for a loop that
    // may be busy elsewhere.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = on_stop_signal;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    sa.sa_handler = on_stop_grace_over;
    ::sigaction(SIGALRM, &sa, nullptr);
}

std::string missing_display() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return {};
    return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)";
}

int run_frames(std::unique_ptr<GameSession> s, const Options& o) {
    const bool bounded = o.seconds || o.frames;
    while (stop_signal == 0) {
        if (o.frames && s->world().time().frame_count >= *o.frames) break;
        if (o.seconds && s->world().time().time + 1e-9 >= *o.seconds) break;
        if (!s->frame()) break;
        if (o.headless && !bounded && s->world().time().time > 3600) break;  // a safety net for scripts
    }
    s->services().finish_writes();
    s->services().flush_settings();
    if (stop_signal != 0) {
        std::cerr << "nailspa: stopped by signal " << int(stop_signal) << '\n';
        return 128 + stop_signal;
    }
    return finish_run(*s, o);
}

}  // namespace platform
}  // namespace app
