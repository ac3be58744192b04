#include "backends/sdl/sprite_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "backends/sdl/asset_files.h"

namespace engine::sdl {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this] {
            while (true) {
                std::function<void()> job;
                {
                    std::unique_lock lock(mutex_);
                    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                    if (stopping_) return;
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                }
                job();
            }
        });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SpriteStore::Raster to_raster(SurfacePtr surface, const std::string& file) {
    SpriteStore::Raster r;
    if (!surface) {
        SDL_Log("sprite %s: cannot decode: %s", file.c_str(), SDL_GetError());
        return r;
    }
    // SVG rasters come out as RGBA already: only other formats take a converted copy.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) {
            SDL_Log("sprite %s: cannot convert: %s", file.c_str(), SDL_GetError());
            return r;
        }
    }
    const SDL_Surface* rgba = surface.get();
    auto pixels = std::make_shared<RasterPixels>();
    RasterPixels& px = *pixels;
    px.width = rgba->w;
    px.height = rgba->h;
    px.rgba.resize(static_cast<std::size_t>(px.width) * px.height * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < px.height; ++y) {
        std::memcpy(&px.rgba[static_cast<std::size_t>(y) * px.width * 4], src + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(px.width) * 4);
    }
    r.pixels = std::move(pixels);
    r.ok = true;
    return r;
}

SpriteStore::Raster load_svg(const std::filesystem::path& path, float scale, const RasterCache& cache,
                             SpriteStore::Room* room) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        SDL_Log("sprite %s: cannot read", path.c_str());
        return {};
    }
    const auto declared = svg_declared_size(text);
    if (!declared) {
        SDL_Log("sprite %s: no usable width/height or viewBox on <svg>", path.c_str());
        return {};
    }
    const PixelSize px = svg_raster_size(*declared, scale, SpriteStore::kMaxRasterSide);
    std::shared_ptr<const void> reservation;
    const std::size_t bytes = static_cast<std::size_t>(px.width) * px.height * 4;
    if (room != nullptr && bytes >= SpriteStore::kLargeRasterBytes) {
        reservation = room->reserve(bytes);
        if (!reservation) {
            SpriteStore::Raster r;
            r.no_room = true;
            return r;
        }
    }
    if (auto kept = cache.find(text, px.width, px.height)) {
        SpriteStore::Raster r;
        r.reservation = std::move(reservation);
        r.pixels = std::make_shared<const RasterPixels>(std::move(*kept));
        r.ok = r.from_svg = r.from_cache = true;
        return r;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, px.width, px.height));
    SDL_RWclose(rw);
    auto r = to_raster(std::move(surface), path.string());
    r.from_svg = true;
    r.reservation = std::move(reservation);
    if (r.ok) r.svg_text = std::move(text);
    return r;
}

// A few threads: enough that a scene's small sprites are ready beside its one or two large
// ones, few enough that the rasters in flight at once stay a small part of the memory.
unsigned worker_threads() {
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(n > 1 ? n - 1 : 1u, 1u, 4u);
}

}  // namespace

SpriteStore::SpriteStore(std::filesystem::path content_root, std::filesystem::path cache_folder)
    : root_(std::move(content_root)), cache_(std::move(cache_folder)), workers_(worker_threads()) {
    workers_.post([this] { cache_.prune(); });
}

// Pending rasters refer to nothing of the store but the root, which outlives the workers.
SpriteStore::~SpriteStore() = default;

SpriteStore::Raster SpriteStore::rasterise(const std::string& name, float scale, Room* room) const {
    if (!is_safe_asset_name(name)) {
        SDL_Log("sprite \"%s\": not a valid asset name; refused", name.c_str());
        return {};
    }
    const auto path = find_asset(root_, "sprites", name, {".svg", ".png"});
    if (!path) {
        SDL_Log("sprite %s: no file %s/sprites/%s.svg or .png", name.c_str(), root_.c_str(), name.c_str());
        return {};
    }
    if (path->extension() == ".svg") return load_svg(*path, scale, cache_, room);
    return to_raster(SurfacePtr(IMG_Load(path->c_str())), path->string());
}

void SpriteStore::count(const Raster& raster) {
    if (!raster.ok) return;
    if (raster.from_cache) ++cache_hits_;
    else if (raster.from_svg) ++rasterised_;
}

SpriteStore::Entry SpriteStore::upload(Raster raster, float scale) {
    Entry e;
    e.generation = generation_;
    count(raster);
    if (!raster.ok) return e;
    // A fresh raster is written to the disk cache by a worker, not on this thread.
    if (!raster.svg_text.empty() && cache_.enabled()) {
        workers_.post([this, text = std::move(raster.svg_text), px = raster.pixels] { cache_.store(text, *px); });
    }
    const RasterPixels& px = *raster.pixels;
    e.texture = upload_rgba(px.rgba.data(), px.width, px.height, px.width);
    e.from_svg = raster.from_svg;
    e.scale = raster.from_svg ? scale : 0;
    return e;
}

const TexturePtr& SpriteStore::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // Rasterising in the background already: wait for this one alone.
        if (auto p = pending_.find(name); p != pending_.end()) {
            advance(p->second, true, {});
            Entry e = p->second.raster->no_room ? upload(rasterise(name, scale_), scale_) : finished(p->second);
            pending_.erase(p);
            it = entries_.emplace(name, std::move(e)).first;
        } else {
            it = entries_.emplace(name, upload(rasterise(name, scale_), scale_)).first;
        }
    }
    Entry& e = it->second;
    if (e.from_svg && std::abs(e.scale / scale_ - 1) > 0.1f) {
        Entry fresh = upload(rasterise(name, scale_), scale_);
        // Keep the old raster if the file has gone bad since.
        if (fresh.texture) e = std::move(fresh);
        else e.scale = scale_;
    }
    e.generation = generation_;
    e.drawn_frame = frame_;
    return e.texture;
}

