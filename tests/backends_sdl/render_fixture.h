// A hidden 1280x800 SDL window shared by the render tests, drawing from a temporary
// content root with a few tiny SVGs. The camera used shows 100 pixels per world unit with
// no bars, so world (x, y) lands on pixel (640 + 100x, 400 - 100y).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.h"

namespace engine::sdl::test {

inline void write_file(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A content root with: white (100x100 px square), circle (diameter 100 px), sq/b (another
// white square, so a third texture) and broken (not an SVG at all).
inline std::filesystem::path make_content_root(const std::string& tag) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("nailspa_sdl_" + tag + "_" + std::to_string(::getpid()));
    const std::string square =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        R"(<rect width="100" height="100" fill="#ffffff"/></svg>)";
    write_file(root / "sprites/white.svg", square);
    write_file(root / "sprites/sq/b.svg", square);
    write_file(root / "sprites/circle.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100px" height="100px">)"
               R"(<circle cx="50" cy="50" r="50" fill="#ffffff"/></svg>)");
    write_file(root / "sprites/broken.svg", "this is not a picture");
    return root;
}

// Sprites as a scene shows them, each at its full size.
inline std::vector<SpriteUse> shown(const std::vector<std::string>& names) {
    std::vector<SpriteUse> uses;
    for (const auto& n : names) uses.push_back({n});
    return uses;
}

using Rgba = std::array<int, 4>;

inline Rgba pixel(const Image& img, int x, int y) {
    const auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 3) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2]
                                                 << ") want (" << want[0] << "," << want[1] << "," << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline DrawSprite sprite(std::string name, float x, float y, float size, Color c = Color::white(),
                         MaskMode mask = MaskMode::None) {
    DrawSprite s;
    s.sprite = std::move(name);
    s.world = {size, 0, 0, size, x, y};
    s.color = c;
    s.mask = mask;
    return s;
}

// Pixels differing by more than `tolerance` in any colour channel (-1: other sizes).
inline long differing(const Image& a, const Image& b, int tolerance = 2) {
    if (a.width != b.width || a.height != b.height) return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

inline DrawList empty_frame() {
    DrawList f;
    f.camera.ortho_size = 4;
    f.camera.aspect = 1.6f;
    f.camera.background = {0, 0, 0, 1};
    return f;
}

// A hidden, unpaced, silent window drawing from `root`.
inline SdlBackendOptions hidden_window(const std::filesystem::path& root, int width, int height) {
    SdlBackendOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    o.content_root = root;
    o.raster_cache.clear();  // every test rasterises for itself
    o.program_cache.clear();  // and compiles its own shaders
    return o;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = make_content_root("render");
        try {
            backend_ = std::make_unique<SdlBackend>(hidden_window(root_, 1280, 800));
        } catch (const std::exception& e) {
            skip_reason_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        backend_.reset();
        std::filesystem::remove_all(root_);
    }
    void SetUp() override {
        if (!backend_) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << skip_reason_;
        if (backend_->pixel_width() != 1280 || backend_->pixel_height() != 800) {
            GTEST_SKIP() << "window came out " << backend_->pixel_width() << "x" << backend_->pixel_height();
        }
    }

    Image draw(const DrawList& f) {
        backend_->render(f);
        auto img = backend_->read_frame();
        EXPECT_TRUE(img.has_value());
        return img.value_or(Image{});
    }

    // Draws once every sprite's texture is the size it wants (not a stand-in still being
    // replaced), so that two drawings of one frame use the same textures.
    Image draw_settled(const DrawList& f) {
        for (int i = 0; i < 30 && (i < 2 || backend_->sprite_store().pending_count() > 0); ++i) backend_->render(f);
        return draw(f);
    }

    static inline std::unique_ptr<SdlBackend> backend_;
    static inline std::filesystem::path root_;
    static inline std::string skip_reason_;
};

}  // namespace engine::sdl::test
