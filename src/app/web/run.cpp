// A page: the canvas is the window, the browser owns the loop, and nothing signals.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "app/platform.h"

namespace app::platform {

namespace {
// Where the two numbers to press on the grown-ups' gate are drawn, in canvas pixels, when
// the page asks (Module.gateAsked): the check answers the gate as a grown-up would.
void answer_gate_question(GameSession& game) {
    if (!EM_ASM_INT({ const asked = Module.gateAsked; Module.gateAsked = false; return asked ? 1 : 0; })) return;
    const ParentalGate& gate = game.parental_gate();
    if (!gate.showing() || gate.resting_notice()) {
        EM_ASM({ Module.gate = null; });
        return;
    }
    const auto& in = game.world().input();
    float xy[4] = {};
    for (int k = 0; k < 2; ++k) {
        const auto& choices = gate.question().choices;
        const auto i = std::find(choices.begin(), choices.end(), gate.question().answer[k]) - choices.begin();
        const WindowRect r = ParentalGate::button(static_cast<int>(i));
        xy[2 * k] = (r.x + r.w / 2) * in.window_w;
        xy[2 * k + 1] = (r.y + r.h / 2) * in.window_h;
    }
    EM_ASM({ Module.gate = Array.of($0, $1, $2, $3); }, xy[0], xy[1], xy[2], xy[3]);
}
}  // namespace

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
            // Paused (the page lost the focus), the game draws nothing and would sleep until
            // the next event; a page's loop must never block, so a frame with no event
            // waiting is skipped instead.
            if (game.backend().paused() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
            const double start = emscripten_get_now();
            const bool running = game.frame();
            // The page keeps the frame times when it asks for them (tools/web-check does).
            EM_ASM({ if (Module.frameTimes) Module.frameTimes.push($0); if (!Module.firstFrameAt) Module.firstFrameAt = performance.now(); },
                   emscripten_get_now() - start);
            // And the scene on show, so that it can wait for a scene rather than a time.
            static std::string shown;
            if (game.world().scene_name() != shown) {
                shown = game.world().scene_name();
                EM_ASM({ Module.scene = UTF8ToString($0); }, shown.c_str());
            }
            // Where an object stands, in canvas pixels, when the page asks by name
            // (Module.whereAsked): the check presses it there as a child would.
            char name[128] = {};
            if (EM_ASM_INT({ const n = Module.whereAsked; if (!n) return 0; Module.whereAsked = null;
                             stringToUTF8(n, $0, $1); return 1; }, name, static_cast<int>(sizeof name))) {
                if (const engine::GameObject* o = game.world().find(name)) {
                    const engine::Vec2 p = game.world().world_to_screen(o->world_position());
                    EM_ASM({ Module.where = Array.of($0, $1); }, p.x, p.y);
                } else {
                    EM_ASM({ Module.where = null; });
                }
            }
            answer_gate_question(game);
            if (!running) {
                game.services().finish_writes();
                // A page cannot close itself: it says goodbye and offers the game again.
                EM_ASM({ if (Module.nailspaLeft) Module.nailspaLeft(); });
                emscripten_cancel_main_loop();
            }
        },
        web_session.get(), 0, true);
    return 0;
}

}  // namespace app::platform
