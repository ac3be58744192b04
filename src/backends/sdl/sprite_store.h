// Sprite textures by asset name: SVGs rasterised at the screen's density, PNGs as they are,
// and pictures handed over in memory. A sprite that cannot be loaded is logged once and
// then draws nothing.
//
// Sizes: an SVG drawn at half its full size or less is made at a half, a quarter or an
// eighth of it (its "level"), so a background shown as a button's icon costs an icon's
// bytes. Until the level a sprite wants is ready, a level it has is drawn in its place and
// the wanted one is made in the background; a sprite with none is waited for.
//
// SVG rasters are kept on disk between runs (RasterCache). Preloading hands the rasterising
// and the finding of kept rasters to worker threads; finished rasters are uploaded a strip at
// a time at the end of each frame (those kept on disk read straight from the file, never
// whole in memory), and a sprite wanted before its turn is waited for alone, so a first frame waits
// only for what it shows. Sprites a scene only offers (a list of backgrounds to choose from)
// are made ready on disk, not uploaded.
//
// Textures follow the scenes: each preload (a scene loading, or the loading screen preparing
// the next) starts a generation, and the sprites it does not list that were not drawn in the
// frame before go with it. Later, a texture goes once its sprite is not listed by the current
// generation and it has not been drawn for kKeepFrames frames (the loading screen's, once the
// scene it prepared shows), or once another level of its sprite is drawn in its place for as
// long. Texture bytes are also bounded: a large raster that would pass the bound is not made
// ahead, and when the textures held pass it, those drawn longest ago (or never) go first;
// nothing drawn in the frame just ended goes. A texture dropped so comes back from the disk
// cache when it is next drawn.
//
// Rasters up to Atlas::max_side() pixels a side are uploaded onto shared atlas pages (a few
// megabytes each), so that a scene's many small pieces draw in a few calls; the bytes
// counted against the bound are the sprites' own, not the pages'.
#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backends/sdl/asset_files.h"
#include "backends/sdl/gl_objects.h"
#include "backends/sdl/raster_cache.h"
#include "platform/core/image.h"
#include "platform/core/math.h"
#include "platform/render/sprite_use.h"

