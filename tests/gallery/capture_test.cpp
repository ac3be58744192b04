// Capture: the file name, the picture without the controls, the controls back one frame
// later, two captures in one second, and a folder that cannot be written.
#include <algorithm>
#include <fstream>

#include "app/panel_taps.h"
#include "gallery_fixture.h"

using namespace gallery_test;

namespace {
bool has_colour(const engine::Image& img, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        if (img.rgba[i] == r && img.rgba[i + 1] == g && img.rgba[i + 2] == b) return true;
    return false;
}
engine::Image read_png(const fs::path& p) {
    auto bytes = engine::read_file(p);
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    auto img = engine::decode_png(bytes.value);
    EXPECT_TRUE(img.ok()) << img.error;
    return img.value;
}
}  // namespace

TEST(ScreenshotFileName, DayFirstTwoDigitFieldsFourDigitYear) {
    struct Row { int d, mo, y, h, mi, s; const char* name; };
    const Row rows[] = {{5, 3, 2021, 14, 7, 9, "Screenshot05-03-2021-14-07-09.png"},
                        {31, 12, 1999, 23, 59, 59, "Screenshot31-12-1999-23-59-59.png"},
                        {1, 1, 2030, 0, 0, 0, "Screenshot01-01-2030-00-00-00.png"}};
    for (const Row& r : rows) {
        std::tm t{};
        t.tm_mday = r.d; t.tm_mon = r.mo - 1; t.tm_year = r.y - 1900; t.tm_hour = r.h; t.tm_min = r.mi; t.tm_sec = r.s;
        EXPECT_EQ(screenshot_file_name(t), r.name);
    }
}

TEST_F(GalleryTest, CaptureLeavesOutTheControlsAndShowsThemAgainOneFrameLater) {
    const char* controls[] = {"Canvas/CameraButton", "Canvas/GalleryButton", "Canvas/Hint"};
    shots_->TakeAShot();
    for (auto* c : controls) EXPECT_FALSE(obj(c)->active_self()) << c;
    g().frames(1);
    for (auto* c : controls) EXPECT_TRUE(obj(c)->active_self()) << c;  // the hint too, hidden before
    finish_writes();

    const fs::path file = folder() / "Screenshot05-03-2021-14-07-09.png";
    ASSERT_TRUE(fs::exists(file));
    const engine::Image pic = read_png(file);
    EXPECT_EQ(pic.width, g().backend().width());
    EXPECT_EQ(pic.height, g().backend().height());
    EXPECT_TRUE(has_colour(pic, 0x20, 0x40, 0x60));  // backdrop
    EXPECT_TRUE(has_colour(pic, 255, 0, 0));         // the scene's sprite
    EXPECT_TRUE(has_colour(pic, 255, 0, 255));       // the menu is not in UI_Elements
    EXPECT_FALSE(has_colour(pic, 0, 255, 0));
    EXPECT_FALSE(has_colour(pic, 0, 0, 255));
    EXPECT_FALSE(has_colour(pic, 255, 255, 0));

    // The frames draw the controls again (seen once the capture's flash has faded).
    g().seconds(kFlashSeconds + 0.05);
    const engine::Image now = engine::rasterize_flat(g().backend().last_frame(), pic.width, pic.height);
    EXPECT_TRUE(has_colour(now, 0, 255, 0));
    EXPECT_TRUE(has_colour(now, 255, 255, 0));
}

TEST_F(GalleryTest, TwoCapturesInOneSecondLeaveOneFileWithTheLaterPicture) {
    shots_->TakeAShot();
    g().frames(1);
    g().world().main_camera()->background = {0, 0.5f, 0, 1};
    shots_->TakeAShot();
    g().frames(1);
    finish_writes();
    const auto files = pngs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "Screenshot05-03-2021-14-07-09.png");
    const engine::Image pic = read_png(files[0]);
    EXPECT_TRUE(has_colour(pic, 0, 127, 0));
    EXPECT_FALSE(has_colour(pic, 0x20, 0x40, 0x60));
}

TEST_F(GalleryTest, TwoPressesInOneFrameBothShowTheControlsAgain) {
    shots_->TakeAShot();
    shots_->TakeAShot();
    g().frames(1);
    EXPECT_TRUE(obj("Canvas/CameraButton")->active_self());
    EXPECT_TRUE(obj("Canvas/Hint")->active_self());
    finish_writes();
    EXPECT_EQ(pngs().size(), 1u);
}

