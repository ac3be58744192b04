// A headless game with a scene that offers the capture and the gallery: a backdrop colour,
// a red sprite, three coloured controls in UI_Elements (one hidden at the start), a menu
// and a gallery canvas with a picture panel for each viewer component.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "gallery/screenshot_capture.h"
#include "gallery/screenshot_viewer.h"
#include "gallery/tovrin_screenshot.h"
#include "platform/render/components.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"
#include "support/harness.h"

namespace gallery_test {

namespace fs = std::filesystem;

// The colours are pure and distinct, so a test can tell from one matching pixel whether a control
// is in a picture. Components refer to objects by path, as in "Canvas/Hint", and the tests look
// objects up by the same paths, so renaming one means changing both. The flash starts with alpha
// 00 on the canvas with the highest sort order.
inline const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "background": "#204060" } ] },
  { "name": "Thing", "components": [ { "type": "SpriteRenderer", "sprite": "common/cell", "color": "#FF0000", "size": [2, 2] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "CameraButton", "position": [-400, 250], "components": [ { "type": "UiImage", "color": "#00FF00", "size": [100, 100] } ] },
    { "name": "GalleryButton", "position": [400, 250], "components": [ { "type": "UiImage", "color": "#0000FF", "size": [100, 100] } ] },
    { "name": "Hint", "active": false, "position": [0, -250], "components": [ { "type": "UiImage", "color": "#FFFF00", "size": [100, 100] } ] },
    { "name": "Menu", "position": [0, -150], "components": [ { "type": "UiImage", "color": "#FF00FF", "size": [50, 50] } ] }
  ] },
  { "name": "GalleryCanvas", "active": false, "components": [ { "type": "Canvas", "sort_order": 5 } ], "children": [
    { "name": "Picture", "components": [ { "type": "UiImage", "size": [400, 300] } ] },
    { "name": "Preview", "components": [ { "type": "UiImage", "size": [200, 150] } ] }
  ] },
  { "name": "Shots", "components": [ { "type": "Tovrin_ScreenShot",
      "UI_Elements": ["Canvas/CameraButton", "Canvas/GalleryButton", "Canvas/Hint"],
      "Gallery_Canvas": "GalleryCanvas", "menu": "Canvas/Menu", "pic_panel": "GalleryCanvas/Picture" } ] },
  { "name": "Screen_Shot_OBJ", "components": [ { "type": "ScreenshotPreview", "canvas": "GalleryCanvas/Preview" } ] },
  { "name": "FlashCanvas", "components": [ { "type": "Canvas", "sort_order": 40 } ], "children": [
    { "name": "CaptureFlash", "components": [ { "type": "UiImage", "color": "#FFFFFF00", "size": [2400, 1600], "raycast_target": false },
                                              { "type": "AudioSource" } ] } ] }
] })";

// 5 March 2021, 14:07:09.
inline std::tm fixed_time(int sec = 9) {
    std::tm t{};
    // tm counts months from 0 and years from 1900, so 2 is March and 121 is 2021. A capture at
    // this time is named Screenshot05-03-2021-14-07-09.png.
    t.tm_mday = 5; t.tm_mon = 2; t.tm_year = 121; t.tm_hour = 14; t.tm_min = 7; t.tm_sec = sec;
    return t;
}

// Builds an opaque RGBA picture of one colour, four bytes to a pixel: 4 x 3 gives 48 bytes.
inline engine::Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::Image img{w, h, {}};
    img.rgba.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 255});
    return img;
}

// The bytes are PNG whatever the file is called, which lets a test store a valid picture under a
// .txt name. A failed ASSERT returns from this helper, not from the test that called it.
inline void write_png(const fs::path& file, const engine::Image& img) {
    auto png = engine::encode_png(img);
    ASSERT_TRUE(png.ok()) << png.error;
    ASSERT_EQ(engine::write_file_atomic(file, png.value), "");
}

// The game owns the scene, and the component pointers below point into it, so they hold only until
// make_game runs again.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is a global shared by the tests in the process, so it is kept here and put
        // back in TearDown, which GoogleTest runs even after a failed SetUp.
        saved_clock_ = ScreenshotClock::now;
        ScreenshotClock::now = [] { return fixed_time(); };
        make_game({});
    }
    void TearDown() override { ScreenshotClock::now = saved_clock_; }

    // Also called from inside tests that need other options or a fresh game; the component
    // pointers are looked up again each time.
    void make_game(app::Options o) {
        // The old game is destroyed before the new one is built, so two never exist side by side.
        game_.reset();
        game_ = std::make_unique<testing_support::TestGame>(o);
        ASSERT_TRUE(game_->load_json(kScene));
        game_->frames(1);
        shots_ = game_->find("Shots")->get_component<Tovrin_ScreenShot>();
        preview_ = game_->find("Screen_Shot_OBJ")->get_component<ScreenshotPreview>();
        ASSERT_TRUE(shots_ && preview_);
    }

    testing_support::TestGame& g() { return *game_; }
    fs::path folder() { return game_->world().services()->data_folder(); }
    // Finds an object by its exact full path, inactive ones included. The path may start at any
    // root, as in "FlashCanvas/CaptureFlash". A path with no match gives null, which most callers
    // dereference at once.
    engine::GameObject* obj(const std::string& path_from_canvas) {
        for (auto& o : g().world().objects())
            if (o->path() == path_from_canvas) return o.get();
        return nullptr;
    }

    // Steps frames until the viewer has shown (or given up on) its picture.
    void settle(ScreenshotViewer& v) {
        // Bounded so a picture that never arrives fails the test instead of hanging it: 400 rounds
        // of 5 ms are about two seconds of sleeping.
        for (int i = 0; i < 400 && v.picture_pending(); ++i) {
            g().frames(1);
            // Frames advance game time only; the sleep gives real time to work done outside them.
            // It is skipped once the picture is there.
            if (v.picture_pending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(v.picture_pending()) << "the picture never arrived";
    }
    // Goes to the session's services, not the world's, so it does not empty a replacement set on
    // the world.
    void finish_writes() { g().session().services().finish_writes(); }

    // Directory order is unspecified, so callers may rely on the count but not on positions.
    std::vector<fs::path> pngs() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(folder()))
            if (e.path().extension() == ".png") out.push_back(e.path());
        return out;
    }

    // Three pictures a.png, b.png, c.png of different sizes, so each is recognisable.
    void three_files() {
        // These are not capture names, so the gallery orders them by file time; writing them in
        // this order makes a, b, c the listed order.
        write_png(folder() / "a.png", solid(4, 3, 255, 0, 0));
        write_png(folder() / "b.png", solid(5, 3, 0, 255, 0));
        write_png(folder() / "c.png", solid(6, 3, 0, 0, 255));
    }

    std::function<std::tm()> saved_clock_;
    std::unique_ptr<testing_support::TestGame> game_;
    Tovrin_ScreenShot* shots_ = nullptr;
    ScreenshotPreview* preview_ = nullptr;
};

}  // namespace gallery_test
