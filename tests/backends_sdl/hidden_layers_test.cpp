// Opaque sprites drawn first with depth, hidden and off-view sprites skipped: the picture
// must be the one the plain path (everything blended in list order) draws.
#include <cmath>

#include "render_fixture.h"

namespace engine::sdl::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

DrawSprite turned(DrawSprite s, float deg) {
    const float r = deg * kDegToRad, c = std::cos(r), n = std::sin(r);
    const Affine2 m = s.world;
    s.world = {m.a * c, m.a * n, -m.d * n, m.d * c, m.tx, m.ty};
    return s;
}

class HiddenLayersTest : public RenderTest {
protected:
    void TearDown() override {
        if (backend_) backend_->renderer().set_plain_path(false);
    }
    Image draw_plain(const DrawList& f) {
        backend_->renderer().set_plain_path(true);
        Image img = draw_settled(f);
        backend_->renderer().set_plain_path(false);
        return img;
    }
};

// A room's worth of layers: an opaque backdrop, opaque and soft-edged pieces overlapping,
// translucent tints, turned pieces, masked paint, pieces past the view's edges.
DrawList busy_frame() {
    DrawList f = empty_frame();
    f.camera.background = {0.2f, 0.1f, 0.3f, 1};
    f.masks = {{"circle", {3, 0, 0, 3, 2, -1}}};
    f.sprites.push_back(sprite("white", 0, 0, 12, {0.9f, 0.8f, 0.7f, 1}));  // backdrop past the edges
    for (int i = 0; i < 40; ++i) {
        const float x = -5.5f + 0.3f * static_cast<float>(i), y = std::sin(static_cast<float>(i)) * 3;
        const Color c{0.1f + 0.02f * i, 0.9f - 0.02f * i, (i % 3) * 0.4f, i % 4 == 0 ? 0.6f : 1.0f};
        const char* name = i % 3 == 0 ? "circle" : (i % 3 == 1 ? "white" : "sq/b");
        DrawSprite s = sprite(name, x, y, 0.8f + 0.05f * (i % 7), c);
        f.sprites.push_back(i % 5 == 0 ? turned(s, 20.0f * i) : s);
    }
    f.sprites.push_back(sprite("white", 2, -1, 4, kGreen, MaskMode::InsideMask));
    DrawSprite paint = sprite("circle", 2.5f, -1.5f, 1.5f, kRed, MaskMode::InsideMask);
    f.sprites.push_back(paint);
    f.sprites.push_back(sprite("white", -1, 1, 2, {0.2f, 0.3f, 0.9f, 0.5f}));  // a translucent film
    f.sprites.push_back(sprite("white", 9, 0, 2, kRed));                   // wholly right of the view
    f.sprites.push_back(sprite("circle", -5, 3.8f, 1, kBlue));             // half past the corner
    return f;
}

TEST_F(HiddenLayersTest, ABusyLayeredFrameLooksAsThePlainPathDrawsIt) {
    DrawList f = busy_frame();
    const Image plain = draw_plain(f);
    const Image fast = draw_settled(f);
    EXPECT_EQ(differing(plain, fast), 0);
    // The view-wide cover in the middle of the list hides all before it; the plain path
    // draws those too.
    f.sprites.insert(f.sprites.begin() + 20, sprite("sq/b", 0, 0, 20, {0.5f, 0.5f, 0.5f, 1}));
    const Image covered_plain = draw_plain(f);
    const int plain_sprites = backend_->last_frame_stats().sprites;
    const Image covered_fast = draw_settled(f);
    EXPECT_EQ(differing(covered_plain, covered_fast), 0);
    // Neither the 20 under the cover nor the one wholly right of the view is drawn.
    EXPECT_EQ(backend_->last_frame_stats().sprites, plain_sprites - 21);
    EXPECT_GT(differing(covered_fast, fast), 100000);  // the cover does show
}

// Which sprite shows where opaque and blended ones meet, with the expected colour written
// out: an opaque sprite hides a translucent one behind it and shows through one in front.
TEST_F(HiddenLayersTest, OpaqueAndTranslucentSpritesKeepTheListsOrder) {
    struct Case {
        const char* what;
        std::vector<DrawSprite> sprites;
        Rgba centre;
    };
    const Color half_green{0, 1, 0, 0.5f};
    const Case cases[] = {
        {"translucent behind opaque", {sprite("white", 0, 0, 2, half_green), sprite("sq/b", 0, 0, 1, kRed)}, {255, 0, 0, 255}},
        {"translucent over opaque", {sprite("sq/b", 0, 0, 1, kRed), sprite("white", 0, 0, 2, half_green)}, {128, 128, 0, 255}},
        {"opaque over opaque", {sprite("sq/b", 0, 0, 1, kRed), sprite("white", 0, 0, 2, kBlue)}, {0, 0, 255, 255}},
        {"opaque over opaque, reversed", {sprite("white", 0, 0, 2, kBlue), sprite("sq/b", 0, 0, 1, kRed)}, {255, 0, 0, 255}},
        {"soft-edged over opaque", {sprite("white", 0, 0, 2, kBlue), sprite("circle", 0, 0, 1, kGreen)}, {0, 255, 0, 255}},
        {"opaque over soft-edged", {sprite("circle", 0, 0, 2, kGreen), sprite("white", 0, 0, 1, kBlue)}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        DrawList f = empty_frame();
        f.sprites = c.sprites;
        const Image img = draw_settled(f);
        EXPECT_TRUE(near(pixel(img, 640, 400), c.centre)) << c.what;
        EXPECT_EQ(differing(img, draw_plain(f)), 0) << c.what;
    }
}

// Sprites nobody can see are not even loaded: those past the view's edges and those under
// an opaque sprite, or a soft-edged one's opaque middle, covering the whole view. Each
// case's hidden sprite is a fresh file.
TEST_F(HiddenLayersTest, SpritesNobodySeesAreNotLoaded) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#f0f"/></svg>)";
    struct Case {
        const char* what;
        DrawSprite cover;  // drawn after the hidden sprite
        DrawSprite hidden;
        bool loaded;
    };
    const Case cases[] = {
        {"under a view-wide opaque cover", sprite("white", 0, 0, 20), sprite("", 0, 0, 1), false},
        {"past the right edge", sprite("white", -3, 0, 1), sprite("", 7, 0, 1), false},
        {"beside a cover that leaves a strip", sprite("white", 0.5f, 0, 10), sprite("", -4.9f, 0, 0.4f), true},
        {"under a translucent cover", sprite("white", 0, 0, 20, {1, 1, 1, 0.99f}), sprite("", 0, 0, 1), true},
        {"under a soft-edged cover that leaves the corners", sprite("circle", 0, 0, 10), sprite("", 0, 0, 1), true},
        {"under a soft-edged cover whose opaque middle covers the view", sprite("circle", 0, 0, 40), sprite("", 0, 0, 1), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        DrawSprite hidden = c.hidden;
        hidden.sprite = "unseen" + std::to_string(n++);
        write_file(root_ / "sprites" / (hidden.sprite + ".svg"), svg);
        DrawList f = empty_frame();
        f.sprites = {c.cover};
        draw(f);  // the cover's texture is loaded first
        const int before = backend_->sprite_store().rasterised_count();
        f.sprites = {hidden, c.cover};
        draw(f);
        EXPECT_EQ(backend_->sprite_store().rasterised_count() > before, c.loaded) << c.what;
    }
}

}  // namespace
}  // namespace engine::sdl::test
