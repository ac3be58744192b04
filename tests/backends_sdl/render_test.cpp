// Pixel checks of the GL renderer under a real (hidden) window.
#include <SDL_image.h>

#include <numeric>

#include "platform/core/world.h"
#include "platform_render/two_nails.h"
#include "render_fixture.h"
#include "support/harness.h"

namespace engine::sdl::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST_F(RenderTest, LaterSpriteInTheListIsOnTop) {
    struct Case {
        Color first, second;
        Rgba overlap;
    };
    for (const Case& c : {Case{kRed, kGreen, {0, 255, 0, 255}}, Case{kGreen, kRed, {255, 0, 0, 255}}}) {
        DrawList f = empty_frame();
        f.sprites = {sprite("white", -0.5f, 0, 2, c.first), sprite("sq/b", 0.5f, 0, 2, c.second)};
        const Image img = draw(f);
        EXPECT_TRUE(near(pixel(img, 640, 400), c.overlap));
        EXPECT_TRUE(near(pixel(img, 510, 400), {int(c.first.r * 255), int(c.first.g * 255), 0, 255}));
        EXPECT_TRUE(near(pixel(img, 770, 400), {int(c.second.r * 255), int(c.second.g * 255), 0, 255}));
    }
}

TEST_F(RenderTest, TintMultipliesAndAlphaBlendsOverWhatIsBelow) {
    struct Case {
        Color background, tint;
        Rgba want;
    };
    for (const Case& c : {Case{{0, 0, 0, 1}, {1, 0, 0, 0.5f}, {128, 0, 0, 255}},
                          Case{{0, 0, 1, 1}, {1, 0, 0, 0.5f}, {128, 0, 128, 255}},
                          Case{{0, 0, 0, 1}, {0.2f, 0.6f, 1, 1}, {51, 153, 255, 255}}}) {
        DrawList f = empty_frame();
        f.camera.background = c.background;
        f.sprites = {sprite("white", 0, 0, 2, c.tint)};
        const Image img = draw(f);
        EXPECT_TRUE(near(pixel(img, 640, 400), c.want));
        EXPECT_TRUE(near(pixel(img, 900, 400), {int(c.background.r * 255), 0, int(c.background.b * 255), 255}));
    }
}

TEST_F(RenderTest, InsideMaskSpritesShowOnlyWithinTheUnionOfMasks) {
    DrawList f = empty_frame();
    // Two round masks of radius 1 unit (100 px), at the centre and 2.5 units right.
    f.masks = {{"circle", {2, 0, 0, 2, 0, 0}}, {"circle", {2, 0, 0, 2, 2.5f, 0}}};
    f.sprites = {sprite("white", 0, 0, 8, kGreen, MaskMode::InsideMask), sprite("white", -4, 0, 1, kRed)};
    const Image img = draw(f);
    EXPECT_TRUE(near(pixel(img, 640, 400), {0, 255, 0, 255}));       // inside the first mask
    EXPECT_TRUE(near(pixel(img, 890, 400), {0, 255, 0, 255}));       // inside the second
    EXPECT_TRUE(near(pixel(img, 640 + 85, 400 + 85), {0, 0, 0, 255}));  // in the square, outside both circles
    EXPECT_TRUE(near(pixel(img, 640, 250), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(img, 240, 400), {255, 0, 0, 255}));       // unmasked sprites ignore masks
    EXPECT_EQ(backend_->last_frame_stats().draw_calls, 3);          // masks, masked, unmasked

    f.masks.clear();  // no mask at all: nothing shows inside one
    EXPECT_TRUE(near(pixel(draw(f), 640, 400), {0, 0, 0, 255}));
}

