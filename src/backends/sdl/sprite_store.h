// Sprite textures by asset name: SVGs rasterised at the screen's density, PNGs as they are,
// and pictures handed over in memory. A sprite that cannot be loaded is logged once and
// then draws nothing.
//
// SVG rasters are kept on disk between runs (RasterCache). Preloading hands the rasterising
// and the disk reads to worker threads; finished pictures are uploaded a few
// at a time at the end of each frame, and a sprite wanted before its turn is waited for
// alone, so a first frame waits only for what it shows. Textures follow the scenes: each
// preload (a scene loading, or the loading screen preparing the next) starts a new
// generation, and textures neither listed nor drawn in this or the last generation go.
//
// Texture bytes are also bounded: a large background raster that would pass the bound (with
// the textures held and the large rasters on their way) is not made, and when the textures held pass
// it, those drawn longest ago (or never) go first; nothing drawn in the frame just ended
// goes. A sprite dropped so comes back from
// the disk cache when it is next drawn, which a scene of many large alternatives (a
// background or glove for each choice) needs, as it shows one of them at a time.
#pragma once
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

#include "backends/sdl/gl_objects.h"
#include "backends/sdl/raster_cache.h"
#include "platform/core/image.h"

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

    // The texture for a sprite, loading it on first use; null if it cannot be had.
    const TexturePtr& get(const std::string& name);
    // Starts a generation and rasterises these sprites in the background.
    void preload(const std::vector<std::string>& names);
    void set_image(const std::string& name, const Image& image);
    // Uploads finished background rasters, for at most `budget` of this thread's time, and
    // ends the frame: textures beyond the byte bound that it did not draw go.
    void end_frame(std::chrono::microseconds budget = std::chrono::microseconds(3000));
    void set_max_texture_bytes(std::size_t bytes);
    std::size_t max_texture_bytes() const { return max_bytes_; }

    // SVG pixels per SVG px (1 when 100 window pixels show one world unit). SVGs rasterised
    // at a noticeably different scale are rasterised again on their next use.
    void set_raster_scale(float scale);
    float raster_scale() const { return scale_; }

    // Textures held, and their pixel bytes.
    std::size_t texture_count() const;
    std::size_t texture_bytes() const;
    std::size_t pending_count() const { return pending_.size(); }
    // SVGs rasterised, and SVG rasters read from the disk cache, since the store was made.
    int rasterised_count() const { return rasterised_; }
    int cache_hit_count() const { return cache_hits_; }

    static constexpr int kMaxRasterSide = 2048;
    // A few full-screen pictures and a scene's smaller sprites at 1280 x 800.
    static constexpr std::size_t kDefaultMaxTextureBytes = 48u << 20;
    // Only rasters of this size on (a quarter of the screen and up) wait for room: a scene's
    // many small sprites are always made, as its first frame shows most of them.
    static constexpr std::size_t kLargeRasterBytes = 1u << 20;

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

    // Decoded RGBA pixels before upload (ok false: could not be had, already logged).
    struct Raster {
        std::shared_ptr<const RasterPixels> pixels;  // shared with the disk write, not copied
        bool ok = false;
        bool from_svg = false;
        bool from_cache = false;
        std::string svg_text;  // set when freshly rasterised: the key to keep it under
        bool no_room = false;  // not made for want of room: loaded when first drawn
        std::shared_ptr<const void> reservation;
    };

private:
    struct Entry {
        TexturePtr texture;
        bool from_svg = false;
        bool picture = false;     // handed over in memory: kept until replaced
        float scale = 0;
        std::uint64_t generation = 0;  // the last generation that listed or drew it
        std::uint64_t drawn_frame = 0;  // the last frame that drew it; 0: never
    };
    // A sprite on its way: rasterised by a worker, then uploaded a strip of rows at a time
    // so that no single frame takes a whole large picture.
    struct Pending {
        std::future<Raster> future;
        float scale = 0;
        std::optional<Raster> raster;  // once the worker is done
        TexturePtr texture;            // filled from the top, rows_done so far
        int rows_done = 0;
    };
    // From a worker, `room` bounds it; null for a sprite wanted now.
    Raster rasterise(const std::string& name, float scale, Room* room = nullptr) const;
    void count(const Raster& raster);
    Entry upload(Raster raster, float scale);
    // Moves a pending sprite on: with `wait`, to the end; else until `until`. True when done.
    bool advance(Pending& p, bool wait, std::chrono::steady_clock::time_point until);
    Entry finished(Pending& p) const;

    static constexpr int kStripRows = 128;
    void release_old();
    void evict_over_bound();

    std::filesystem::path root_;
    Room room_;  // before anything that holds rasters
    float scale_ = 1;
    std::uint64_t generation_ = 1;
    std::uint64_t frame_ = 1;
    std::size_t max_bytes_ = kDefaultMaxTextureBytes;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Pending> pending_;
    int rasterised_ = 0, cache_hits_ = 0;
    RasterCache cache_;
    WorkerPool workers_;  // last: joined before anything its jobs use goes
};

}  // namespace engine::sdl
