/*
 * Draws the test world's current state in a hidden SDL window and reads the pixels back, so tests
 * can check what is really rendered. Frames can be saved as PNGs or sampled at a world point.
 */
#include "support/real_frame.h"

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"

namespace testing_support {

// `why` is set only when no frame comes back; exceptions end up there too.
std::optional<engine::Image> real_frame(TestGame& g, std::string& why) {
    engine::SdlBackendOptions o;
    o.width = g.backend().width();
    o.height = g.backend().height();
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    o.content_root = g.world().content().root();
    try {
        engine::SdlBackend window(o);
        // A frame of another size would not match the backend's screen points.
        if (window.pixel_width() != o.width || window.pixel_height() != o.height) {
            why = "the window came out " + std::to_string(window.pixel_width()) + "x" + std::to_string(window.pixel_height());
            return std::nullopt;
        }
        window.render(g.world().build_draw_list());
        return window.read_frame();
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

void keep_frame(const engine::Image& frame, const std::string& name) {
    const char* dir = std::getenv("NAILSPA_FRAMES_DIR");
    // Saving is off unless the variable names a folder.
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    auto png = engine::encode_png(frame);
    if (png.ok()) engine::write_file_atomic(std::filesystem::path(dir) / (name + ".png"), png.value);
}

Rgb pixel_at(TestGame& g, const engine::Image& frame, engine::Vec2 world_point) {
    const engine::Vec2 px = g.world().world_to_screen({world_point.x, world_point.y, 0});
    // Points off the screen read the nearest edge pixel.
    const int x = std::clamp(static_cast<int>(px.x), 0, frame.width - 1);
    const int y = std::clamp(static_cast<int>(px.y), 0, frame.height - 1);
    // Four bytes a pixel, row by row: width 100, x 3, y 2 starts at byte 812.
    const auto* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace testing_support