TEST_F(RenderTest, FillAmountShowsThePartOfTheImageItSays) {
    // A 200x200 canvas-unit square at the centre: canvas scale 1.25, so 250 px wide.
    struct Probe {
        int x, y;
        bool lit;
    };
    struct Case {
        const char* name;
        std::string sprite;
        FillMethod method;
        float amount;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"horizontal half", "", FillMethod::Horizontal, 0.5f, {{580, 400, true}, {700, 400, false}, {630, 300, true}}},
        {"horizontal half, image", "white", FillMethod::Horizontal, 0.5f, {{580, 400, true}, {700, 400, false}}},
        {"vertical half", "", FillMethod::Vertical, 0.5f, {{640, 460, true}, {640, 340, false}}},
        {"radial quarter", "", FillMethod::Radial360, 0.25f,
         {{700, 340, true}, {580, 340, false}, {700, 460, false}, {580, 460, false}}},
        {"radial three quarters", "", FillMethod::Radial360, 0.75f,
         {{700, 340, true}, {700, 460, true}, {580, 460, true}, {580, 340, false}}},
        {"radial empty", "", FillMethod::Radial360, 0.0f, {{700, 340, false}, {580, 460, false}}},
        {"no fill method", "", FillMethod::None, 0.3f, {{530, 290, true}, {750, 510, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList f = empty_frame();
        DrawUi ui;
        ui.size = {200, 200};
        ui.sprite = c.sprite;
        ui.color = kGreen;
        ui.fill_method = c.method;
        ui.fill_amount = c.amount;
        f.ui = {ui};
        const Image img = draw(f);
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(near(pixel(img, p.x, p.y), p.lit ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 0, 255}))
                << "at " << p.x << "," << p.y;
        }
        EXPECT_TRUE(near(pixel(img, 500, 400), {0, 0, 0, 255}));  // just outside the square
    }
}

TEST_F(RenderTest, UiRotationTurnsCounterClockwise) {
    DrawList f = empty_frame();
    DrawUi bar;  // a long bar, turned a quarter: it stands upright
    bar.size = {400, 40};
    bar.rotation_deg = 90;
    bar.color = kGreen;
    f.ui = {bar};
    Image img = draw(f);
    EXPECT_TRUE(near(pixel(img, 640, 200), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(img, 840, 400), {0, 0, 0, 255}));
    // Half a horizontal fill of it is the part that was on the left: now at the bottom.
    f.ui[0].fill_method = FillMethod::Horizontal;
    f.ui[0].fill_amount = 0.5f;
    img = draw(f);
    EXPECT_TRUE(near(pixel(img, 640, 550), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(img, 640, 250), {0, 0, 0, 255}));
}

TEST_F(RenderTest, NarrowerCameraLeavesBlackBarsLeftAndRight) {
    DrawList f = empty_frame();
    f.camera.aspect = 1.5f;  // 1280/800 = 1.6 is wider: a 1200 px view with 40 px bars
    f.camera.background = kRed;
    f.sprites = {sprite("white", 0, 0, 50, kBlue)};  // far larger than the view
    DrawUi wide;
    wide.size = {2000, 50};
    wide.center = {0, 200};
    wide.color = kGreen;
    f.ui = {wide};
    const Image img = draw(f);
    for (int x : {0, 39, 1240, 1279}) {
        EXPECT_TRUE(near(pixel(img, x, 400), {0, 0, 0, 255})) << "x " << x;
        EXPECT_TRUE(near(pixel(img, x, 400 - 250), {0, 0, 0, 255})) << "ui at x " << x;
    }
    EXPECT_TRUE(near(pixel(img, 41, 400), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(img, 1238, 10), {0, 0, 255, 255}));

    f.sprites.clear();
    f.ui.clear();
    const Image bg = draw(f);
    EXPECT_TRUE(near(pixel(bg, 41, 400), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(bg, 20, 400), {0, 0, 0, 255}));
}

