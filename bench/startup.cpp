// Start-up, memory, idle and scene-load figures of the real game in a real window, and of a
// bare SDL2 + GL ES 3 window that clears and presents one frame (the floor they are judged
// against). tools/bench runs the modes interleaved and prints the table; each mode prints
// "key value" lines:
//   bench_startup probe        the bare window: present_ns, rss_kb
//   bench_startup probe-draw   the same, drawing one textured quad first: present_ns, rss_kb
//   bench_startup first-frame  the game up to its first presented title frame: present_ns, rss_kb
//   bench_startup pass         title, then every scene through the loading screen: per scene
//                              the longest frame while the loading screen prepares it, the
//                              frame that builds it, its first frame and its median frame;
//                              the first frame of the gallery; then peak rss_kb
//   bench_startup idle         10 s with the window unfocused: cpu_s
//   bench_startup bare-busy    the bare window clearing and filling itself with a blended,
//                              textured quad every frame at 60 fps (vsync where the display
//                              gives it, else a sleeping timer) for 5 s: cpu_s, frames
//   bench_startup menu-busy    the game focused on its menu for 5 s: cpu_s, frames
// present_ns is the steady clock (CLOCK_MONOTONIC) just after the first buffer swap, so the
// caller can take it against the time it started the process.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <cstdint>
#include <vector>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "flow/loading_scene.h"

