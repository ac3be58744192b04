// Sprite rasters kept on disk: found only for the same SVG bytes and size, never from a
// damaged file, and pruned oldest-used first.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "backends/sdl/raster_cache.h"
#include "render_fixture.h"

namespace engine::sdl::test {
namespace {

namespace fs = std::filesystem;

RasterPixels pixels(int w, int h, std::uint8_t seed) {
    RasterPixels p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h * 4; ++i) p.rgba.push_back(static_cast<std::uint8_t>(seed + i));
    return p;
}

// Keeps pixels under their own size as the asked one.
void keep(const RasterCache& cache, std::string_view svg_text, const RasterPixels& px) {
    cache.store(svg_text, px.width, px.height, px);
}

// The pixels kept for this SVG text asked for at this size, read whole; nullopt if none can be read.
std::optional<RasterPixels> kept(const RasterCache& cache, std::string_view svg_text, int width, int height) {
    auto reader = cache.open(svg_text, width, height);
    if (!reader) return std::nullopt;
    RasterPixels px;
    px.width = reader->width();
    px.height = reader->height();
    px.rgba.resize(static_cast<std::size_t>(px.width) * px.height * 4);
    if (!reader->read_rows(px.rgba.data(), px.height)) return std::nullopt;
    return px;
}

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("nailspa_raster_cache_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(folder_)) out.push_back(e.path());
        return out;
    }
    fs::path folder_;
};

TEST_F(RasterCacheTest, FindsOnlyTheSameSvgAtTheSameSize) {
    RasterCache cache(folder_);
    ASSERT_TRUE(cache.enabled());
    const RasterPixels a = pixels(3, 2, 7);
    keep(cache, "<svg a/>", a);
    const auto found = kept(cache, "<svg a/>", 3, 2);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->rgba, a.rgba);
    EXPECT_FALSE(kept(cache, "<svg a/>", 2, 3));   // another size
    EXPECT_FALSE(kept(cache, "<svg b/>", 3, 2));   // edited sprite
    EXPECT_EQ(files().size(), 1u);                // no temporaries left behind
}

// The rasteriser keeps an SVG's aspect ratio, so asking 235x235 can give 236x236: the file
// is found under the size asked for and reads back at the size it holds.
TEST_F(RasterCacheTest, ARasterOffTheAskedSizeIsFoundUnderTheAskedSizeAndKeepsItsOwn) {
    RasterCache cache(folder_);
    const RasterPixels made = pixels(6, 5, 3);
    cache.store("<svg r/>", 5, 5, made);
    const auto found = kept(cache, "<svg r/>", 5, 5);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->width, 6);
    EXPECT_EQ(found->height, 5);
    EXPECT_EQ(found->rgba, made.rgba);
    EXPECT_FALSE(kept(cache, "<svg r/>", 6, 5));
}

TEST_F(RasterCacheTest, DamagedFilesMissAndAreRewritten) {
    RasterCache cache(folder_);
    keep(cache, "<svg/>", pixels(4, 4, 1));
    const fs::path file = files().at(0);
    for (const char* damage : {"truncated", "wrong magic", "too long"}) {
        SCOPED_TRACE(damage);
        keep(cache, "<svg/>", pixels(4, 4, 1));
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (std::string(damage) == "truncated") bytes.resize(bytes.size() - 5);
        if (std::string(damage) == "wrong magic") bytes[0] = 'X';
        if (std::string(damage) == "too long") bytes += "more";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(kept(cache, "<svg/>", 4, 4));
        keep(cache, "<svg/>", pixels(4, 4, 1));
        EXPECT_TRUE(kept(cache, "<svg/>", 4, 4));
    }
}

TEST_F(RasterCacheTest, PruningDropsTheLeastRecentlyUsedBeyondTheBound) {
    const std::uintmax_t one = 12 + 10 * 10 * 4;  // header and pixels of one 10x10 raster
    RasterCache cache(folder_, 3 * one);
    const std::string texts[] = {"<svg 0/>", "<svg 1/>", "<svg 2/>", "<svg 3/>", "<svg 4/>"};
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 5; ++i) {
        keep(cache, texts[i], pixels(10, 10, static_cast<std::uint8_t>(i)));
        for (auto& f : files())
            if (fs::last_write_time(f) > start + std::chrono::minutes(30)) fs::last_write_time(f, start + std::chrono::minutes(i));
    }
    ASSERT_TRUE(kept(cache, texts[0], 10, 10));  // the oldest, used again just now
    cache.prune();
    EXPECT_EQ(files().size(), 3u);
    EXPECT_TRUE(kept(cache, texts[0], 10, 10));
    EXPECT_FALSE(kept(cache, texts[1], 10, 10));
    EXPECT_FALSE(kept(cache, texts[2], 10, 10));
    EXPECT_TRUE(kept(cache, texts[4], 10, 10));
}

TEST_F(RasterCacheTest, WithoutAUsableFolderNothingIsKept) {
    std::ofstream(fs::temp_directory_path() / ("nailspa_not_a_folder_" + std::to_string(::getpid()))) << "x";
    for (const fs::path& folder : {fs::path(), fs::temp_directory_path() / ("nailspa_not_a_folder_" + std::to_string(::getpid())) / "sub"}) {
        RasterCache cache(folder);
        EXPECT_FALSE(cache.enabled());
        keep(cache, "<svg/>", pixels(2, 2, 0));
        EXPECT_FALSE(kept(cache, "<svg/>", 2, 2));
    }
    fs::remove(fs::temp_directory_path() / ("nailspa_not_a_folder_" + std::to_string(::getpid())));
}

using SpriteDiskCacheTest = RenderTest;

TEST_F(SpriteDiskCacheTest, ASecondRunReadsTheRasterInsteadOfRasterisingAgain) {
    const fs::path folder = fs::temp_directory_path() / ("nailspa_sprite_cache_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    int first_size = 0;
    {
        SpriteStore store(root_, folder);
        store.preload(shown({"circle"}));
        ASSERT_TRUE(store.get("circle"));
        first_size = store.get("circle")->width;
        EXPECT_EQ(store.rasterised_count(), 1);
        EXPECT_EQ(store.cache_hit_count(), 0);
    }  // the store's workers finish the write before it goes
    SpriteStore again(root_, folder);
    ASSERT_TRUE(again.get("circle"));
    EXPECT_EQ(again.get("circle")->width, first_size);
    EXPECT_EQ(again.rasterised_count(), 0);
    EXPECT_EQ(again.cache_hit_count(), 1);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine::sdl::test