TEST_F(RenderTest, CameraCentreAndZoomMoveTheWorld) {
    DrawList f = empty_frame();
    f.camera.center = {2, 1};
    f.camera.ortho_size = 2;  // 200 px per unit
    f.sprites = {sprite("white", 2, 1, 1, kGreen), sprite("white", 3, 1, 0.5f, kRed)};
    const Image img = draw(f);
    EXPECT_TRUE(near(pixel(img, 640, 400), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(img, 720, 400), {0, 255, 0, 255}));   // half-size 100 px
    EXPECT_TRUE(near(pixel(img, 840, 400), {255, 0, 0, 255}));   // one unit right = 200 px
    EXPECT_TRUE(near(pixel(img, 640, 520), {0, 0, 0, 255}));
}

// Sprites of one texture share a draw call where moving them together keeps what is in
// front of what: opaque ones always (depth orders them), translucent ones when the sprites
// they would move under do not overlap them. Pictures handed over in memory have textures
// of their own; small sprites from files share an atlas page, so they draw as one texture.
TEST_F(RenderTest, SpritesOfOneTextureShareADrawCallWhereOrderAllows) {
    auto picture = [](bool soft) {
        Image img;
        img.width = img.height = 4;
        img.rgba.assign(64, 255);
        if (soft) img.rgba[3] = 0;  // one clear corner: not opaque
        return img;
    };
    backend_->set_image_sprite("pic/a", picture(false));
    backend_->set_image_sprite("pic/b", picture(true));
    backend_->set_image_sprite("pic/c", picture(false));
    const std::vector<std::string> pictures{"pic/a", "pic/b", "pic/c"}, files{"white", "circle", "sq/b"};
    struct Case {
        const char* name;
        bool sorted;
        int masks;
        float alpha;
        float spacing;  // neighbours overlap below 0.3; 0: all stacked on one spot
        int expected_calls;
        int count = 2000;  // 50 to a row
        const std::vector<std::string>* names = nullptr;  // pictures unless given
    };
    // Every sprite is masked when the frame has a mask: the mask is written once.
    for (const Case& c : {Case{"sorted by texture", true, 0, 1, 0.2f, 3},
                          Case{"textures alternate, two opaque", false, 0, 1, 0.2f, 3},
                          Case{"textures alternate, translucent, stacked", false, 0, 0.5f, 0, 2000},
                          Case{"textures alternate, translucent, apart in a row", false, 0, 0.5f, 0.32f, 3, 50},
                          Case{"sorted, inside one mask", true, 1, 1, 0.2f, 4},
                          Case{"files alternate, translucent, stacked", false, 0, 0.5f, 0, 1, 2000, &files}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string>& names = c.names != nullptr ? *c.names : pictures;
        DrawList f = empty_frame();
        f.camera.ortho_size = 20;
        for (int i = 0; i < c.masks; ++i) f.masks.push_back({"circle", {2, 0, 0, 2, 0, 0}});
        for (int i = 0; i < c.count; ++i) {
            const std::size_t tex = c.sorted ? static_cast<std::size_t>(i * 3 / c.count) : static_cast<std::size_t>(i % 3);
            f.sprites.push_back(sprite(names[tex], float(i % 50) * c.spacing - 5, float(i / 50) * c.spacing - 4, 0.3f,
                                       {1, 1, 1, c.alpha}, c.masks > 0 ? MaskMode::InsideMask : MaskMode::None));
            if (c.masks > 0) f.sprites.back().mask_index = 0;
        }
        const Image fast = draw_settled(f);
        EXPECT_EQ(backend_->last_frame_stats().draw_calls, c.expected_calls);
        EXPECT_EQ(backend_->last_frame_stats().sprites, c.count);
        backend_->renderer().set_plain_path(true);
        const Image plain = draw_settled(f);
        backend_->renderer().set_plain_path(false);
        EXPECT_TRUE(fast.rgba == plain.rgba);
    }
}

TEST_F(RenderTest, MaskModeChangesSplitBatches) {
    DrawList f = empty_frame();
    f.masks = {{"circle", {2, 0, 0, 2, 0, 0}}};
    for (int i = 0; i < 6; ++i) {
        f.sprites.push_back(sprite("white", 0, 0, 1, kGreen, i < 3 ? MaskMode::None : MaskMode::InsideMask));
    }
    f.sprites.push_back(sprite("white", 0, 0, 1));
    backend_->render(f);
    EXPECT_EQ(backend_->last_frame_stats().draw_calls, 3);  // the 4 plain ones (opaque), mask, 3 masked
}

TEST_F(RenderTest, UnloadableSpritesDrawNothingAndOthersStillDraw) {
    DrawList f = empty_frame();
    f.camera.background = kBlue;
    f.sprites = {sprite("no/such/sprite", 0, 0, 4, kRed), sprite("broken", 0, 0, 4, kRed),
                 sprite("../sprites/white", 0, 0, 4, kRed), sprite("white", 3, 0, 1, kGreen)};
    f.masks = {{"missing_mask", {}}};
    DrawUi ui;
    ui.sprite = "also_missing";
    ui.size = {400, 400};
    f.ui = {ui};
    for (int frame = 0; frame < 2; ++frame) {  // the second frame uses what the first remembered
        const Image img = draw(f);
        EXPECT_TRUE(near(pixel(img, 640, 400), {0, 0, 255, 255}));
        EXPECT_TRUE(near(pixel(img, 940, 400), {0, 255, 0, 255}));
        EXPECT_EQ(backend_->last_frame_stats().sprites, 1);
    }
}

// A 2x2 picture: red, green on the top row; blue, white below.
Image quad_picture() {
    Image img;
    img.width = img.height = 2;
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return img;
}

// A frame kept at render time reads back the same as one drawn again for reading, and
// only the frame that was asked for is kept.
TEST_F(RenderTest, AKeptFrameReadsLikeARedrawnOneAndOnlyOnce) {
    DrawList f = empty_frame();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    f.sprites = {sprite("white", -1, 0, 2, red), sprite("white", 1.5f, 1, 1.5f, blue)};
    const Image redrawn = draw(f);
    backend_->keep_next_frame();
    backend_->render(f);
    const auto kept = backend_->read_frame();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, redrawn.width);
    EXPECT_EQ(kept->height, redrawn.height);
    EXPECT_TRUE(kept->rgba == redrawn.rgba);

    // The next frame is not kept: reading it draws it again and shows what it holds.
    DrawList other = empty_frame();
    other.sprites = {sprite("white", 0, 0, 9, red)};
    backend_->render(other);
    const auto again = backend_->read_frame();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(near(pixel(redrawn, 540, 400), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(redrawn, 790, 300), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*again, 790, 300), {255, 0, 0, 255}));
    EXPECT_FALSE(again->rgba == redrawn.rgba);
}

