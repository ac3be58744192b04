// The sprite program kept on disk between runs: a kept one draws like a compiled one, and
// a kept file that is damaged or from elsewhere is compiled again and replaced.
#include <fstream>
#include <iterator>
#include <vector>

#include "render_fixture.h"

namespace engine::sdl::test {
namespace {

namespace fs = std::filesystem;

// Each test hands `folder_` to one or more renderers in turn. What the first leaves on disk is
// what the next one finds, so the order of construction matters.
class ProgramCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skipped test still runs TearDown. `folder_` is then an empty path, and `remove_all`
        // with an error code doesn't throw.
        if (IsSkipped()) return;
        // The process id keeps test processes running side by side apart. The folder is only
        // cleared, not created: the renderer has to make it.
        folder_ = fs::temp_directory_path() / ("nailspa_programs_" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // A half-transparent red square over a green one, drawn by `renderer`.
    static Image draw_with(GlRenderer& renderer) {
        // A store of its own for each call, so no sprite textures pass from one renderer to the
        // next.
        SpriteStore store(root_);
        TextCache texts("");
        DrawList f = empty_frame();
        f.sprites = {sprite("white", 0, 0, 2, {0, 1, 0, 1}), sprite("circle", 0, 0, 2, {1, 0, 0, 0.5f})};
        renderer.render(f, 1280, 800, store, texts);
        return renderer.read_pixels().value_or(Image{});
    }

    // Throws if the folder doesn't exist, so call it only once a renderer or the test has made it.
    std::vector<fs::path> kept_files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path());
        return out;
    }

    fs::path folder_;
};

void expect_the_picture(const Image& img) {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(img.width, 1280);
    EXPECT_TRUE(near(pixel(img, 640, 400), {128, 128, 0, 255}, 4));  // red at half over green
    // This point is 95 pixels left of and above the centre, about 134 along the diagonal: inside
    // the square but outside the circle.
    EXPECT_TRUE(near(pixel(img, 545, 305), {0, 255, 0, 255}));       // the square's corner, past the circle
    EXPECT_TRUE(near(pixel(img, 100, 100), {0, 0, 0, 255}));         // the background
}

TEST_F(ProgramCacheTest, TheFirstRendererKeepsItsProgramAndTheNextDrawsTheSameFromIt) {
    GlRenderer compiled(folder_);
    EXPECT_FALSE(compiled.program_from_cache());
    const Image a = draw_with(compiled);
    expect_the_picture(a);
    ASSERT_EQ(kept_files().size(), 1u);

    GlRenderer kept(folder_);
    EXPECT_TRUE(kept.program_from_cache());
    const Image b = draw_with(kept);
    expect_the_picture(b);
    // Compared byte for byte, with no tolerance: both programs run on the same driver.
    EXPECT_EQ(a.rgba, b.rgba);

    // Without a folder nothing is read or kept.
    GlRenderer plain;
    EXPECT_FALSE(plain.program_from_cache());
    EXPECT_EQ(draw_with(plain).rgba, a.rgba);
}

TEST_F(ProgramCacheTest, AKeptFileThatIsDamagedIsCompiledAgainAndReplaced) {
    fs::path file;
    std::string good;
    {
        // Nothing is drawn here: constructing the renderer is enough to keep the program.
        GlRenderer first(folder_);
        ASSERT_EQ(kept_files().size(), 1u);
        file = kept_files()[0];
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
        // The edits below reach byte 11 and start on the binary at byte 12, so the file must be
        // longer than that.
        ASSERT_GT(good.size(), 12u);
    }
    std::string flipped = good;
    // Flips bytes 12, 19, 26 and so on. Header and length stay right, so only the binary itself
    // can give the damage away.
    for (std::size_t i = 12; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(~flipped[i]);
    std::string huge = good;
    huge[11] = '\x7f';  // a size far past the bound
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"too long", good + "x"},
        {"another magic", "XXXX" + good.substr(4)},
        {"a size past the bound", huge},
        {"the driver's binary damaged", flipped},
        {"an unknown binary format", good.substr(0, 4) + std::string("\x01\x02\x03\x04", 4) + good.substr(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the renderer looks.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        GlRenderer again(folder_);
        EXPECT_FALSE(again.program_from_cache());
        expect_the_picture(draw_with(again));
        // A second renderer shows that the one before it replaced the damaged file.
        GlRenderer next(folder_);
        EXPECT_TRUE(next.program_from_cache());
    }
}

TEST_F(ProgramCacheTest, ProgramsKeptForOtherDriversOrShadersAreRemovedWhenOneIsKept) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "sprite-0123456789abcdef.bin") << "from an older driver";
    std::ofstream(folder_ / "notes.txt") << "not ours";
    GlRenderer r(folder_);
    const auto files = kept_files();
    // The unrelated notes and the newly kept program; the stale one is gone.
    EXPECT_EQ(files.size(), 2u);
    EXPECT_FALSE(fs::exists(folder_ / "sprite-0123456789abcdef.bin"));
    EXPECT_TRUE(fs::exists(folder_ / "notes.txt"));
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeWrittenStillGivesAWorkingRenderer) {
    fs::create_directories(folder_.parent_path());
    // With a plain file at this path, no folder can be made there. TearDown's `remove_all` deletes
    // a plain file too.
    std::ofstream(folder_) << "a file where the folder should be";
    GlRenderer r(folder_);
    EXPECT_FALSE(r.program_from_cache());
    expect_the_picture(draw_with(r));
}

}  // namespace
}  // namespace engine::sdl::test
