// Gallery figures at 1920x1080, with frames paced at 60 a second as in play:
// - a capture: the frame that reads the screen back, and the longest frame while the
//   picture is encoded and written in the background, against the median frame;
// - showing one gallery picture: the main thread's share (the request, and the frame
//   that puts the decoded picture on the panel), against decoding it in place;
// - with a display (run under xvfb-run), the GL side of both: reading a 1920x1080 frame
//   back and uploading a 1920x1080 picture as a texture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "gallery/picture_loader.h"
#include "gallery/screenshot_capture.h"
#include "gallery/tovrin_screenshot.h"
#include "platform/core/world.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

fs::path bench_folder(const char* tag) {
    const fs::path dir = fs::temp_directory_path() / (std::string("nailspa-bench-gallery-") + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

app::Options headless_1080p(const fs::path& data) {
    app::Options o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.scene = "MainScene";
    o.data_dir = data.string();
    return o;
}

// Runs frames at 60 a second; each call returns the main thread's time for one frame.
class PacedFrames {
public:
    explicit PacedFrames(app::GameSession& s) : s_(s), next_(Clock::now()) {}
    double frame_ms() {
        std::this_thread::sleep_until(next_);
        const auto t0 = Clock::now();
        s_.frame();
        const auto t1 = Clock::now();
        next_ = std::max(next_ + kFramePeriod, t1);
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    }

private:
    app::GameSession& s_;
    Clock::time_point next_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

std::tm fixed_time() {
    std::tm t{};
    t.tm_mday = 5; t.tm_mon = 2; t.tm_year = 121; t.tm_hour = 14; t.tm_min = 7; t.tm_sec = 9;
    return t;
}

// A screen-like 1920x1080 picture: soft gradients, large shapes and a little grain, so
// that it neither compresses to nothing nor is pure noise.
engine::Image screen_like_picture() {
    engine::Image img{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4)};
    std::uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 30);  // 0..3
            const int dx = x % 240 - 120, dy = y % 240 - 120;
            const bool blob = dx * dx + dy * dy < 80 * 80;
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::min(255, 180 + x * 60 / kWidth + grain));
            p[1] = static_cast<std::uint8_t>(blob ? 120 + grain : 200 - y * 80 / kHeight);
            p[2] = static_cast<std::uint8_t>(blob ? 220 : 210 + grain);
            p[3] = 255;
        }
    return img;
}

Tovrin_ScreenShot* gallery_of(app::GameSession& s) {
    engine::GameObject* o = s.world().find("ScreenShotGallery");
    return o ? o->get_component<Tovrin_ScreenShot>() : nullptr;
}

