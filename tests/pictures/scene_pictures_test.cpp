// Every scene's key states drawn by the real renderer at four window shapes (4:3, 16:10,
// 16:9, 2.2:1), each reached by a child's input, and compared with the reference pictures
// in references/. A picture that differs is left in <build>/pictures/failed/ as
// reference | frame | differences, and all of them are gathered in
// <build>/pictures/contact-sheet.png. `tools/pictures refresh` writes the references anew
// (NAILSPA_PICTURES_REFRESH=1).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <ostream>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "backends/sdl/sdl_backend.h"
#include "picture_compare.h"
#include "platform/core/world.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"
#include "support/play_nailart.h"
#include "support/play_room.h"
#include "support/play_spa.h"
#include "support/touch_point.h"
#include "support/window_fill.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr WindowSize kShapes[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {2400, 1080}};

bool refreshing() {
    const char* v = std::getenv("NAILSPA_PICTURES_REFRESH");
    return v && *v && std::string(v) != "0";
}

std::optional<engine::Image> read_png(const fs::path& file) {
    auto bytes = engine::read_file(file);
    if (!bytes.ok()) return std::nullopt;
    auto image = engine::decode_png(bytes.value);
    if (!image.ok()) return std::nullopt;
    return std::move(image.value);
}

bool write_png(const fs::path& file, const engine::Image& image) {
    fs::create_directories(file.parent_path());
    auto png = engine::encode_png(image, 9);
    return png.ok() && engine::write_file_atomic(file, png.value).empty();
}

// Every difference left by this run and earlier ones, one above the other.
void gather_contact_sheet() {
    const fs::path failed = pictures::output_folder() / "failed";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(failed, ec))
        if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<engine::Image> rows;
    for (const auto& f : files)
        if (auto image = read_png(f)) rows.push_back(std::move(*image));
    const fs::path sheet = pictures::output_folder() / "contact-sheet.png";
    if (rows.empty()) fs::remove(sheet, ec);
    else write_png(sheet, pictures::stacked(rows));
}

// A scene played by input in a headless test game of one window shape, and its frames
// drawn each by a fresh real renderer, so that every sprite is made at the size the frame
// shows it (no level or scale left over from an earlier frame).
class ScenePictures : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        game_ = std::make_unique<TestGame>(window_of(GetParam()));
    }

    // Keeps the pictures the scene hands to the renderer in memory (the gallery's) for the
    // frames drawn here; after loading the scene.
    void keep_pictures() {
        auto& hooks = g().world().hooks();
        hooks.set_image_sprite = [this, next = hooks.set_image_sprite](const std::string& name, const engine::Image& img) {
            images_[name] = img;
            if (next) next(name, img);
        };
    }

    TestGame& g() { return *game_; }

    std::optional<engine::Image> frame(std::string& why) {
        engine::SdlBackendOptions o;
        o.width = GetParam().w;
        o.height = GetParam().h;
        o.hidden = true;
        o.vsync = false;
        o.audio = false;
        o.content_root = g().world().content().root();
        o.raster_cache = pictures::output_folder() / "raster-cache";
        o.program_cache = pictures::output_folder() / "program-cache";
        try {
            engine::SdlBackend window(o);
            if (window.pixel_width() != o.width || window.pixel_height() != o.height) {
                why = "the window came out " + std::to_string(window.pixel_width()) + "x" + std::to_string(window.pixel_height());
                return std::nullopt;
            }
            for (const auto& [name, img] : images_) window.set_image_sprite(name, img);
            window.render(g().world().build_draw_list());
            return window.read_frame();
        } catch (const std::exception& e) {
            why = e.what();
            return std::nullopt;
        }
    }

    // Draws the frame on show and compares it with the reference of this name and shape.
    void check(const std::string& state) {
        const std::string name = state + "_" + GetParam().text();
        SCOPED_TRACE(name);
        std::string why;
        auto full = frame(why);
        if (!full) GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << why;
        const engine::Image got = pictures::shrink(*full, pictures::kShrink);
        const fs::path reference_file = pictures::references_folder() / (name + ".png");
        const fs::path failed_file = pictures::output_folder() / "failed" / (name + ".png");
        std::error_code ec;
        fs::remove(failed_file, ec);
        if (refreshing()) {
            ASSERT_TRUE(write_png(reference_file, got)) << "could not write " << reference_file;
            return;
        }
        const auto reference = read_png(reference_file);
        const pictures::Difference d = reference ? pictures::compare(*reference, got) : pictures::Difference{false};
        if (!reference || !d.within()) {
            const engine::Image blank{got.width, got.height, std::vector<std::uint8_t>(got.rgba.size(), 0)};
            const engine::Image& ref = reference ? *reference : blank;
            const engine::Image diff = pictures::difference_map(ref, got);
            write_png(failed_file, pictures::side_by_side({&ref, &got, &diff}));
            gather_contact_sheet();
        }
        ASSERT_TRUE(reference) << "picture " << name << ": no reference " << reference_file
                               << " (tools/pictures refresh writes it)";
        EXPECT_TRUE(d.within()) << "picture " << name << " differs from its reference: "
                                << (d.same_size ? "" : "another size; ") << d.differing << " of " << d.pixels << " pixels ("
                                << 100 * d.share() << "%, allowed " << 100 * pictures::kAllowedShare
                                << "%) are more than " << pictures::kChannelTolerance << " apart, the most "
                                << d.largest << "; see " << failed_file << " and "
                                << pictures::output_folder() / "contact-sheet.png";
    }

    std::unique_ptr<TestGame> game_;
    std::map<std::string, engine::Image> images_;
};

