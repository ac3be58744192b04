// Sprite textures and text caches follow the scenes and stay within their bounds.
#include <memory>
#include <thread>

#include <SDL_image.h>

#include "backends/sdl/asset_files.h"
#include "render_fixture.h"

namespace engine::sdl::test {
namespace {

// A scene's worth of sprites: three small squares of its own.
std::vector<std::string> scene_sprites(const std::filesystem::path& root, int scene) {
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "scene" + std::to_string(scene) + "/s" + std::to_string(i);
        write_file(root / "sprites" / (name + ".svg"),
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#f0f"/></svg>)");
        names.push_back(name);
    }
    return names;
}

using SpriteStoreTest = RenderTest;

TEST_F(SpriteStoreTest, PreloadedSpritesMatchLoadedOnesAndBadOnesStayNull) {
    SpriteStore store(root_);
    store.preload(shown({"white", "circle", "broken", "no/such"}));
    store.end_frame(std::chrono::microseconds(0));  // nothing waits for the workers
    const TexturePtr& white = store.get("white");   // waits for this one alone
    ASSERT_TRUE(white);
    EXPECT_EQ(white->width, 100);
    EXPECT_EQ(white->height, 100);
    EXPECT_FALSE(store.get("broken"));
    EXPECT_FALSE(store.get("no/such"));
    // The rest is uploaded at the ends of frames.
    for (int i = 0; i < 1000 && store.pending_count() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        store.end_frame();
    }
    EXPECT_EQ(store.pending_count(), 0u);
    EXPECT_EQ(store.texture_count(), 2u);
}

TEST_F(SpriteStoreTest, ALargeSpriteUploadedAStripAtATimeDrawsWhole) {
    const auto root = make_content_root("strips");
    // 800 rows: several strips. Red above, blue below.
    write_file(root / "sprites/tall.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="800">)"
               R"(<rect width="100" height="400" fill="#ff0000"/><rect y="400" width="100" height="400" fill="#0000ff"/></svg>)");
    // The first run rasterises it; the second reads it from the disk cache a strip at a time.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        SpriteStore store(root, root / "cache");
        TextCache texts("");
        GlRenderer renderer;
        store.preload(shown({"tall"}));
        int frames = 0;
        for (; store.pending_count() > 0 && frames < 50000; ++frames) {
            store.end_frame(std::chrono::microseconds(1));
            std::this_thread::sleep_for(std::chrono::microseconds(100));  // the worker's turn
        }
        EXPECT_EQ(store.pending_count(), 0u);  // a strip takes longer than the budget: one a frame
        DrawList f = empty_frame();
        f.sprites = {sprite("tall", 0, 0, 1)};
        f.sprites[0].world = {1, 0, 0, 8, 0, 0};
        renderer.render(f, 1280, 800, store, texts);
        const auto img = renderer.read_pixels();
        ASSERT_TRUE(img.has_value());
        EXPECT_TRUE(near(pixel(*img, 640, 20), {255, 0, 0, 255}));
        EXPECT_TRUE(near(pixel(*img, 640, 390), {255, 0, 0, 255}));
        EXPECT_TRUE(near(pixel(*img, 640, 410), {0, 0, 255, 255}));
        EXPECT_TRUE(near(pixel(*img, 640, 780), {0, 0, 255, 255}));
        EXPECT_EQ(store.rasterised_count(), run == 0 ? 1 : 0);
        EXPECT_EQ(store.cache_hit_count(), run == 0 ? 0 : 1);
    }  // each store's workers finish the disk write before it goes
    std::filesystem::remove_all(root);
}

// The SVG loader keeps a sprite's aspect ratio and rounds, so it can return a raster a pixel
// or two off the size asked for (513x47 at 1.2 asks 616x56). Each texture takes the raster's
// own size, fresh and from the disk cache, so its rows line up: a sprite split into a left
// and a right half keeps its edge in the same column from the top row to the bottom one.
TEST_F(SpriteStoreTest, ARasterTheLoaderRoundsKeepsItsOwnSizeAndItsRowsLineUp) {
    const auto root = make_content_root("rounded");
    struct Case {
        const char* name;
        int width, height;
        float scale;
    } cases[] = {{"wide", 513, 47, 1.2f}, {"tall", 52, 365, 1.25f}, {"square", 196, 196, 1.2f}};
    for (const Case& c : cases) {
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(c.width) +
                                "\" height=\"" + std::to_string(c.height) + "\"><rect width=\"" +
                                std::to_string(c.width / 2.0) + "\" height=\"" + std::to_string(c.height) +
                                "\" fill=\"#ff0000\"/><rect x=\"" + std::to_string(c.width / 2.0) + "\" width=\"" +
                                std::to_string(c.width / 2.0) + "\" height=\"" + std::to_string(c.height) +
                                "\" fill=\"#0000ff\"/></svg>";
        write_file(root / "sprites" / (std::string(c.name) + ".svg"), svg);
    }
    for (int run = 0; run < 2; ++run) {
        SpriteStore store(root, root / "cache");
        TextCache texts("");
        GlRenderer renderer;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (run == 0 ? " rasterised" : " from the disk cache"));
            store.set_raster_scale(c.scale);
            const TexturePtr& tex = store.get(c.name);
            ASSERT_TRUE(tex);
            // What the loader itself makes of this size.
            const PixelSize asked = svg_raster_size({static_cast<float>(c.width), static_cast<float>(c.height)}, c.scale, 4096);
            SDL_RWops* rw = SDL_RWFromFile((root / "sprites" / (std::string(c.name) + ".svg")).c_str(), "rb");
            SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, asked.width, asked.height);
            SDL_RWclose(rw);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(tex->width, made->w);
            EXPECT_EQ(tex->height, made->h);
            SDL_FreeSurface(made);
            // Drawn 4 x 4 units (400 px) over the middle of the view: the red-blue edge is
            // the same column at the top and the bottom.
            DrawList f = empty_frame();
            f.sprites = {sprite(c.name, 0, 0, 4)};
            renderer.render(f, 1280, 800, store, texts);
            const auto img = renderer.read_pixels();
            ASSERT_TRUE(img.has_value());
            auto edge = [&](int y) {
                for (int x = 440; x < 840; ++x)
                    if (pixel(*img, x, y)[2] > pixel(*img, x, y)[0]) return x;
                return -1;
            };
            EXPECT_NEAR(edge(205), 640, 2);
            EXPECT_NEAR(edge(595), 640, 2);
        }
        EXPECT_EQ(store.cache_hit_count(), run == 0 ? 0 : 3);
    }
    std::filesystem::remove_all(root);
}