TEST_F(RenderTest, PicturesDrawTopRowUpAndFramesReadTopRowFirst) {
    const Image pic = quad_picture();
    backend_->set_image_sprite("memory/pic", pic);
    // The same picture as a PNG file in the content root.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pic.rgba.data()), 2, 2, 32, 8,
                                                        SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    std::filesystem::create_directories(root_ / "sprites/files");
    ASSERT_EQ(IMG_SavePNG(s, (root_ / "sprites/files/pic.png").c_str()), 0);
    SDL_FreeSurface(s);

    for (const char* name : {"memory/pic", "files/pic"}) {
        SCOPED_TRACE(name);
        DrawList f = empty_frame();
        f.sprites = {sprite(name, 0, 0, 4)};  // 400 px: texel centres at +-100 px
        const Image img = draw(f);
        EXPECT_TRUE(near(pixel(img, 540, 300), {255, 0, 0, 255}));
        EXPECT_TRUE(near(pixel(img, 740, 300), {0, 255, 0, 255}));
        EXPECT_TRUE(near(pixel(img, 540, 500), {0, 0, 255, 255}));
        EXPECT_TRUE(near(pixel(img, 740, 500), {255, 255, 255, 255}));
    }

    Image yellow;  // a new picture under the same name replaces the old
    yellow.width = yellow.height = 1;
    yellow.rgba = {255, 255, 0, 255};
    backend_->set_image_sprite("memory/pic", yellow);
    Image bad;  // and a malformed one is refused without harm
    bad.width = bad.height = 4;
    bad.rgba = {1, 2, 3};
    backend_->set_image_sprite("memory/pic", bad);
    Image huge;  // as is one wider than any texture the device can hold
    huge.width = 1 << 16;
    huge.height = 1;
    huge.rgba.assign(static_cast<std::size_t>(huge.width) * 4, 0);
    backend_->set_image_sprite("memory/pic", huge);
    DrawList f = empty_frame();
    f.sprites = {sprite("memory/pic", 0, 0, 4)};
    EXPECT_TRUE(near(pixel(draw(f), 540, 300), {255, 255, 0, 255}));
}

