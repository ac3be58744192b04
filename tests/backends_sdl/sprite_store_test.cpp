// Sprite textures and text caches follow the scenes and stay within their bounds.
#include <memory>
#include <thread>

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
    store.preload({"white", "circle", "broken", "no/such"});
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
    SpriteStore store(root);
    TextCache texts("");
    GlRenderer renderer;
    store.preload({"tall"});
    int frames = 0;
    for (; store.pending_count() > 0 && frames < 100000; ++frames) store.end_frame(std::chrono::microseconds(1));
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
    EXPECT_EQ(store.rasterised_count(), 1);
    std::filesystem::remove_all(root);
}

TEST_F(SpriteStoreTest, AReleasedScenesTexturesAreFreed) {
    const auto root = make_content_root("scenes");
    SpriteStore store(root);
    const auto title = scene_sprites(root, 0), menu = scene_sprites(root, 1), spa = scene_sprites(root, 2);
    store.preload(title);
    std::weak_ptr<const Texture> title_texture = store.get(title[0]);
    ASSERT_FALSE(title_texture.expired());

    store.preload(menu);  // being prepared while the title still shows
    store.get(title[0]);
    for (auto& n : menu) store.get(n);
    EXPECT_FALSE(title_texture.expired());

    store.preload(menu);  // the menu loaded: the title is no longer drawn
    for (auto& n : menu) store.get(n);
    store.preload(spa);   // the next one prepared
    EXPECT_TRUE(title_texture.expired());
    EXPECT_EQ(store.texture_count(), menu.size());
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
    store.preload(all);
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
        // As the loading screen does: prepare the next scene, then load it.
        const auto names = scene_sprites(root, scene);
        store.preload(names);
        store.preload(names);
        for (int frame = 0; frame < 5; ++frame) {
            for (auto& n : names) store.get(n);
            // A growing title and a counting label, as scenes draw them.
            for (int i = 0; i < 20; ++i) {
                texts.get("Hello", 20 + scene * 5 + frame, 0, TextAlign::Center);
                texts.get(std::to_string(scene * 100 + frame * 20 + i), 24, 0, TextAlign::Left);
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