TEST_F(GalleryTest, CaptureIntoAnUnwritableFolderLogsAndShowsTheControlsAgain) {
    // A regular file where the folder's parent should be: nothing can be created there,
    // whoever runs the test.
    const fs::path blocker = testing_support::make_temp_dir("blocker") / "file";
    { std::ofstream(blocker) << "x"; }
    app::Options o;
    o.data_dir = (blocker / "data").string();
    make_game(o);

    shots_->TakeAShot();
    g().frames(1);
    finish_writes();
    g().frames(1);
    EXPECT_TRUE(obj("Canvas/CameraButton")->active_self());
    EXPECT_TRUE(obj("Canvas/Hint")->active_self());
    bool logged = false;
    for (auto& l : g().world().log().lines()) logged |= l.rfind("Screenshot not saved: ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_EQ(g().world().scene_name(), "TestScene");
    fs::remove_all(blocker.parent_path());
}

TEST_F(GalleryTest, TakeScreenshotCapturesTheSameWay) {
    auto& obj_ = g().world().create_object("Plain");
    auto& plain = obj_.add_component<TakeScreenshot>();
    plain.UI_Elements = {g().find("CameraButton")->shared_from_this()};
    plain.TakeAShot();
    EXPECT_FALSE(obj("Canvas/CameraButton")->active_self());
    g().frames(1);
    EXPECT_TRUE(obj("Canvas/CameraButton")->active_self());
    finish_writes();
    const engine::Image pic = read_png(folder() / "Screenshot05-03-2021-14-07-09.png");
    EXPECT_FALSE(has_colour(pic, 0, 255, 0));
    EXPECT_TRUE(has_colour(pic, 0, 0, 255));  // not in its list
}

namespace {
// A test banner of the simulated AdMob in the top-left corner, drawn once its load is done.
std::unique_ptr<engine::ads::AdMobBannerView> show_banner(testing_support::TestGame& g) {
    auto& admob = g.session().ads().admob();
    admob.initialize("app");
    auto banner = admob.create_banner_view("banner", engine::ads::AdMobBannerSize::Standard, engine::ads::AdMobPosition::TopLeft);
    banner->load({.child_directed = true});
    g.seconds(0.5);
    return banner;
}

// The bytes the flat rendering gives an opaque colour.
bool has_colour(const engine::Image& img, engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(255 * v); };
    return has_colour(img, byte(c.r), byte(c.g), byte(c.b));
}

engine::Image drawn(testing_support::TestGame& g) {
    return engine::rasterize_flat(g.backend().last_frame(), g.backend().width(), g.backend().height());
}
}  // namespace

// Banners are left out of the picture as the controls are, and come back after it; the
// white flash that follows is not in the picture either, and fades out.
TEST_F(GalleryTest, CaptureLeavesOutBannersAndFlashesAfterThePictureIsTaken) {
    const auto banner = show_banner(g());
    ASSERT_EQ(g().backend().last_frame().overlays.size(), 1u);
    const engine::Color banner_colour = g().backend().last_frame().overlays[0].color;
    ASSERT_TRUE(has_colour(drawn(g()), banner_colour));
    shots_->TakeAShot();
    g().frames(1);
    finish_writes();
    const engine::Image pic = read_png(folder() / "Screenshot05-03-2021-14-07-09.png");
    EXPECT_FALSE(has_colour(pic, banner_colour)) << "no banner in the picture";
    EXPECT_TRUE(has_colour(pic, 0x20, 0x40, 0x60)) << "and no flash over it";
    EXPECT_FALSE(g().world().banners_left_out()) << "banners back after the capture";

    auto* flash = obj("FlashCanvas/CaptureFlash")->get_component<engine::UiImage>();
    EXPECT_GT(flash->color.a, 0.5f) << "the flash follows the picture";
    g().frames(1);
    EXPECT_TRUE(has_colour(drawn(g()), banner_colour));
    g().seconds(kFlashSeconds + 0.05);
    EXPECT_EQ(flash->color.a, 0.0f) << "and fades out";
}

// A capture cut short by a scene change still gives the banners back.
TEST_F(GalleryTest, ACaptureStoppedMidwayGivesTheBannersBack) {
    const auto banner = show_banner(g());
    shots_->TakeAShot();
    shots_->stop_all_routines();
    g().frames(1);
    EXPECT_EQ(g().backend().last_frame().overlays.size(), 1u);
}

// The capture leaves out the banners only: the parent settings a grown-up holds open stay
// on the screen in the captured frame (and so in the picture).
TEST_F(GalleryTest, ACaptureKeepsTheParentSettingsOnScreen) {
    const engine::Vec2 corner = panel_taps::at(g(), 0.02f, 0.02f);
    g().press(corner.x, corner.y);
    g().seconds(3.2);
    g().lift();
    panel_taps::answer_gate(g());
    ASSERT_TRUE(g().session().settings_panel().showing());
    const std::size_t panel_overlays = g().backend().last_frame().overlays.size();
    ASSERT_GT(panel_overlays, 0u);
    // The panel's largest opaque part, drawn as it is in the flat rendering.
    engine::DrawOverlay panel{};
    for (const auto& o : g().backend().last_frame().overlays)
        if (o.color.a == 1 && o.w * o.h > panel.w * panel.h) panel = o;
    ASSERT_GT(panel.w, 0) << "the panel has an opaque part";
    const engine::Color panel_colour = panel.color;
    shots_->TakeAShot();
    g().frames(1);
    EXPECT_EQ(g().backend().last_frame().overlays.size(), panel_overlays) << "the panel stays in the captured frame";
    finish_writes();
    EXPECT_TRUE(has_colour(read_png(folder() / "Screenshot05-03-2021-14-07-09.png"), panel_colour));
}

// Headless runs name pictures by the game clock, which starts at the same time in every
// run: a second run into the same data folder keeps the first run's picture and saves its
// own beside it. Each run presses the menu's camera button as a child would.
TEST(HeadlessCapture, TwoRunsIntoOneFolderKeepBothPictures) {
    const fs::path folder = testing_support::make_temp_dir("shared-data");
    auto run_once = [&] {
        app::Options o;
        o.data_dir = folder.string();
        testing_support::TestGame g(o);
        ASSERT_TRUE(g.load("MainScene"));
        g.seconds(3);
        const engine::Vec2 camera = g.where("CameraButton");  // on the 960 x 640 canvas
        g.child_tap(camera.x / 100, camera.y / 100);
        g.seconds(0.5);
        g.session().services().finish_writes();
    };
    run_once();
    run_once();
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Screenshot01-01-2027-10-00-03.png", "Screenshot01-01-2027-10-00-03_2.png"}));
    fs::remove_all(folder);
}
