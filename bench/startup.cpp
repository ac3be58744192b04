// Start-up, memory, idle and scene-load figures of the real game in a real window, and of a
// bare SDL2 + GL ES 3 window that clears and presents one frame (the floor they are judged
// against). tools/bench runs the modes interleaved and prints the table; each mode prints
// "key value" lines:
//   bench_startup probe        the bare window: present_ns, rss_kb
//   bench_startup first-frame  the game up to its first presented title frame: present_ns, rss_kb
//   bench_startup pass         title, then every scene through the loading screen: per scene
//                              load_max_ms and median_ms, then peak rss_kb
//   bench_startup idle         10 s with the window unfocused: cpu_s
// present_ns is the steady clock (CLOCK_MONOTONIC) just after the first buffer swap, so the
// caller can take it against the time it started the process.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "flow/loading_scene.h"

namespace {

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long peak_rss_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

int probe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* w = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (w == nullptr) return 1;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (c == nullptr) return 1;
    glClearColor(1, 0.8f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    std::printf("present_ns %lld\nrss_kb %ld\n", now_ns(), peak_rss_kb());
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

app::Options game_options() {
    app::Options o;
    o.data_dir = (std::filesystem::temp_directory_path() / ("nailspa-bench-" + std::to_string(::getpid()))).string();
    return o;
}

int first_frame() {
    const long long t0 = now_ns();
    app::GameSession s(game_options());
    const long long t1 = now_ns();
    if (!s.start()) return 1;
    const long long t2 = now_ns();
    s.frame();
    const long long t3 = now_ns();
    std::printf("present_ns %lld\nrss_kb %ld\n", t3, peak_rss_kb());
    // Where the time went: opening the session (window, fonts, sound), loading the scene,
    // and the first frame (rasterising what it shows).
    std::printf("session_ms %.1f\nload_ms %.1f\nframe_ms %.1f\n", (t1 - t0) * 1e-6, (t2 - t1) * 1e-6, (t3 - t2) * 1e-6);
    return 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int pass() {
    app::GameSession s(game_options());
    if (!s.start()) return 1;
    auto timed_frame = [&] {
        const long long t0 = now_ns();
        s.frame();
        return static_cast<double>(now_ns() - t0) * 1e-6;
    };
    for (int i = 0; i < 60; ++i) timed_frame();
    for (int n = 0; n <= 6; ++n) {
        const char* target = LoadingScene::scene_for(n);
        LoadingScene::go_to(s.world(), n);
        std::vector<double> loading;  // from leaving the scene until the next one has shown a second
        int shown = 0;
        for (int guard = 0; guard < 60 * 20 && shown < 60; ++guard) {
            loading.push_back(timed_frame());
            if (s.world().scene_name() == target) ++shown;
        }
        std::vector<double> settled;
        for (int i = 0; i < 60; ++i) settled.push_back(timed_frame());
        std::printf("scene %s load_max_ms %.2f median_ms %.2f\n", target,
                    *std::max_element(loading.begin(), loading.end()), median(settled));
    }
    std::printf("rss_kb %ld\n", peak_rss_kb());
    return 0;
}

int idle() {
    app::GameSession s(game_options());
    if (!s.start()) return 1;
    for (int i = 0; i < 60; ++i) s.frame();
    auto window_event = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = 0;
        SDL_PushEvent(&e);
    };
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    const double cpu0 = cpu_seconds();
    const long long t0 = now_ns();
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    while (now_ns() - t0 < 10'000'000'000LL) s.frame();
    waker.join();
    std::printf("cpu_s %.3f\n", cpu_seconds() - cpu0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "probe") return probe();
    if (mode == "first-frame") return first_frame();
    if (mode == "pass") return pass();
    if (mode == "idle") return idle();
    std::fprintf(stderr, "usage: bench_startup probe|first-frame|pass|idle\n");
    return 2;
}
