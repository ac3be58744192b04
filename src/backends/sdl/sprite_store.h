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
    // Uploads finished background rasters, for at most `budget` of this thread's time.
    void end_frame(std::chrono::microseconds budget = std::chrono::microseconds(3000));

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

    // Decoded RGBA pixels before upload (ok false: could not be had, already logged).
    struct Raster {
        std::shared_ptr<const RasterPixels> pixels;  // shared with the disk write, not copied
        bool ok = false;
        bool from_svg = false;
        bool from_cache = false;
        std::string svg_text;  // set when freshly rasterised: the key to keep it under
    };

private:
    struct Entry {
        TexturePtr texture;
        bool from_svg = false;
        bool picture = false;     // handed over in memory: kept until replaced
        float scale = 0;
        std::uint64_t generation = 0;  // the last generation that listed or drew it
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
    Raster rasterise(const std::string& name, float scale) const;
    void count(const Raster& raster);
    Entry upload(Raster raster, float scale);
    // Moves a pending sprite on: with `wait`, to the end; else until `until`. True when done.
    bool advance(Pending& p, bool wait, std::chrono::steady_clock::time_point until);
    Entry finished(Pending& p) const;

    static constexpr int kStripRows = 128;
    void release_old();

    std::filesystem::path root_;
    float scale_ = 1;
    std::uint64_t generation_ = 1;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Pending> pending_;
    int rasterised_ = 0, cache_hits_ = 0;
    RasterCache cache_;
    WorkerPool workers_;  // last: joined before anything its jobs use goes
};

}  // namespace engine::sdl
