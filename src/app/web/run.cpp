// A page: the canvas is the window, the browser owns the loop, and nothing signals.
#include <emscripten.h>

#include "app/platform.h"

namespace app::platform {

std::string missing_display() { return {}; }

void handle_stop_signals() {}

int run_frames(std::unique_ptr<GameSession> s, const Options&) {
    // The browser owns the loop: each frame must return to it, so the session lives on
    // after run() has given its frames to the page, and the work after the desktop's loop
    // (finishing writes) happens when the game asks to stop.
    static std::unique_ptr<GameSession> web_session;
    web_session = std::move(s);
    emscripten_set_main_loop_arg(
        [](void* session) {
            auto& game = *static_cast<GameSession*>(session);
            const double start = emscripten_get_now();
            const bool running = game.frame();
            // The page keeps the frame times when it asks for them (tools/web-check does).
            EM_ASM({ if (Module.frameTimes) Module.frameTimes.push($0); if (!Module.firstFrameAt) Module.firstFrameAt = performance.now(); },
                   emscripten_get_now() - start);
            if (!running) {
                game.services().finish_writes();
                emscripten_cancel_main_loop();
            }
        },
        web_session.get(), 0, true);
    return 0;
}

}  // namespace app::platform