void SpriteStore::preload(const std::vector<std::string>& names) {
    ++generation_;
    for (const auto& n : names) {
        if (auto it = entries_.find(n); it != entries_.end()) {
            it->second.generation = generation_;
            continue;
        }
        if (pending_.contains(n)) continue;
        // The result is handed over before the disk write, which the worker does after.
        auto promise = std::make_shared<std::promise<Raster>>();
        Pending pending;
        pending.future = promise->get_future();
        pending.scale = scale_;
        pending_.emplace(n, std::move(pending));
        workers_.post([this, promise, n, scale = scale_] {
            Raster r = rasterise(n, scale, &room_);
            if (r.svg_text.empty() || !cache_.enabled()) {
                promise->set_value(std::move(r));
                return;
            }
            const std::string text = std::move(r.svg_text);
            r.svg_text.clear();
            const auto pixels = r.pixels;
            promise->set_value(std::move(r));
            cache_.store(text, *pixels);
        });
    }
    release_old();
    room_.set(texture_bytes(), max_bytes_);
}

void SpriteStore::release_old() {
    // Kept: what this generation lists and what the last one listed or drew, unless the
    // frames since have not drawn it (a scene left behind while the loading screen shows).
    std::erase_if(entries_, [this](const auto& kv) {
        const Entry& e = kv.second;
        if (e.picture) return false;
        return e.generation + 1 < generation_ || (e.generation < generation_ && e.drawn_frame + 1 < frame_);
    });
}

bool SpriteStore::advance(Pending& p, bool wait, std::chrono::steady_clock::time_point until) {
    if (!p.raster) {
        if (!wait && p.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        p.raster = p.future.get();
        count(*p.raster);
    }
    if (!p.raster->ok) return true;
    if (!p.texture) {
        p.texture = make_texture(p.raster->pixels->width, p.raster->pixels->height);
        if (!p.texture) return true;
    }
    const RasterPixels& px = *p.raster->pixels;
    while (p.rows_done < px.height) {
        if (!wait && std::chrono::steady_clock::now() >= until) return false;
        const int rows = std::min(kStripRows, px.height - p.rows_done);
        upload_rows(*p.texture, px.rgba.data(), p.rows_done, rows, px.width);
        p.rows_done += rows;
    }
    return true;
}

SpriteStore::Entry SpriteStore::finished(Pending& p) const {
    Entry e;
    e.generation = generation_;
    if (!p.raster || !p.raster->ok || !p.texture) return e;
    e.texture = std::move(p.texture);
    e.from_svg = p.raster->from_svg;
    e.scale = e.from_svg ? p.scale : 0;
    return e;
}

void SpriteStore::evict_over_bound() {
    std::size_t held = texture_bytes();
    while (held > max_bytes_) {
        auto victim = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const Entry& e = it->second;
            if (!e.texture || e.picture || e.drawn_frame >= frame_) continue;
            if (victim == entries_.end() || e.drawn_frame < victim->second.drawn_frame) victim = it;
        }
        if (victim == entries_.end()) return;  // everything left is on screen
        held -= static_cast<std::size_t>(victim->second.texture->width) * victim->second.texture->height * 4;
        entries_.erase(victim);
    }
}

void SpriteStore::end_frame(std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    for (auto it = pending_.begin(); it != pending_.end() && std::chrono::steady_clock::now() < until;) {
        if (!advance(it->second, false, until)) {
            ++it;
            continue;
        }
        // One made without room is left to be loaded when first drawn.
        if (!it->second.raster->no_room) entries_.insert_or_assign(it->first, finished(it->second));
        it = pending_.erase(it);
    }
    evict_over_bound();
    room_.set(texture_bytes(), max_bytes_);
    ++frame_;
}

void SpriteStore::set_max_texture_bytes(std::size_t bytes) {
    max_bytes_ = bytes;
    room_.set(texture_bytes(), max_bytes_);
}

std::shared_ptr<const void> SpriteStore::Room::reserve(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    if (textures_ + in_flight_ + bytes > max_) return nullptr;
    in_flight_ += bytes;
    return std::shared_ptr<const void>(this, [bytes](Room* room) {
        std::lock_guard lock(room->mutex_);
        room->in_flight_ -= bytes;
    });
}

void SpriteStore::Room::set(std::size_t textures, std::size_t max) {
    std::lock_guard lock(mutex_);
    textures_ = textures;
    max_ = max;
}

void SpriteStore::set_image(const std::string& name, const Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        SDL_Log("sprite %s: picture of %dx%d has %zu bytes; not used", name.c_str(), image.width,
                image.height, image.rgba.size());
        return;
    }
    TexturePtr texture = upload_rgba(image.rgba.data(), image.width, image.height, image.width);
    if (!texture) {
        // Too large for this device's textures, say: the picture shown before stays.
        SDL_Log("sprite %s: picture of %dx%d could not be uploaded; the previous one stays", name.c_str(),
                image.width, image.height);
        return;
    }
    pending_.erase(name);
    Entry e;
    e.texture = std::move(texture);
    e.picture = true;
    e.generation = generation_;
    entries_[name] = std::move(e);
}

void SpriteStore::set_raster_scale(float scale) {
    if (scale > 0 && std::isfinite(scale)) scale_ = scale;
}

std::size_t SpriteStore::texture_count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& kv) { return kv.second.texture != nullptr; }));
}

std::size_t SpriteStore::texture_bytes() const {
    std::size_t bytes = 0;
    for (auto& [name, e] : entries_)
        if (e.texture) bytes += static_cast<std::size_t>(e.texture->width) * e.texture->height * 4;
    return bytes;
}

}  // namespace engine::sdl