// Mean x of the pixels brighter than half grey in a horizontal band; -1 if none.
double lit_mean_x(const Image& img, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (pixel(img, x, y)[1] > 128) {
                sum += x;
                ++n;
            }
        }
    }
    return n > 0 ? sum / n : -1;
}

TEST_F(RenderTest, TextsAreDrawnWithTheirAlignmentAndColour) {
    if (!std::filesystem::exists(NAILSPA_FONT)) GTEST_SKIP() << "font " << NAILSPA_FONT << " not installed";
    struct Case {
        TextAlign align;
        double min_x, max_x;
    };
    // A 600-unit-wide box (750 px, from x 265 to 1015) holding a short word.
    for (const Case& c : {Case{TextAlign::Left, 265, 400}, Case{TextAlign::Center, 600, 680},
                          Case{TextAlign::Right, 880, 1015}}) {
        DrawList f = empty_frame();
        DrawUi t;
        t.size = {600, 100};
        t.text = "Hello";
        t.font_size = 40;
        t.align = c.align;
        t.color = kGreen;
        f.ui = {t};
        const Image img = draw(f);
        const double mean = lit_mean_x(img, 340, 460);
        EXPECT_GT(mean, c.min_x) << "align " << int(c.align);
        EXPECT_LT(mean, c.max_x) << "align " << int(c.align);
        EXPECT_EQ(pixel(img, 640, 350)[0], 0);  // tinted green: no red anywhere
    }
}

// A text that grows (a title's bounce) is not made anew at every pixel size, and is still
// drawn at each size asked for.
TEST_F(RenderTest, AGrowingTextTakesAFewTexturesAndStillGrowsSmoothly) {
    if (!std::filesystem::exists(NAILSPA_FONT)) GTEST_SKIP() << "font " << NAILSPA_FONT << " not installed";
    SpriteStore store(root_);
    TextCache texts(NAILSPA_FONT);
    GlRenderer renderer;
    auto lit_width = [](const Image& img) {
        int x0 = img.width, x1 = -1;
        for (int y = 250; y < 550; ++y)
            for (int x = 0; x < img.width; ++x)
                if (pixel(img, x, y)[1] > 128) x0 = std::min(x0, x), x1 = std::max(x1, x);
        return x1 - x0;
    };
    int last_width = 0;
    for (int i = 0; i <= 80; ++i) {
        DrawList f = empty_frame();
        DrawUi t;
        // Box and letters grow together, as under a growing object: 50 to 100 window pixels.
        const float grow = 1 + static_cast<float>(i) / 80;
        t.size = {400 * grow, 150 * grow};
        t.text = "Hello";
        t.font_size = 40 * grow;
        t.color = kGreen;
        f.ui = {t};
        renderer.render(f, 1280, 800, store, texts);
        texts.end_frame();
        if (i % 8 == 0) {
            const auto img = renderer.read_pixels();
            ASSERT_TRUE(img.has_value());
            const int width = lit_width(*img);
            EXPECT_GT(width, last_width) << t.font_size;
            last_width = width;
        }
    }
    // 81 sizes, about 40 distinct pixel sizes: made at a sixteenth apart, a dozen or so.
    EXPECT_LE(texts.entry_count(), 16u);
    EXPECT_GE(texts.entry_count(), 6u);
}