// Frames of a scene that draws `names`, each at its full size.
void draw_frames(SpriteStore& store, const std::vector<std::string>& names, std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        for (auto& n : names) store.get(n);
        store.end_frame();
    }
}

TEST_F(SpriteStoreTest, AReleasedScenesTexturesAreFreed) {
    const auto root = make_content_root("scenes");
    SpriteStore store(root);
    const auto title = scene_sprites(root, 0), menu = scene_sprites(root, 1);
    store.preload(shown(title));
    std::weak_ptr<const Texture> title_texture = store.get(title[0]);
    ASSERT_FALSE(title_texture.expired());

    store.preload(shown(menu));  // being prepared while the title still shows
    draw_frames(store, {title[0]}, SpriteStore::kKeepFrames * 2);
    EXPECT_FALSE(title_texture.expired());

    store.preload(shown(menu));  // the menu loaded: the title is no longer drawn
    draw_frames(store, menu, SpriteStore::kKeepFrames);
    EXPECT_FALSE(title_texture.expired());  // kept a moment, in case it comes back
    draw_frames(store, menu, 2);
    EXPECT_TRUE(title_texture.expired());
    EXPECT_EQ(store.texture_count(), menu.size());

    // A picture handed over in memory cannot be made again: it stays while drawn, and goes
    // once two scenes have come since it was last drawn.
    Image picture;
    picture.width = picture.height = 2;
    picture.rgba.assign(16, 255);
    store.set_image("screenshots/shown", picture);
    std::weak_ptr<const Texture> shot = store.get("screenshots/shown");
    draw_frames(store, menu, SpriteStore::kKeepFrames * 2);
    store.preload(shown(menu));
    draw_frames(store, menu, 2);
    EXPECT_FALSE(shot.expired());
    store.preload(shown(menu));
    draw_frames(store, menu, 2);
    EXPECT_TRUE(shot.expired());
    std::filesystem::remove_all(root);
}

