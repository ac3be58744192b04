// Screenshot costs: encoding a full-HD frame to PNG and writing it atomically, and
// decoding it again for the gallery.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/services/files.h"
#include "platform/services/png_codec.h"

namespace {

// Something like a rendered scene: flat pastel regions with soft gradients and edges.
engine::Image frame() {
    engine::Image img{1920, 1080, std::vector<std::uint8_t>(1920u * 1080u * 4)};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Rows are packed top to bottom with four bytes a pixel and no padding, so x=0, y=1
            // starts at byte 7680. Widening y first keeps the whole product in size_t.
            auto* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
            const bool blob = ((x - 960) * (x - 960) + (y - 540) * (y - 540)) < 300 * 300;
            // Integer division makes the gradients step, and they stay within a byte: red climbs
            // from 200 to 235 at y=1079, green falls from 220 to 173 at x=1919.
            p[0] = std::uint8_t(blob ? 250 : 200 + y / 30);
            p[1] = std::uint8_t(blob ? 180 : 220 - x / 40);
            p[2] = std::uint8_t(blob ? 200 : 240);
            p[3] = 255;
        }
    return img;
}

std::filesystem::path temp_folder() {
    // mkdtemp overwrites the six trailing X's in place, so the template must end in them and be a
    // writable string.
    std::string name = (std::filesystem::temp_directory_path() / "services_bench.XXXXXX").string();
    if (!::mkdtemp(name.data())) return std::filesystem::temp_directory_path();
    return name;
}

void EncodeAndWrite(benchmark::State& state) {
    const engine::Image img = frame();
    const auto folder = temp_folder();
    const int level = int(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = engine::encode_png(img, level);
        if (!png.ok()) state.SkipWithError(png.error.c_str());
        bytes = png.value.size();
        // The path is the same each time, so iterations after the first replace an existing file.
        const std::string error = engine::write_file_atomic(folder / "shot.png", png.value);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    state.counters["png_bytes"] = double(bytes);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(EncodeAndWrite)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Uses level 2, so its gap to EncodeAndWrite's argument 2 is roughly the cost of the file write.
void EncodeOnly(benchmark::State& state) {
    const engine::Image img = frame();
    for (auto _ : state) benchmark::DoNotOptimize(engine::encode_png(img, 2));
}
BENCHMARK(EncodeOnly)->Unit(benchmark::kMillisecond);

void Decode(benchmark::State& state) {
    // Encoded once ahead of the loop, which leaves only decoding in the timing.
    const auto png = engine::encode_png(frame(), 2);
    for (auto _ : state) {
        auto img = engine::decode_png(png.value);
        if (!img.ok()) state.SkipWithError(img.error.c_str());
        benchmark::DoNotOptimize(img.value.rgba.data());
    }
}
BENCHMARK(Decode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
