// Frames of the nail art scene through the real GL renderer (under Xvfb): the scene is
// played headless by input, and chosen frames are drawn in a hidden window. The paint of a
// half-painted nail must stop at the nail's outline. With NAILART_FRAMES=<folder> set, every
// frame is also saved there as PNG, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/app.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "platform/services/png_codec.h"
#include "support/harness.h"
#include "support/play_nailart.h"

using namespace testing_support;

namespace {

class NailArtFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::SdlBackendOptions o;
        o.width = 1280;
        o.height = 800;
        o.hidden = true;
        o.vsync = false;
        o.audio = false;
        o.content_root = app::default_content_dir();
        try {
            window_ = std::make_unique<engine::SdlBackend>(o);
        } catch (const std::exception& e) {
            skip_ = e.what();
        }
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << skip_;
        ASSERT_TRUE(g.load("Nail_Art_Scene"));
        g.seconds(0.5);
    }

    // Draws the headless game's last frame in the window and reads it back.
    engine::Image shot(const std::string& name) { return shot(g, name); }
    engine::Image shot(TestGame& game, const std::string& name) {
        window_->render(game.backend().last_frame());
        auto img = window_->read_frame();
        EXPECT_TRUE(img.has_value());
        if (!img) return {};
        if (const char* dir = std::getenv("NAILART_FRAMES")) {
            std::filesystem::create_directories(dir);
            const auto png = engine::encode_png(*img);
            std::ofstream f(std::filesystem::path(dir) / (name + ".png"), std::ios::binary);
            f.write(reinterpret_cast<const char*>(png.value.data()), static_cast<std::streamsize>(png.value.size()));
        }
        return *img;
    }

    // The pixel under a world point, as r, g, b.
    std::array<int, 3> at(const engine::Image& img, float x, float y) {
        const engine::Vec2 px = g.world().world_to_screen({x, y, 0});
        const int ix = static_cast<int>(px.x), iy = static_cast<int>(px.y);
        const std::size_t i = (static_cast<std::size_t>(iy) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(ix)) * 4;
        return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
    }

    TestGame g;
    static inline std::unique_ptr<engine::SdlBackend> window_;
    static inline std::string skip_;
};

bool close_to(std::array<int, 3> got, std::array<int, 3> want, int tolerance = 12) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[static_cast<std::size_t>(i)] - want[static_cast<std::size_t>(i)]) > tolerance) return false;
    return true;
}

}  // namespace

TEST_F(NailArtFrames, HalfPaintedNailStopsAtItsOutline) {
    shot("01_overview");
    nailart_choose_finger(g, 2);
    g.seconds(0.5);
    shot("02_closeup_finger_2");
    nailart_tap_ui(g, "matte_btn");
    g.seconds(1.1);
    shot("03_matte_grid");
    nailart_tap_ui(g, "matte_grid_1");
    nailart_brush(g, 0.5f);
    const engine::Image img = shot("04_half_painted");
    const std::array<int, 3> paint{0xF0, 0x48, 0x8F};  // paint_tile_1
    // Inside the nail, upper half: painted. The top corners of the tile grid lie outside the
    // rounded nail: the paint does not show there. The lower half is not painted yet.
    EXPECT_TRUE(close_to(at(img, 0, 1.0f), paint));
    EXPECT_TRUE(close_to(at(img, 0.4f, 0.3f), paint));
    EXPECT_FALSE(close_to(at(img, -1.1f, 1.7f), paint));
    EXPECT_FALSE(close_to(at(img, 1.1f, 1.7f), paint));
    EXPECT_FALSE(close_to(at(img, 0, -1.0f), paint));
    // Where the brush has not been yet the bare nail shows through its blank tiles.
    EXPECT_FALSE(close_to(at(img, 0, -1.0f), {0xFF, 0xFF, 0xFF}));
}

TEST_F(NailArtFrames, EveryStepLooksRight) {
    for (int finger : {1, 3, 4, 5}) {
        TestGame other;
        ASSERT_TRUE(other.load("Nail_Art_Scene"));
        other.seconds(0.5);
        nailart_choose_finger(other, finger);
        other.seconds(0.3);
        shot(other, "10_closeup_finger_" + std::to_string(finger));
    }
    nailart_choose_finger(g, 2);
    nailart_paint(g, 9, false);
    shot("20_painted");
    nailart_next_step(g, "Nail_Paint_Next");
    nailart_tap_ui(g, "animal_4");
    shot("21_animal_grid");
    nailart_next_step(g, "Animal_Next");
    nailart_tap_ui(g, "edge_cell_3");
    shot("22_pattern_grid");
    nailart_next_step(g, "Pattern_Next");
    nailart_tap_ui(g, "white_7");
    nailart_tap_ui(g, "color_6");
    shot("23_white_grid");
    nailart_next_step(g, "White_Texture_Next");
    nailart_tap_ui(g, "sticker_cell_1");
    g.child_drag({{0, 0}, {-0.3f, 0.9f}}, 3.0f);
    nailart_tap_ui(g, "gem_cell_2");
    g.child_drag({{0, 0}, {0.3f, -0.9f}}, 3.0f);
    shot("24_stickers_and_gems");
    nailart_next_step(g, "Stickers_Next");
    g.seconds(1.5);
    nailart_tap_ui(g, "glove_btn");
    nailart_tap_ui(g, "ring_btn");
    nailart_tap_ui(g, "bg_btn");
    g.seconds(1.2);
    shot("25_overview_glove_ring_next");
    nailart_tap_ui(g, "gallery_btn");
    g.seconds(0.3);
    shot("26_gallery");
    EXPECT_NE(g.find("Gallery_Canvas"), nullptr);
}
