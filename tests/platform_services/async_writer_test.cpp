/*
 * Hands flat pictures to a background writer and checks both the PNG files on disk and the
 * completions it reports. Jobs go in through submit, wait_idle blocks until they are finished, and
 * poll then hands over the results, so polling before the wait could miss some. Files are decoded
 * again and compared with freshly built pictures.
 */
#include "platform/services/async_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/files.h"
#include "platform/services/png_codec.h"
#include "platform_services/temp_dir.h"

namespace engine {
namespace {

using test::TempDir;

// Fills alpha with the shade as well, so a round trip compares equal only if colour and alpha both
// survive exactly.
Image solid(int w, int h, std::uint8_t shade) {
    Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, shade)};
    return img;
}

Image decode_file(const std::filesystem::path& file) {
    const auto bytes = read_file(file);
    // EXPECT is used because ASSERT needs a function returning void.
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    const auto img = decode_png(bytes.value);
    EXPECT_TRUE(img.ok()) << file << ": " << img.error;
    return img.value;
}

TEST(AsyncImageWriter, WritesEveryPictureAndReportsEachOnce) {
    TempDir dir;
    AsyncImageWriter writer;
    EXPECT_TRUE(writer.poll().empty());
    for (int i = 0; i < 3; ++i) {
        // Width and shade differ per picture, so swapped files would be noticed.
        writer.submit(solid(40 + i, 30, std::uint8_t(60 * i)), dir / ("shot" + std::to_string(i) + ".png"));
    }
    writer.wait_idle();

    auto done = writer.poll();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_TRUE(writer.poll().empty()) << "completions are handed out once";
    // Sorted by path so that the checks do not depend on the order of completion.
    std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(done[i].ok) << done[i].error;
        EXPECT_EQ(done[i].error, "");
        EXPECT_EQ(done[i].path, dir / ("shot" + std::to_string(i) + ".png"));
        const Image back = decode_file(done[i].path);
        EXPECT_EQ(back.width, 40 + i);
        EXPECT_EQ(back.rgba, solid(40 + i, 30, std::uint8_t(60 * i)).rgba);
    }
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"shot0.png", "shot1.png", "shot2.png"}));
}

TEST(AsyncImageWriter, ReportsFailuresWithThePath) {
    TempDir dir;
    test::write_text(dir / "blocker", "x");
    AsyncImageWriter writer;
    Image broken = solid(4, 4, 1);
    broken.rgba.resize(3);
    writer.submit(std::move(broken), dir / "broken.png");
    // blocker is a regular file, so no file can be created beneath it.
    writer.submit(solid(4, 4, 1), dir / "blocker" / "shot.png");
    writer.wait_idle();

    const auto done = writer.poll();
    ASSERT_EQ(done.size(), 2u);
    for (const auto& d : done) {
        EXPECT_FALSE(d.ok);
        EXPECT_NE(d.error.find(d.path.string()), std::string::npos) << d.error;
    }
    EXPECT_EQ(dir.entries(), std::set<std::string>{"blocker"});
}

TEST(AsyncImageWriter, DestructionFinishesQueuedJobs) {
    TempDir dir;
    {
        // No wait_idle here: leaving the scope must itself finish the jobs still queued.
        AsyncImageWriter writer;
        for (int i = 0; i < 4; ++i) writer.submit(solid(320, 200, 9), dir / ("q" + std::to_string(i) + ".png"));
    }
    EXPECT_EQ(dir.entries().size(), 4u);
    EXPECT_EQ(decode_file(dir / "q3.png").height, 200);
}

}  // namespace
}  // namespace engine