std::string shape_name(const ::testing::TestParamInfo<WindowSize>& info) { return info.param.text(); }

}  // namespace

namespace testing_support {
// Names the shape in failure messages and CTest's listing.
void PrintTo(const WindowSize& s, std::ostream* out) { *out << s.text(); }
}  // namespace testing_support

namespace {

bool shows(TestGame& g, const std::string& name) {
    auto* o = g.find(name);
    return o && o->active_in_hierarchy();
}

}  // namespace

TEST_P(ScenePictures, TitleOnceItsFadeHasEnded) {
    ASSERT_TRUE(g().load("TitleScene"));
    g().seconds(2.6);
    ASSERT_TRUE(shows(g(), "PlayButton")) << "the title's buttons are out";
    check("title");
}

TEST_P(ScenePictures, MenuAndTheGalleryWithAPictureTakenThere) {
    ASSERT_TRUE(g().load("MainScene"));
    keep_pictures();
    g().seconds(1.5);
    check("menu");
    tap_on(g(), "CameraButton");
    g().seconds(1.0);
    tap_on(g(), "GalleryButton");
    g().seconds(1.0);
    ASSERT_TRUE(shows(g(), "GalleryCanvas")) << "the gallery is open";
    // The picture is decoded on a thread of its own, in real time, while headless frames
    // take none: give it up to two real seconds.
    for (int i = 0; i < 200 && images_.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        g().frames(1);
    }
    ASSERT_FALSE(images_.empty()) << "the gallery shows the picture just taken";
    check("gallery");
}

TEST_P(ScenePictures, SpaAtItsStartAndOnceTheHandIsSoaped) {
    ASSERT_TRUE(g().load("HandSpaScene"));
    g().seconds(1.5);
    check("spa_start");
    press_spa_button(g(), 1);
    finish_spa_stage(g(), 1);
    check("spa_soaped");
}

TEST_P(ScenePictures, NailArtOverviewAndACloseUpHalfBrushed) {
    ASSERT_TRUE(g().load("Nail_Art_Scene"));
    g().seconds(0.5);
    nailart_tap_ui(g(), "shape_btn");
    g().seconds(1.0);
    check("nailart_overview");
    nailart_choose_finger(g(), 2);
    nailart_tap_ui(g(), "matte_btn");
    g().seconds(1.1);
    nailart_tap_ui(g(), "matte_grid_5");
    g().seconds(0.2);
    nailart_brush(g(), 0.5f);
    check("nailart_brushing");
}

TEST_P(ScenePictures, DressUpInDressTen) {
    ASSERT_TRUE(g().load("DressUpScenes"));
    g().seconds(0.5);
    tap_on(g(), "DressesButton");
    tap_on(g(), "DressCell_10");
    g().seconds(1.2);
    check("dressup");
}

TEST_P(ScenePictures, RoomWithItsPieces) {
    ASSERT_TRUE(g().load("RoomDecorationSCene"));
    furnish_room(g());
    g().seconds(0.5);
    check("room");
}

TEST_P(ScenePictures, LastSceneWithThreeBites) {
    ASSERT_TRUE(g().load("LastScene"));
    g().seconds(0.5);
    for (engine::Vec2 bite : {engine::Vec2{-1.2f, -0.9f}, engine::Vec2{0.3f, -1.3f}, engine::Vec2{1.5f, -0.6f}}) {
        g().child_tap(bite.x, bite.y);
        g().seconds(0.4);
    }
    g().seconds(0.5);
    ASSERT_EQ(g().world().scene_name(), "LastScene");
    check("last_bites");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScenePictures, ::testing::ValuesIn(kShapes), shape_name);