// One capture an iteration: 30 ordinary frames, a press of the camera button, then frames
// until the file is in the folder.
void BM_Capture1080p(benchmark::State& state) {
    const fs::path data = bench_folder("capture");
    app::GameSession s(headless_1080p(data));
    if (!s.start()) {
        state.SkipWithError("MainScene did not load");
        return;
    }
    Tovrin_ScreenShot* shots = gallery_of(s);
    if (!shots) {
        state.SkipWithError("no Tovrin_ScreenShot on ScreenShotGallery");
        return;
    }
    const auto saved_clock = ScreenshotClock::now;
    ScreenshotClock::now = fixed_time;
    const fs::path file = data / screenshot_file_name(fixed_time());

    PacedFrames frames(s);
    for (int i = 0; i < 120; ++i) frames.frame_ms();  // the menu's entrance is over
    std::vector<double> ordinary, capture_frames, other_writing_frames, write_ms;
    double frames_while_writing = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) ordinary.push_back(frames.frame_ms());
        const auto pressed = Clock::now();
        shots->TakeAShot();
        double span = 0;
        int n = 0;
        do {
            const double ms = frames.frame_ms();
            span += ms;
            (n == 0 ? capture_frames : other_writing_frames).push_back(ms);
            ++n;
        } while (!fs::exists(file) && n < 600);
        write_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
        frames_while_writing += n;
        state.SetIterationTime(span / 1000.0);
        if (!fs::exists(file)) {
            state.SkipWithError("the screenshot was never written");
            break;
        }
        fs::remove(file);
    }
    ScreenshotClock::now = saved_clock;
    const auto longest = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    state.counters["median_frame_ms"] = median(ordinary);
    state.counters["longest_frame_ms"] = std::max(longest(capture_frames), longest(other_writing_frames));
    state.counters["readback_frame_ms"] = median(capture_frames);
    state.counters["longest_other_frame_ms"] = longest(other_writing_frames);
    state.counters["frames_to_file"] = frames_while_writing / static_cast<double>(std::max<std::size_t>(1, write_ms.size()));
    state.counters["press_to_file_ms"] = median(write_ms);
    fs::remove_all(data);
}
BENCHMARK(BM_Capture1080p)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// One show an iteration: the gallery holds one 1920x1080 picture; NextPicture reads and
// decodes it again, and frames run until it is on the panel. The iteration time is the
// main thread's extra work: the request plus the showing frame beyond a median frame.
void BM_ShowPicture1080p(benchmark::State& state) {
    const fs::path data = bench_folder("show");
    const auto png = engine::encode_png(screen_like_picture());
    if (!png.ok() || !engine::write_file_atomic(data / "picture.png", png.value).empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    app::GameSession s(headless_1080p(data));
    Tovrin_ScreenShot* shots = s.start() ? gallery_of(s) : nullptr;
    if (!shots) {
        state.SkipWithError("MainScene or its gallery did not load");
        return;
    }
    PacedFrames frames(s);
    for (int i = 0; i < 120; ++i) frames.frame_ms();
    shots->LOAD_GALLERY_FUN();
    for (int i = 0; i < 60 && shots->picture_pending(); ++i) frames.frame_ms();
    if (shots->picture_pending() || shots->shown_file().empty()) {
        state.SkipWithError("the first picture was never shown");
        return;
    }
    std::vector<double> ordinary, request_us, showing_frame, latency;
    for (int i = 0; i < 30; ++i) ordinary.push_back(frames.frame_ms());
    const double base = median(ordinary);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) ordinary.push_back(frames.frame_ms());
        const auto t0 = Clock::now();
        shots->NextPicture();
        request_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        int n = 0;
        double last = 0;
        while (shots->picture_pending() && n < 600) {
            last = frames.frame_ms();
            ++n;
        }
        showing_frame.push_back(last);
        latency.push_back(n);
        state.SetIterationTime((request_us.back() / 1000.0 + std::max(0.0, last - base)) / 1000.0);
    }
    // The same picture decoded in place, as a show without the worker thread would.
    std::vector<double> decode_ms;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        auto img = decode_picture_file((data / "picture.png").string());
        decode_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        benchmark::DoNotOptimize(img);
    }
    state.counters["request_us"] = median(request_us);
    state.counters["showing_frame_ms"] = median(showing_frame);
    state.counters["median_frame_ms"] = median(ordinary);
    state.counters["frames_to_show"] = median(latency);
    state.counters["decode_in_place_ms"] = median(decode_ms);
    state.counters["file_kb"] = static_cast<double>(png.value.size()) / 1024.0;
    fs::remove_all(data);
}
BENCHMARK(BM_ShowPicture1080p)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The GL half of the two, which the headless loop does not have: needs a display.
std::unique_ptr<engine::SdlBackend> hidden_window(benchmark::State& state) {
    engine::SdlBackendOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    try {
        return std::make_unique<engine::SdlBackend>(o);
    } catch (const std::exception&) {
        state.SkipWithError("no window could be opened (run under xvfb-run)");
        return nullptr;
    }
}

void BM_GlReadFrame1080p(benchmark::State& state) {
    auto b = hidden_window(state);
    if (!b) return;
    b->render(engine::DrawList{});
    for (auto _ : state) {
        auto img = b->read_frame();
        if (!img) {
            state.SkipWithError("the frame could not be read back");
            break;
        }
        benchmark::DoNotOptimize(img);
    }
}
BENCHMARK(BM_GlReadFrame1080p)->Unit(benchmark::kMillisecond);

void BM_GlUploadPicture1080p(benchmark::State& state) {
    auto b = hidden_window(state);
    if (!b) return;
    const engine::Image pic = screen_like_picture();
    std::vector<double> empty_render;
    for (int i = 0; i < 20; ++i) {
        const auto t0 = Clock::now();
        b->render(engine::DrawList{});
        empty_render.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["empty_render_ms"] = median(empty_render);
    for (auto _ : state) {
        b->set_image_sprite("screenshots/bench", pic);
        b->render(engine::DrawList{});  // makes the driver finish with the upload
    }
}
BENCHMARK(BM_GlUploadPicture1080p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
