// What the benchmark programs share: a headless game's options, and the real renderer in a
// hidden window (skipping the benchmark where no display can be opened).
#pragma once
#include <benchmark/benchmark.h>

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

// A hidden window without vsync or sound, drawing the game's content.
inline engine::SdlBackendOptions hidden_window_options() {
    engine::SdlBackendOptions o;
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

}  // namespace bench_support