namespace engine::sdl {

// A few threads running queued jobs in order; joined on destruction (jobs not started are
// dropped, their futures report broken promises).
class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();
    void post(std::function<void()> job);
    // Several at once, in order, waking the threads once.
    void post(std::vector<std::function<void()>> jobs);

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class SpriteStore {
public:
    // An empty cache folder: no disk cache.
    explicit SpriteStore(std::filesystem::path content_root, std::filesystem::path cache_folder = {});
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;
    ~SpriteStore();

    // The texture to draw a sprite with, `drawn` window pixels wide and high (zero: at its
    // full size), loading it on first use; null if it cannot be had.
    const TexturePtr& get(const std::string& name, Vec2 drawn = {});
    // Starts a generation: rasterises the shown sprites in the background at the size they
    // are shown at, and makes the offered ones ready in the disk cache.
    void preload(const std::vector<SpriteUse>& uses);
    void set_image(const std::string& name, const Image& image);
    // Uploads finished background rasters, for at most `budget` of this thread's time, and
    // ends the frame: textures left behind, or beyond the byte bound and not drawn, go.
    void end_frame(std::chrono::microseconds budget = std::chrono::microseconds(3000));
    void set_max_texture_bytes(std::size_t bytes);
    std::size_t max_texture_bytes() const { return max_bytes_; }

    // SVG pixels per SVG px (1 when 100 window pixels show one world unit). SVGs rasterised
    // at a noticeably different scale are made again in the background on their next use.
    void set_raster_scale(float scale);
    float raster_scale() const { return scale_; }

    // Textures held, and their pixel bytes.
    std::size_t texture_count() const;
    std::size_t texture_bytes() const;
    std::size_t pending_count() const { return pending_.size(); }
    std::size_t atlas_pages() const { return atlas_.page_count(); }
    // SVGs rasterised, and SVG rasters read from the disk cache, for uploads since the store
    // was made.
    int rasterised_count() const { return rasterised_; }
    int cache_hit_count() const { return cache_hits_; }
    // The sizes of a sprite held as textures, for checks that they match their rasters.
    struct Held { int level = 0; float scale = 0; int width = 0, height = 0; };
    std::vector<Held> held(const std::string& name) const;

    static constexpr int kMaxRasterSide = 2048;
    // Levels 0 (full size) to 3 (an eighth).
    static constexpr int kLevels = 4;
    // A few full-screen pictures and a scene's smaller sprites at 1280 x 800.
    static constexpr std::size_t kDefaultMaxTextureBytes = 32u << 20;
    // Only rasters of this size on (a quarter of the screen and up) wait for room: a scene's
    // many small sprites are always made, as its first frame shows most of them.
    static constexpr std::size_t kLargeRasterBytes = 1u << 20;
    // Frames a texture left behind (or replaced by another level) is kept: one second.
    static constexpr std::uint64_t kKeepFrames = 60;

    // The level to make an SVG of `full` pixels (at level 0) drawn at `drawn` pixels: the
    // smallest whose raster is still about as large as drawn. Zero `drawn`: level 0.
    static int level_for(Vec2 full, Vec2 drawn);
    // The same for a sprite shown at `scale` times its own size.
    static int level_for(float scale);

    // Bytes of background rasters on their way, against the bound; shared with the workers.
    class Room {
    public:
        // A share of the bound, given back when the last copy of the result goes; null
        // when there is no room.
        std::shared_ptr<const void> reserve(std::size_t bytes);
        void set(std::size_t textures, std::size_t max);

    private:
        std::mutex mutex_;
        std::size_t textures_ = 0, in_flight_ = 0, max_ = kDefaultMaxTextureBytes;
    };

    // A raster before upload: its pixels, or the disk cache file they are read from (ok
    // false: could not be had, already logged).
    struct Raster {
        std::shared_ptr<const RasterPixels> pixels;  // shared with the disk write, not copied
        std::shared_ptr<RasterCache::Reader> reader;
        int width = 0, height = 0;        // the pixels' own size
        PixelSize asked;                  // the size asked of the rasteriser: the disk cache's key
        int level = 0;
        std::optional<SvgSize> declared;  // an SVG's own size
        bool ok = false;
        bool from_svg = false;
        bool from_cache = false;
        std::string svg_text;  // set when freshly rasterised: the key to keep it under
        bool load_when_drawn = false;  // not made ahead (no room, or its file changed): made when drawn
        std::shared_ptr<const void> reservation;
    };

private:
    // One size of a sprite.
    struct Level {
        TexturePtr texture;
        float scale = 0;                // the raster scale it was made for
        std::uint64_t drawn_frame = 0;  // the last frame that drew it; 0: never
    };
    struct Sprite {
        std::array<Level, kLevels> levels;
        std::optional<SvgSize> declared;  // known once a raster of it has been read
        bool failed = false;              // could not be had: draws nothing, not retried while used
        bool picture = false;             // handed over in memory: level 0 only, not reloadable
        bool make_now = false;            // a background raster was not made for want of room
        std::uint64_t listed = 0;         // the last generation that listed it (pictures: or drew it)
        std::uint64_t used_frame = 0;     // the last frame that asked for it
    };
    // A sprite level on its way: rasterised or opened by a worker, then uploaded a strip of
    // rows at a time so that no single frame takes a whole large picture.
    struct Pending {
        std::string name;
        int level = 0;
        std::future<Raster> future;
        float scale = 0;
        std::optional<Raster> raster;  // once the worker is done
        std::shared_ptr<Texture> texture;  // filled from the top, rows_done so far
        int rows_done = 0;
        std::optional<RasterShape> shape;  // of the rows so far
    };
    // `level` < 0: chosen from `drawn` once the SVG's size is read. From a worker, `room`
    // bounds it; null for a sprite wanted now. A raster kept on disk is opened, not read.
    Raster rasterise(const std::string& name, float scale, int level, Vec2 drawn, Room* room = nullptr,
                     bool use_cache = true) const;
    // Rasterises an offered sprite into the disk cache if it is not there yet.
    void make_ready(const std::string& name, float scale) const;
    void count(const Raster& raster);
    // Installs a finished raster (or its failure) as the sprite's level.
    void install(Sprite& sprite, const Raster& raster, TexturePtr texture, float scale);
    // The texture of a raster now, read from its file or pixels; null if it cannot be had.
    TexturePtr upload(const Raster& raster);
    // Adds a pending level whose job goes into `jobs`, to be posted.
    void request(const std::string& name, int level, std::vector<std::function<void()>>& jobs);
    void request(const std::string& name, int level);
    Pending* pending(const std::string& name, int level);
    // Moves a pending sprite on: with `wait`, to the end; else until `until`. True when done.
    bool advance(Pending& p, bool wait, std::chrono::steady_clock::time_point until);
    // Takes a finished pending level off the list and installs it.
    void finish(std::size_t pending_index);

    static constexpr int kStripRows = 128;
    void release_unused();
    void evict_over_bound();

    std::filesystem::path root_;
    Room room_;  // before anything that holds rasters
    float scale_ = 1;
    std::uint64_t generation_ = 1;
    std::uint64_t frame_ = 1;
    std::size_t max_bytes_ = kDefaultMaxTextureBytes;
    std::unordered_map<std::string, Sprite> sprites_;
    std::vector<Pending> pending_;  // in the order asked for
    std::vector<std::uint8_t> strip_;  // rows read from the disk cache on their way to a texture
    const TexturePtr none_;            // what a sprite that cannot be had draws with
    int rasterised_ = 0, cache_hits_ = 0;
    RasterCache cache_;
    Atlas atlas_;  // small sprites' textures
    WorkerPool workers_;  // last: joined before anything its jobs use goes
};

}  // namespace engine::sdl
