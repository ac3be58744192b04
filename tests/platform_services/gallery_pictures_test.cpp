// The gallery's reads of pictures from the data folder: every capture the game can make is
// shown, within a bounded decoded size, and nothing outside the folder is read.
#include <gtest/gtest.h>

#include <filesystem>

#include "gallery/picture_loader.h"
#include "platform/services/files.h"
#include "platform/services/png_codec.h"
#include "platform_services/temp_dir.h"

namespace {

using engine::test::TempDir;

engine::Image flat(int w, int h, std::uint8_t r) {
    engine::Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255)};
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = r;
    return img;
}

void save(const std::filesystem::path& file, const engine::Image& img) {
    const auto png = engine::encode_png(img);
    ASSERT_TRUE(png.ok()) << png.error;
    ASSERT_EQ(engine::write_file_atomic(file, png.value), "");
}

// Captures of very large screens used to be refused; a tiny file claiming a huge flat
// picture used to decode whole (64 MB). Both now come out within the budget.
TEST(GalleryPictures, LargeScreensAreShownAndNoPictureDecodesBeyondTheBudget) {
    const struct {
        int w, h, shown_w, shown_h;
    } cases[] = {
        {1280, 800, 1280, 800},
        {4096, 4096, 2048, 2048},
        {6016, 3384, 2006, 1128},
        {7680, 4320, 2560, 1440},  // 8K, the largest screen the limits are made for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        TempDir dir;
        save(dir / "shot.png", flat(c.w, c.h, 200));
        const auto shown = decode_picture_file((dir / "shot.png").string());
        ASSERT_TRUE(shown.ok()) << shown.error;
        EXPECT_EQ(shown.value.width, c.shown_w);
        EXPECT_EQ(shown.value.height, c.shown_h);
        EXPECT_LE(shown.value.rgba.size(), kGalleryBudgetPixels * 4);
        EXPECT_EQ(shown.value.rgba[0], 200);
    }
}

TEST(GalleryPictures, LinksAreNotFollowedOutOfTheDataFolder) {
    TempDir data, elsewhere;
    save(elsewhere / "private.png", flat(4, 4, 9));
    std::filesystem::create_symlink(elsewhere / "private.png", data / "Screenshot.png");
    const auto shown = decode_picture_file((data / "Screenshot.png").string());
    EXPECT_FALSE(shown.ok());
    EXPECT_NE(shown.error.find("symbolic link"), std::string::npos) << shown.error;
    EXPECT_TRUE(engine::list_files(data.path(), "*.png").value.empty()) << "nor listed for the gallery";
}

}  // namespace
