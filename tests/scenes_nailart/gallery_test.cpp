// The nail art scene's gallery, played by input: a picture taken with the camera button is
// shown, and the save button copies it to the grown-up's Pictures folder behind their
// question.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/env_override.h"
#include "app/panel_taps.h"
#include "gallery/screenshot_viewer.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_nailart.h"

using namespace testing_support;
namespace fs = std::filesystem;

TEST(NailArtGallery, TheSaveButtonPutsThePictureOnShowInPictures) {
    const fs::path home = make_temp_dir("home");
    EnvOverride env_home("HOME", home.string());
    EnvOverride env_config("XDG_CONFIG_HOME", (home / "config").string());
    const fs::path pictures = home / "Pictures";

    TestGame g;
    ASSERT_TRUE(g.load("Nail_Art_Scene"));
    g.seconds(1.5);
    nailart_tap_ui(g, "camera_btn");
    g.seconds(1.0);
    nailart_tap_ui(g, "gallery_btn");
    g.seconds(0.5);
    ASSERT_NE(g.find("Gallery_Canvas"), nullptr) << "the gallery is open";
    // The picture is decoded off the main thread: a frame at a time until it shows.
    const auto* viewer = g.world().find_component<ScreenshotPreview>();
    ASSERT_NE(viewer, nullptr);
    for (int i = 0; i < 400 && viewer->picture_pending(); ++i) {
        g.frames(1);
        if (viewer->picture_pending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string shot = viewer->shown_file();
    ASSERT_FALSE(shot.empty()) << "the gallery shows the picture just taken";

    nailart_tap_ui(g, "GallerySave");
    ASSERT_TRUE(g.session().parental_gate().showing()) << "the grown-ups' question comes first";
    EXPECT_FALSE(fs::exists(pictures)) << "nothing is saved before the answer";
    panel_taps::answer_gate(g);

    ASSERT_TRUE(fs::is_directory(pictures));
    std::vector<fs::path> saved(fs::directory_iterator(pictures), fs::directory_iterator{});
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_EQ(saved[0].filename().string().rfind("Tovrin Nail Spa ", 0), 0u) << saved[0];
    EXPECT_EQ(fs::file_size(saved[0]), fs::file_size(shot));
    EXPECT_EQ(g.log_count("Picture saved to Pictures: " + saved[0].string()), 1);
    EXPECT_TRUE(fs::exists(shot)) << "the gallery keeps its own copy";
    fs::remove_all(home);
}
