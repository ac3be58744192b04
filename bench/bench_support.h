// What the benchmark programs share: a headless game's options, and the real renderer in a
// hidden window (skipping the benchmark where no display can be opened).
#pragma once
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"

namespace bench_support {

// Headless, with its data in a folder of its own under the temporary folder.
inline app::Options headless(const std::string& folder = "nailspa-bench") {
    app::Options o;
    o.headless = true;
    o.data_dir = (std::filesystem::temp_directory_path() / folder).string();
    return o;
}

// A hidden window without vsync or sound, drawing the game's content; NAILSPA_BENCH_SIZE
// ("WxH") sets its size (1280x800 by default).
inline engine::SdlBackendOptions hidden_window_options() {
    engine::SdlBackendOptions o;
    if (const char* size = std::getenv("NAILSPA_BENCH_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            o.width = w;
            o.height = h;
        }
    }
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    o.content_root = app::default_content_dir();
    return o;
}

// The real renderer in a hidden window, or null (and the benchmark skipped) without a display.
inline std::unique_ptr<engine::SdlBackend> hidden_window(benchmark::State& state,
                                                         engine::SdlBackendOptions o = hidden_window_options()) {
    try {
        return std::make_unique<engine::SdlBackend>(o);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The floor drawing figures are judged against: one blended, textured quad filling the
// window, drawn and presented by the same renderer. Register it in each drawing benchmark
// program so that the floor and the scene are measured in the same run.
inline void floor_blended_window_quad(benchmark::State& state) {
    const auto backend = hidden_window(state);
    if (!backend) return;
    engine::DrawList frame;
    engine::DrawSprite quad;
    quad.sprite = "title/black_bg";
    quad.world = {2 * frame.camera.ortho_size * 2.5f, 0, 0, 2 * frame.camera.ortho_size, 0, 0};
    quad.color = {1, 0.8f, 0.9f, 0.9f};  // translucent: blended
    frame.sprites.push_back(quad);
    for (int i = 0; i < 3; ++i) backend->render(frame);  // loads the texture
    for (auto _ : state) {
        backend->render(frame);
        glFinish();
    }
    state.counters["draw_calls"] = backend->last_frame_stats().draw_calls;
}

}  // namespace bench_support