namespace {

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Resident memory now, from /proc (0 where there is none).
long rss_now_kb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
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

// Sets up a blended, textured quad (half the window's size, or all of it with `fill`) and
// draws it once; drawing it again is one glDrawArrays.
void draw_textured_quad(bool fill = false) {
    const std::string vs_text = std::string("#version 300 es\nlayout(location = 0) in vec2 p; out vec2 uv;\n") +
                                "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p * " + (fill ? "1.0" : "0.5") +
                                ", 0, 1); }";
    const char* vs = vs_text.c_str();
    const char* fs = "#version 300 es\nprecision mediump float; uniform sampler2D t; in vec2 uv; out vec4 o;\n"
                     "void main() { o = texture(t, uv) * vec4(1, 1, 1, 0.9); }";
    const GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &vs, nullptr);
    glShaderSource(f, 1, &fs, nullptr);
    glCompileShader(v);
    glCompileShader(f);
    const GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glUseProgram(program);
    const std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
    GLuint texture = 0, array = 0, buffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (window == nullptr) return false;
        context = SDL_GL_CreateContext(window);
        return context != nullptr;
    }
    ~BareWindow() {
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The bare window; with `draw`, it also draws one blended, textured quad, which is what
// starting the GL pipeline's shader compiler costs any program that draws a sprite.
int probe(bool draw) {
    BareWindow w;
    if (!w.open()) return 1;
    glClearColor(1, 0.8f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (draw) draw_textured_quad();
    SDL_GL_SwapWindow(w.window);
    std::printf("present_ns %lld\nrss_kb %ld\n", now_ns(), peak_rss_kb());
    return 0;
}

constexpr double kBusySeconds = 5;

// The bare window filling itself each frame for kBusySeconds, paced as the game paces its
// frames: vsync where the display has it, else sleeping out the rest of each 60th of a second.
int bare_busy() {
    BareWindow w;
    if (!w.open()) return 1;
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    glClearColor(1, 0.8f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_textured_quad(true);
    SDL_GL_SwapWindow(w.window);
    const double cpu0 = cpu_seconds();
    const long long t0 = now_ns();
    const long long frame_ns = 1'000'000'000LL / 60;
    long long due = t0;
    int frames = 0;
    while (now_ns() - t0 < static_cast<long long>(kBusySeconds * 1e9)) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {}
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(w.window);
        ++frames;
        due += frame_ns;
        if (!vsync && now_ns() < due) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now_ns()));
    }
    std::printf("cpu_s %.3f\nframes %d\n", cpu_seconds() - cpu0, frames);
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
    // Within those: the window and GL context, the rest of the backend (shaders compiled,
    // sprite workers, sound), and the first frame's drawing (shader pipeline built, sprites
    // uploaded) and presenting (where software GL rasterises).
    if (const auto* sdl = dynamic_cast<const engine::SdlBackend*>(&s.backend())) {
        const auto& t = sdl->startup_times();
        std::printf("window_ms %.1f\nbackend_ms %.1f\ndraw_ms %.1f\nswap_ms %.1f\n", t.window_ms, t.backend_ms,
                    t.draw_ms, t.swap_ms);
    }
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
    // The most texture bytes held, and the most memory resident, at the end of any frame
    // while a scene is prepared or shown.
    const auto* sdl = dynamic_cast<const engine::SdlBackend*>(&s.backend());
    std::size_t tex_peak = 0;
    long rss_peak = 0;
    auto timed_frame = [&] {
        const long long t0 = now_ns();
        s.frame();
        const double ms = static_cast<double>(now_ns() - t0) * 1e-6;
        if (sdl != nullptr) tex_peak = std::max(tex_peak, sdl->sprite_store().texture_bytes());
        rss_peak = std::max(rss_peak, rss_now_kb());
        return ms;
    };
    for (int i = 0; i < 60; ++i) timed_frame();
    for (int n = 0; n <= 6; ++n) {
        const char* target = LoadingScene::scene_for(n);
        LoadingScene::go_to(s.world(), n);
        // Frames until the next scene replaces the loading screen (that frame included: it
        // builds the scene), then the first frame the new scene draws.
        double prep_max = 0, switch_ms = 0;
        tex_peak = 0;
        rss_peak = 0;
        for (int guard = 0; guard < 60 * 20; ++guard) {
            const double ms = timed_frame();
            if (s.world().scene_name() == target) {
                switch_ms = ms;
                break;
            }
            prep_max = std::max(prep_max, ms);
        }
        const double first_ms = timed_frame();
        std::vector<double> settled;
        int calls = 0;  // the most draw calls of a settled frame
        for (int i = 0; i < 60; ++i) {
            settled.push_back(timed_frame());
            if (sdl != nullptr) calls = std::max(calls, sdl->last_frame_stats().draw_calls);
        }
        std::printf("scene %s prep_max_ms %.2f switch_ms %.2f first_ms %.2f median_ms %.2f tex_mb %.1f rss_mb %.1f calls %d\n",
                    target, prep_max, switch_ms, first_ms, median(settled), static_cast<double>(tex_peak) / (1024.0 * 1024.0),
                    static_cast<double>(rss_peak) / 1024.0, calls);
        if (n == 0) {
            // A picture in the gallery, then the gallery opened.
            engine::GameObject* gallery = s.world().find("ScreenShotGallery");
            if (gallery == nullptr) continue;
            gallery->send_action("TakeAShot");
            for (int i = 0; i < 90; ++i) timed_frame();
            gallery->send_action("LOAD_GALLERY_FUN");
            std::printf("gallery first_ms %.2f median_ms %.2f\n", timed_frame(), median(settled));
            gallery->send_action("Gallery_OUT");
            for (int i = 0; i < 30; ++i) timed_frame();
        }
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

// The game's menu, focused, for kBusySeconds after a second to settle.
int menu_busy() {
    app::GameSession s(game_options());
    if (!s.start()) return 1;
    if (!s.world().load_scene_now("MainScene")) return 1;
    const long long settle = now_ns();
    while (now_ns() - settle < 1'000'000'000LL) s.frame();
    const double cpu0 = cpu_seconds();
    const long long t0 = now_ns();
    int frames = 0;
    while (now_ns() - t0 < static_cast<long long>(kBusySeconds * 1e9)) {
        s.frame();
        ++frames;
    }
    std::printf("cpu_s %.3f\nframes %d\n", cpu_seconds() - cpu0, frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "probe") return probe(false);
    if (mode == "probe-draw") return probe(true);
    if (mode == "first-frame") return first_frame();
    if (mode == "pass") return pass();
    if (mode == "idle") return idle();
    if (mode == "bare-busy") return bare_busy();
    if (mode == "menu-busy") return menu_busy();
    std::fprintf(stderr, "usage: bench_startup probe|probe-draw|first-frame|pass|idle|bare-busy|menu-busy\n");
    return 2;
}
