// Renderer figures: a frame of 2,000 sprites in 3 textures, and the cold start to the
// first presented frame next to a bare SDL2 + GL ES window's. Run with a display (or
// under xvfb-run); vsync is off so frames are not paced.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/sdl/sdl_backend.h"

namespace {

std::filesystem::path content_root() {
    static const std::filesystem::path root = [] {
        const auto r = std::filesystem::temp_directory_path() / ("nailspa_bench_" + std::to_string(::getpid()));
        const std::string square =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            R"(<rect x="5" y="5" width="90" height="90" rx="20" fill="#f7a8c8"/></svg>)";
        for (const char* name : {"a", "b", "c"}) {
            std::filesystem::create_directories(r / "sprites");
            std::ofstream(r / "sprites" / (std::string(name) + ".svg")) << square;
        }
        return r;
    }();
    return root;
}

engine::SdlBackendOptions options() {
    engine::SdlBackendOptions o;
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    o.content_root = content_root();
    return o;
}

engine::DrawList sprites_frame(int count) {
    engine::DrawList f;
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < count; ++i) {
        engine::DrawSprite s;
        s.sprite = names[i * 3 / count];  // sorted by texture
        s.world = {0.3f, 0, 0, 0.3f, float(i % 50) * 0.2f - 5, float(i / 50) * 0.15f - 3};
        s.color = {1, 1, 1, 0.9f};
        f.sprites.push_back(s);
    }
    return f;
}

void BM_Frame2000Sprites3Textures(benchmark::State& state) {
    std::unique_ptr<engine::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::SdlBackend>(options());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const engine::DrawList frame = sprites_frame(2000);
    backend->render(frame);  // loads the textures
    for (auto _ : state) {
        backend->render(frame);
    }
    glFinish();
    state.counters["draw_calls"] = backend->last_frame_stats().draw_calls;
    state.counters["sprites"] = backend->last_frame_stats().sprites;
}
BENCHMARK(BM_Frame2000Sprites3Textures)->Unit(benchmark::kMicrosecond);

// Only building and submitting the frame: the renderer's own work up to the last GL call,
// with the driver's rasterising (glFinish, which software GL does on this thread) outside
// the timing. The figure above adds what the driver does with the frame.
void BM_Submit2000Sprites3Textures(benchmark::State& state) {
    std::unique_ptr<engine::sdl::GlWindow> window;
    std::unique_ptr<engine::sdl::GlRenderer> renderer;
    try {
        window = std::make_unique<engine::sdl::GlWindow>(options());
        renderer = std::make_unique<engine::sdl::GlRenderer>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::sdl::SpriteStore sprites(content_root());
    engine::sdl::TextCache texts("");
    const engine::DrawList frame = sprites_frame(2000);
    int w = 0, h = 0;
    window->drawable_size(w, h);
    renderer->render(frame, w, h, sprites, texts);  // loads the textures
    glFinish();
    for (auto _ : state) {
        renderer->render(frame, w, h, sprites, texts);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = renderer->last_frame_stats().draw_calls;
}
BENCHMARK(BM_Submit2000Sprites3Textures)->Unit(benchmark::kMicrosecond);

// A 1920x1080 frame of 200 sprites: rendered alone (0), rendered and then read back by
// drawing it again (1), and rendered keeping its pixels for the read (2), as a screenshot
// does. The difference to (0) is what a capture adds to its frame on the main thread.
void BM_Frame1080WithRead(benchmark::State& state) {
    engine::SdlBackendOptions o = options();
    o.width = 1920;
    o.height = 1080;
    std::unique_ptr<engine::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::SdlBackend>(o);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const engine::DrawList frame = sprites_frame(200);
    backend->render(frame);
    const auto mode = state.range(0);
    for (auto _ : state) {
        if (mode == 2) backend->keep_next_frame();
        backend->render(frame);
        if (mode != 0) benchmark::DoNotOptimize(backend->read_frame());
    }
    state.counters["pixels"] = static_cast<double>(backend->pixel_width()) * backend->pixel_height();
}
BENCHMARK(BM_Frame1080WithRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    engine::DrawList frame = sprites_frame(30);
    engine::DrawUi panel;
    panel.size = {300, 100};
    panel.color = {0.5f, 0.8f, 1, 1};
    frame.ui.push_back(panel);
    for (auto _ : state) {
        try {
            engine::SdlBackend backend(options());
            backend.render(frame);
            glFinish();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The yardstick: SDL video, a hidden ES 3.0 window, one cleared and presented frame.
void BM_BareSdlGlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 800, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext c = w != nullptr ? SDL_GL_CreateContext(w) : nullptr;
        if (c != nullptr) {
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(w);
            glFinish();
            SDL_GL_DeleteContext(c);
        }
        if (w != nullptr) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareSdlGlFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