// A sprite drawn small is made small: a button's icon of a background costs an icon's bytes,
// and the full size stands in only until the small one is ready, then goes.
TEST_F(SpriteStoreTest, ASpriteDrawnSmallIsMadeSmallAndTheLargerSizeGoes) {
    const auto root = make_content_root("levels");
    write_file(root / "sprites/bg.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="400"><rect width="800" height="400" fill="#0f0"/></svg>)");
    SpriteStore store(root);
    struct Case {
        Vec2 drawn;
        int width;
    };
    // Rasters stay about as large as drawn: full, half, quarter, eighth, and no smaller.
    for (const Case& c : {Case{{800, 400}, 800}, Case{{390, 200}, 400}, Case{{150, 75}, 200}, Case{{100, 50}, 100},
                          Case{{20, 10}, 100}, Case{{0, 0}, 800}}) {
        SpriteStore fresh(root);
        const TexturePtr& t = fresh.get("bg", c.drawn);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width, c.width) << c.drawn.x;
    }

    std::weak_ptr<const Texture> full = store.get("bg");
    ASSERT_EQ(full.lock()->width, 800);
    // Drawn as an icon: the full size stands in while the eighth is made in the background.
    EXPECT_EQ(store.get("bg", {84, 42}).get(), full.lock().get());
    for (int i = 0; i < 2000 && store.pending_count() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        store.end_frame();
    }
    ASSERT_EQ(store.get("bg", {84, 42})->width, 100);
    for (std::uint64_t i = 0; i <= SpriteStore::kKeepFrames + 1; ++i) {
        store.get("bg", {84, 42});
        store.end_frame();
    }
    EXPECT_TRUE(full.expired());
    EXPECT_EQ(store.texture_bytes(), 100u * 50 * 4);

    // The scene's content names it at a quarter of its size: it is prepared at a quarter.
    SpriteStore prepared(root);
    prepared.preload({{"bg", 0.25f, true}});
    EXPECT_EQ(prepared.get("bg", {200, 100})->width, 200);
    EXPECT_EQ(prepared.rasterised_count(), 1);
    std::filesystem::remove_all(root);
}

// Full-screen-sized pictures (600 x 600 px, 1.4 MB each): large enough to wait for room.
std::vector<std::string> large_sprites(const std::filesystem::path& root, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string name = "big/b" + std::to_string(i);
        write_file(root / "sprites" / (name + ".svg"),
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600"><rect width="600" height="600" fill="#0)" +
                       std::to_string(i) + R"(f"/></svg>)");
        names.push_back(name);
    }
    return names;
}

void settle(SpriteStore& store) {
    for (int i = 0; i < 2000 && store.pending_count() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        store.end_frame();
    }
}

// A window made larger wants sharper rasters: the old one is drawn on until the new one is
// ready, then goes.
TEST_F(SpriteStoreTest, ARasterScaleChangeRemakesSpritesInTheBackground) {
    SpriteStore store(root_);
    std::weak_ptr<const Texture> old = store.get("white");
    ASSERT_EQ(old.lock()->width, 100);
    store.set_raster_scale(2);
    EXPECT_EQ(store.get("white").get(), old.lock().get());
    for (int i = 0; i < 2000 && store.get("white")->width != 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        store.end_frame();
    }
    EXPECT_EQ(store.get("white")->width, 200);
    store.end_frame();
    EXPECT_TRUE(old.expired());
}

