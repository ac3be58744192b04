// At odd window sizes from 800x480 to 3840x2160, every SVG sprite a scene draws is held
// as a texture of exactly the size the SVG loader makes for the size asked of it, whether
// freshly rasterised or read back from the disk cache: the loader keeps the SVG's aspect
// ratio and rounds, and a texture of any other size shears its rows.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <set>

#include "backends/sdl/asset_files.h"
#include "backends/sdl/sdl_backend.h"
#include "platform/core/world.h"
#include "platform/services/files.h"
#include "support/window_fill.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The size the loader makes of this SVG asked for at this raster scale and level.
std::optional<engine::sdl::PixelSize> loader_size(const fs::path& svg, float scale, int level) {
    auto bytes = engine::read_file(svg);
    if (!bytes.ok()) return std::nullopt;
    const std::string text(bytes.value.begin(), bytes.value.end());
    const auto declared = engine::sdl::svg_declared_size(text);
    if (!declared) return std::nullopt;
    const auto asked = engine::sdl::svg_raster_size(*declared, scale / static_cast<float>(1 << level),
                                                    engine::sdl::SpriteStore::kMaxRasterSide);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, asked.width, asked.height);
    SDL_RWclose(rw);
    if (!s) return std::nullopt;
    engine::sdl::PixelSize made{s->w, s->h};
    SDL_FreeSurface(s);
    return made;
}

}  // namespace

TEST(RasterSizes, EveryUploadedSpriteHasTheSizeTheLoaderMadeAtOddWindowSizes) {
    const WindowSize sizes[] = {{800, 480}, {1023, 767}, {1366, 768}, {2048, 1536}, {2400, 1080}, {3840, 2160}};
    const fs::path cache = fs::temp_directory_path() / ("nailspa_raster_sizes_" + std::to_string(::getpid()));
    for (const WindowSize size : sizes)
        for (const char* scene : {"MainScene", "LoadingScene", "Nail_Art_Scene"}) {
            SCOPED_TRACE(std::string(scene) + " at " + size.text());
            TestGame g(window_of(size));
            ASSERT_TRUE(g.load(scene));
            g.seconds(0.5);
            const engine::DrawList frame = g.world().build_draw_list();
            std::set<std::string> names;
            for (const auto& s : frame.sprites) names.insert(s.sprite);
            for (const auto& m : frame.masks) names.insert(m.sprite);
            for (const auto& u : frame.ui)
                if (!u.sprite.empty()) names.insert(u.sprite);
            // Fresh rasters first, then the same read back from the disk cache.
            for (const char* pass : {"rasterised", "from the disk cache"}) {
                SCOPED_TRACE(pass);
                engine::SdlBackendOptions o;
                o.width = size.w;
                o.height = size.h;
                o.hidden = true;
                o.vsync = false;
                o.audio = false;
                o.content_root = g.world().content().root();
                o.raster_cache = cache;
                o.program_cache.clear();
                std::optional<engine::SdlBackend> window;
                try {
                    window.emplace(o);
                } catch (const std::exception& e) {
                    GTEST_SKIP() << "no display for a GL ES window (run under xvfb-run): " << e.what();
                }
                if (window->pixel_width() != size.w || window->pixel_height() != size.h)
                    GTEST_SKIP() << "the window came out " << window->pixel_width() << "x" << window->pixel_height();
                window->render(frame);
                int checked = 0;
                for (const auto& name : names) {
                    const auto svg = engine::sdl::find_asset(o.content_root, "sprites", name, {".svg"});
                    if (!svg) continue;  // a PNG or a picture in memory: uploaded as it is
                    for (const auto& held : window->sprite_store().held(name)) {
                        const auto made = loader_size(*svg, held.scale, held.level);
                        ASSERT_TRUE(made) << name;
                        EXPECT_EQ(held.width, made->width) << name << " level " << held.level;
                        EXPECT_EQ(held.height, made->height) << name << " level " << held.level;
                        ++checked;
                    }
                }
                EXPECT_GE(checked, 3) << "the scene's sprites were drawn";
            }
        }
    std::error_code ec;
    fs::remove_all(cache, ec);
}