TEST_F(RenderTest, OverlaysCoverTheWholeWindowIncludingBars) {
    DrawList f = empty_frame();
    f.camera.aspect = 1.5f;
    DrawOverlay ad;
    ad.x = 0;
    ad.y = 0;
    ad.w = 0.5f;
    ad.h = 0.5f;
    ad.color = kBlue;
    ad.text = "TEST AD";
    ad.font_px = 40;
    f.overlays = {ad};
    const Image img = draw(f);
    EXPECT_TRUE(near(pixel(img, 10, 10), {0, 0, 255, 255}));  // in the left bar
    EXPECT_TRUE(near(pixel(img, 630, 390), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(img, 660, 410), {0, 0, 0, 255}));
    if (std::filesystem::exists(NAILSPA_FONT)) {
        int bright = 0;  // the label is light on a dark panel
        for (int y = 180; y < 220; ++y) {
            for (int x = 220; x < 420; ++x) bright += pixel(img, x, y)[0] > 200 ? 1 : 0;
        }
        EXPECT_GT(bright, 50);
    }
}

}  // namespace
// Two adjacent nails from a real scene: each nail's paint tiles reach past its outline, and
// each nail's paint stops at its own outline; the mask change costs one draw call each.
TEST_F(RenderTest, EachMaskClipsOnlyTheSpritesBelowIt) {
    app::Options o;
    o.content_dir = root_.string();
    testing_support::TestGame game(o);
    ASSERT_TRUE(game.load_json(two_nails::kScene));
    game.frames(1);
    const Image img = draw(game.world().build_draw_list());
    for (const auto& p : two_nails::kProbes) {
        EXPECT_TRUE(near(pixel(img, static_cast<int>(640 + 100 * p.x), static_cast<int>(400 - 100 * p.y)),
                         {p.r, p.g, p.b, 255}))
            << p.where;
    }
    EXPECT_EQ(backend_->last_frame_stats().sprites, 6);
    EXPECT_EQ(backend_->last_frame_stats().draw_calls, 4);  // left mask, left tiles, right mask, right tiles
}

TEST_F(RenderTest, OverlappingMasksKeepTheirOwnShapes) {
    // Two overlapping circles; the later mask must not take the overlap from the first.
    DrawList f = empty_frame();
    f.masks = {{"circle", {2, 0, 0, 2, 0, 0}}, {"circle", {2, 0, 0, 2, 1, 0}}};
    DrawSprite a = sprite("white", 0, 0, 4, kGreen, MaskMode::InsideMask);
    a.mask_index = 0;
    DrawSprite b = sprite("white", 2, 0, 0.6f, kRed, MaskMode::InsideMask);  // x 1.7 .. 2.3
    b.mask_index = 1;
    DrawSprite again = sprite("white", -0.5f, 0, 0.4f, kBlue, MaskMode::InsideMask);
    again.mask_index = 0;
    f.sprites = {a, b, again};
    const Image img = draw(f);
    EXPECT_TRUE(near(pixel(img, 640 + 50, 400), {0, 255, 0, 255}));   // in both circles: the first's paint
    EXPECT_TRUE(near(pixel(img, 640 + 150, 400), {0, 0, 0, 255}));    // only in the second: not the first's
    EXPECT_TRUE(near(pixel(img, 640 + 190, 400), {255, 0, 0, 255}));   // the second's own sprite
    EXPECT_TRUE(near(pixel(img, 640 + 210, 400), {0, 0, 0, 255}));     // past the second circle
    EXPECT_TRUE(near(pixel(img, 640 - 50, 400), {0, 0, 255, 255}));    // back to the first mask later on
}

}  // namespace engine::sdl::test