TEST_F(SpriteStoreTest, LargeSpritesBeyondTheByteBoundWaitUntilDrawnAndTheLeastRecentlyDrawnGo) {
    const auto root = make_content_root("bound");
    const auto cache = root / "cache";
    const auto big = large_sprites(root, 6);
    const auto small = scene_sprites(root, 0);
    constexpr std::size_t kOne = 600 * 600 * 4;
    SpriteStore store(root, cache);
    store.set_max_texture_bytes(3 * kOne + kOne / 2);
    std::vector<std::string> all = big;
    all.insert(all.end(), small.begin(), small.end());
    store.preload(shown(all));
    settle(store);
    // Every small sprite, and large ones only up to the bound.
    EXPECT_EQ(store.texture_count(), small.size() + 3);
    EXPECT_LE(store.texture_bytes(), store.max_texture_bytes());

    // Each large one drawn in turn, a frame apiece: each is whole when drawn, and the bound
    // holds by letting go of the one drawn longest ago.
    const int rasterised = store.rasterised_count(), hits = store.cache_hit_count();
    for (int round = 0; round < 2; ++round) {
        // The workers write fresh rasters to the disk after handing them over: let them.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (const auto& name : big) {
            const TexturePtr& t = store.get(name);
            ASSERT_TRUE(t) << name;
            EXPECT_EQ(t->width, 600);
            std::weak_ptr<const Texture> drawn = t;
            store.end_frame();
            EXPECT_FALSE(drawn.expired()) << name;  // drawn in the frame just ended
            EXPECT_LE(store.texture_bytes(), store.max_texture_bytes());
        }
    }
    // The three without room were rasterised when first drawn; every later return of a
    // sprite let go came from the disk cache.
    EXPECT_EQ(store.rasterised_count() - rasterised, 3);
    EXPECT_GE(store.cache_hit_count() - hits, 6);

    // What one frame draws stays, even beyond the bound; it goes once no longer drawn.
    store.set_max_texture_bytes(kOne);
    std::weak_ptr<const Texture> first = store.get(big[0]), second = store.get(big[1]);
    store.end_frame();
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(second.expired());
    store.get(big[1]);
    store.end_frame();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    std::filesystem::remove_all(root);
}

TEST_F(SpriteStoreTest, CachesStayWithinTheirBoundsOverTwentySceneChanges) {
    const auto root = make_content_root("bounds");
    SpriteStore store(root);
    TextCache texts(NAILSPA_FONT);
    const bool font = std::filesystem::exists(NAILSPA_FONT);
    std::size_t most_textures = 0, most_fonts = 0, most_texts = 0;
    for (int scene = 0; scene < 20; ++scene) {
        // As the loading screen does: prepare the next scene, then load it; each scene shows
        // for a little over a second.
        const auto names = scene_sprites(root, scene);
        store.preload(shown(names));
        store.preload(shown(names));
        for (std::uint64_t frame = 0; frame < SpriteStore::kKeepFrames + 10; ++frame) {
            for (auto& n : names) store.get(n);
            // A growing title and a counting label, as scenes draw them.
            for (int i = 0; i < 20 && frame < 5; ++i) {
                texts.get("Hello", 20 + scene * 5 + static_cast<int>(frame), 0, TextAlign::Center);
                texts.get(std::to_string(scene * 100 + static_cast<int>(frame) * 20 + i), 24, 0, TextAlign::Left);
            }
            texts.end_frame();
            store.end_frame();
            most_textures = std::max(most_textures, store.texture_count());
            most_fonts = std::max(most_fonts, texts.font_count());
            most_texts = std::max(most_texts, texts.entry_count());
        }
    }
    EXPECT_LE(most_textures, 6u);  // the scene shown and the one being prepared
    EXPECT_EQ(store.texture_count(), 3u);
    if (font) {
        EXPECT_GT(most_fonts, 1u);
        EXPECT_LE(most_fonts, TextCache::kMaxFonts);
        EXPECT_GT(most_texts, 100u);
        EXPECT_LE(most_texts, TextCache::kMaxEntries);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::sdl::test
