#include "backends/sdl/sprite_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "backends/sdl/host.h"


namespace engine::sdl {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this] {
            lower_this_threads_priority();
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

void WorkerPool::post(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
    {
        std::lock_guard lock(mutex_);
        for (auto& job : jobs) jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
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
    r.width = px.width;
    r.height = px.height;
    r.pixels = std::move(pixels);
    r.ok = true;
    return r;
}

std::optional<std::string> read_text(const std::filesystem::path& path) {
    std::string error;
    auto text = read_sprite_svg(path, error);
    if (!text) SDL_Log("sprite %s", error.c_str());
    return text;
}

Vec2 full_pixels(SvgSize declared, float scale) { return {declared.width * scale, declared.height * scale}; }

// A few threads: enough that a scene's small sprites are ready beside its one or two large
// ones, few enough that the rasters in flight at once stay a small part of the memory, and
// that most cores stay free for the main thread and the software GL's threads.
unsigned worker_threads() {
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(n / 3, 1u, 4u);
}

}  // namespace

SpriteStore::SpriteStore(std::filesystem::path content_root, std::filesystem::path cache_folder)
    : root_(std::move(content_root)), cache_(std::move(cache_folder)), workers_(worker_threads()) {
    workers_.post([this] { cache_.prune(); });
}

// Pending rasters refer to nothing of the store but the root, which outlives the workers.
SpriteStore::~SpriteStore() = default;

int SpriteStore::level_for(Vec2 full, Vec2 drawn) {
    // A raster a tenth smaller than drawn still looks sharp; a step more is not taken.
    constexpr float kSlack = 0.9f;
    float shrink = std::numeric_limits<float>::infinity();
    if (drawn.x > 0) shrink = full.x / drawn.x;
    if (drawn.y > 0) shrink = std::min(shrink, full.y / drawn.y);
    if (!(shrink < std::numeric_limits<float>::infinity())) return 0;  // no size given (or NaN)
    int level = 0;
    while (level + 1 < kLevels && shrink >= kSlack * static_cast<float>(2 << level)) ++level;
    return level;
}

int SpriteStore::level_for(float scale) { return scale > 0 ? level_for({1, 1}, {scale, scale}) : 0; }

SpriteStore::Raster SpriteStore::rasterise(const std::string& name, float scale, int level, Vec2 drawn, Room* room,
                                           bool use_cache) const {
    if (!is_safe_asset_name(name)) {
        SDL_Log("sprite \"%s\": not a valid asset name; refused", name.c_str());
        return {};
    }
    const auto path = find_asset(root_, "sprites", name, {".svg", ".png"});
    if (!path) {
        SDL_Log("sprite %s: no file %s/sprites/%s.svg or .png", name.c_str(), root_.c_str(), name.c_str());
        return {};
    }
    if (path->extension() != ".svg") return to_raster(SurfacePtr(IMG_Load(path->c_str())), path->string());

    auto text = read_text(*path);
    if (!text) return {};
    const auto declared = svg_declared_size(*text);
    if (!declared) {
        SDL_Log("sprite %s: no usable width/height or viewBox on <svg>", path->c_str());
        return {};
    }
    if (level < 0) level = level_for(full_pixels(*declared, scale), drawn);
    const PixelSize px = svg_raster_size(*declared, scale / static_cast<float>(1 << level), kMaxRasterSide);
    Raster r;
    r.level = level;
    r.declared = declared;
    r.width = px.width;
    r.height = px.height;
    r.from_svg = true;
    const std::size_t bytes = static_cast<std::size_t>(px.width) * px.height * 4;
    if (room != nullptr && bytes >= kLargeRasterBytes) {
        r.reservation = room->reserve(bytes);
        if (!r.reservation) {
            r.load_when_drawn = true;
            return r;
        }
    }
    // A kept raster is only opened: the upload reads it a strip at a time.
    if (auto reader = use_cache ? cache_.open(*text, px.width, px.height) : std::nullopt) {
        r.width = reader->width();
        r.height = reader->height();
        r.reader = std::make_shared<RasterCache::Reader>(std::move(*reader));
        r.ok = r.from_cache = true;
        return r;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, px.width, px.height));
    SDL_RWclose(rw);
    Raster made = to_raster(std::move(surface), path->string());
    if (!made.ok) return made;
    // The rasteriser keeps the SVG's aspect ratio and rounds, so its surface can be a pixel
    // or two off the size asked for: the texture takes the surface's own size.
    r.width = made.width;
    r.height = made.height;
    r.asked = px;
    r.pixels = std::move(made.pixels);
    r.ok = true;
    r.svg_text = std::move(*text);
    return r;
}

void SpriteStore::make_ready(const std::string& name, float scale) const {
    if (!cache_.enabled() || !is_safe_asset_name(name)) return;
    const auto path = find_asset(root_, "sprites", name, {".svg"});
    if (!path) return;  // logged when drawn
    const auto text = read_text(*path);
    if (!text) return;
    const auto declared = svg_declared_size(*text);
    if (!declared) return;
    const PixelSize px = svg_raster_size(*declared, scale, kMaxRasterSide);
    if (cache_.open(*text, px.width, px.height)) return;
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, px.width, px.height));
    SDL_RWclose(rw);
    const Raster made = to_raster(std::move(surface), path->string());
    if (made.ok) cache_.store(*text, px.width, px.height, *made.pixels);
}

void SpriteStore::count(const Raster& raster) {
    if (!raster.ok) return;
    if (raster.from_cache) ++cache_hits_;
    else if (raster.from_svg) ++rasterised_;
}

TexturePtr SpriteStore::upload(const Raster& raster) {
    if (!raster.ok) return nullptr;
    // A fresh raster is written to the disk cache by a worker, not on this thread.
    if (!raster.svg_text.empty() && cache_.enabled()) {
        workers_.post([this, text = raster.svg_text, asked = raster.asked, px = raster.pixels] {
            cache_.store(text, asked.width, asked.height, *px);
        });
    }
    Pending p;
    p.raster = raster;
    if (!advance(p, true, {}) || !p.raster->ok || p.raster->load_when_drawn) return nullptr;
    return std::move(p.texture);
}

std::vector<SpriteStore::Held> SpriteStore::held(const std::string& name) const {
    std::vector<Held> out;
    if (auto it = sprites_.find(name); it != sprites_.end())
        for (int i = 0; i < kLevels; ++i)
            if (const Level& l = it->second.levels[static_cast<std::size_t>(i)]; l.texture)
                out.push_back({i, l.scale, l.texture->width, l.texture->height});
    return out;
}

void SpriteStore::install(Sprite& sprite, const Raster& raster, TexturePtr texture, float scale) {
    if (raster.declared) sprite.declared = raster.declared;
    if (!raster.ok || !texture) {
        // Logged where it failed; a sprite with no other size draws nothing.
        if (std::none_of(sprite.levels.begin(), sprite.levels.end(), [](const Level& l) { return l.texture != nullptr; }))
            sprite.failed = true;
        return;
    }
    sprite.failed = false;
    Level& level = sprite.levels[static_cast<std::size_t>(raster.level)];
    level.texture = std::move(texture);
    level.scale = raster.from_svg ? scale : 0;
}

SpriteStore::Pending* SpriteStore::pending(const std::string& name, int level) {
    for (Pending& p : pending_)
        if (p.level == level && p.name == name) return &p;
    return nullptr;
}

void SpriteStore::request(const std::string& name, int level) {
    std::vector<std::function<void()>> jobs;
    request(name, level, jobs);
    workers_.post(std::move(jobs));
}

void SpriteStore::request(const std::string& name, int level, std::vector<std::function<void()>>& jobs) {
    if (pending(name, level) != nullptr) return;
    // The result is handed over before the disk write, which the worker does after.
    auto promise = std::make_shared<std::promise<Raster>>();
    Pending p;
    p.name = name;
    p.level = level;
    p.future = promise->get_future();
    p.scale = scale_;
    pending_.push_back(std::move(p));
    jobs.emplace_back([this, promise, name, level, scale = scale_] {
        Raster r = rasterise(name, scale, level, {}, &room_);
        if (r.svg_text.empty() || !cache_.enabled()) {
            promise->set_value(std::move(r));
            return;
        }
        const std::string text = std::move(r.svg_text);
        r.svg_text.clear();
        const auto pixels = r.pixels;
        const PixelSize asked = r.asked;
        promise->set_value(std::move(r));
        cache_.store(text, asked.width, asked.height, *pixels);
    });
}

void SpriteStore::finish(std::size_t index) {
    Pending p = std::move(pending_[index]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    const Raster& r = *p.raster;
    if (r.load_when_drawn) {
        sprites_[p.name].make_now = true;  // made when next drawn
        return;
    }
    install(sprites_[p.name], r, std::move(p.texture), p.scale);
}

const TexturePtr& SpriteStore::get(const std::string& name, Vec2 drawn) {
    Sprite& sp = sprites_[name];
    sp.used_frame = frame_;
    if (sp.failed) return none_;
    auto drawn_now = [&](Level& l) -> const TexturePtr& {
        l.drawn_frame = frame_;
        return l.texture;
    };
    if (sp.picture) {
        sp.listed = generation_;
        return drawn_now(sp.levels[0]);
    }
    // A picture file of one size (not an SVG) has level 0 only.
    if (!sp.declared && sp.levels[0].texture) return drawn_now(sp.levels[0]);

    auto fresh = [&](const Level& l) { return l.texture && (l.scale == 0 || std::abs(l.scale / scale_ - 1) <= 0.1f); };
    auto want = [&] { return sp.declared ? level_for(full_pixels(*sp.declared, scale_), drawn) : -1; };
    // Any size held stands in, the nearest to the wanted one first.
    auto stand_in = [&](int wanted) -> Level* {
        Level* best = nullptr;
        int best_gap = kLevels;
        for (int l = 0; l < kLevels; ++l) {
            if (sp.levels[l].texture && std::abs(l - wanted) < best_gap) {
                best = &sp.levels[l];
                best_gap = std::abs(l - wanted);
            }
        }
        return best;
    };
    auto held = [&](int wanted) -> Level* {
        // The wanted level, or one a step sharper, so that a sprite whose size wavers about a
        // step keeps one texture.
        for (int l : {wanted, wanted - 1})
            if (l >= 0 && fresh(sp.levels[l])) return &sp.levels[l];
        if (sp.make_now) return nullptr;  // not made in the background: made now
        if (Level* other = stand_in(wanted)) {
            request(name, wanted);
            return other;
        }
        return nullptr;
    };

    if (int wanted = want(); wanted >= 0)
        if (Level* l = held(wanted)) return drawn_now(*l);

    // Nothing to draw yet: a level on its way is waited for (the wanted one if it is among
    // them), else the wanted one is made now.
    std::optional<std::size_t> waiting;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].name != name) continue;
        if (!waiting || pending_[i].level == want()) waiting = i;
    }
    if (waiting) {
        advance(pending_[*waiting], true, {});
        finish(*waiting);
        if (sp.failed) return none_;
        if (Level* l = held(std::max(want(), 0))) return drawn_now(*l);
    }
    Raster r = rasterise(name, scale_, want(), drawn);
    TexturePtr texture = upload(r);
    if (!texture && r.from_cache) {
        // The kept file changed while it was read: made afresh.
        r = rasterise(name, scale_, r.level, drawn, nullptr, false);
        texture = upload(r);
    }
    count(r);
    install(sp, r, std::move(texture), scale_);
    sp.make_now = false;
    if (sp.failed) return none_;
    if (Level* l = stand_in(r.level)) return drawn_now(*l);
    return none_;
}

void SpriteStore::preload(const std::vector<SpriteUse>& uses) {
    ++generation_;
    std::vector<std::function<void()>> jobs;
    for (const SpriteUse& use : uses) {
        Sprite& sp = sprites_[use.name];
        sp.listed = generation_;
        if (sp.picture) continue;
        sp.failed = false;  // tried again with each scene that lists it
        const bool any = std::any_of(sp.levels.begin(), sp.levels.end(), [](const Level& l) { return l.texture != nullptr; });
        const int level = level_for(use.scale);
        if (!use.shown) {
            // Offered only: made ready on disk, and loaded from there when shown.
            if (!any) jobs.emplace_back([this, name = use.name, scale = scale_ / static_cast<float>(1 << level)] { make_ready(name, scale); });
            continue;
        }
        if (sp.levels[static_cast<std::size_t>(level)].texture) continue;
        request(use.name, level, jobs);
    }
    workers_.post(std::move(jobs));
    // What the last scene showed and this one does not list goes now, and so do its sprites
    // still on their way: the loading screen prepares the next scene once the last is gone.
    auto left_behind = [this](const Sprite& sp) { return !sp.picture && sp.listed != generation_ && sp.used_frame + 1 < frame_; };
    for (auto& [name, sp] : sprites_)
        if (left_behind(sp))
            for (Level& l : sp.levels) l = Level{};
    std::erase_if(pending_, [&](const Pending& p) {
        const auto it = sprites_.find(p.name);
        return it == sprites_.end() || left_behind(it->second);
    });
    room_.set(texture_bytes(), max_bytes_);
}

void SpriteStore::release_unused() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        Sprite& sp = it->second;
        bool forget = false;
        if (sp.picture) {
            // A picture goes once no generation since the one before has drawn it.
            forget = sp.listed + 1 < generation_;
        } else {
            const bool listed = sp.listed == generation_;
            std::uint64_t last_drawn = 0;
            for (const Level& l : sp.levels) last_drawn = std::max(last_drawn, l.drawn_frame);
            bool any = false;
            for (Level& l : sp.levels) {
                if (!l.texture) continue;
                const bool stale = l.drawn_frame + kKeepFrames < frame_;
                const bool left_behind = !listed && stale;
                const bool replaced = stale && last_drawn > l.drawn_frame && last_drawn + kKeepFrames >= frame_;
                if (left_behind || replaced) l = Level{};
                any = any || l.texture;
            }
            // Nothing held and not asked for lately: forgotten (a failure is tried again later).
            forget = !any && !listed && sp.used_frame + kKeepFrames < frame_;
        }
        it = forget ? sprites_.erase(it) : std::next(it);
    }
}

bool SpriteStore::advance(Pending& p, bool wait, std::chrono::steady_clock::time_point until) {
    if (!p.raster) {
        if (!wait && p.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        p.raster = p.future.get();
        count(*p.raster);
    }
    Raster& r = *p.raster;
    if (!r.ok || r.load_when_drawn) return true;
    if (!p.texture) {
        // Small sprites go on an atlas page, so that a scene's pieces draw together.
        p.texture = atlas_.place(r.width, r.height);
        if (!p.texture) p.texture = make_texture(r.width, r.height);
        if (!p.texture) {
            r.ok = false;
            return true;
        }
        p.shape.emplace(r.width);
    }
    while (p.rows_done < r.height) {
        if (!wait && std::chrono::steady_clock::now() >= until) return false;
        const int rows = std::min(kStripRows, r.height - p.rows_done);
        const std::uint8_t* src = nullptr;
        if (r.reader) {
            strip_.resize(static_cast<std::size_t>(r.width) * rows * 4);
            if (!r.reader->read_rows(strip_.data(), rows)) {
                // The file changed while it was read: made afresh when next drawn.
                r.reader.reset();
                r.load_when_drawn = true;
                p.texture.reset();
                return true;
            }
            src = strip_.data();
        } else {
            src = r.pixels->rgba.data() + static_cast<std::size_t>(p.rows_done) * r.width * 4;
        }
        upload_rows(*p.texture, src, p.rows_done, rows, r.width);
        p.shape->add_rows(src, rows, r.width);
        p.rows_done += rows;
    }
    p.shape->apply(*p.texture);
    r.reader.reset();  // the file is closed once read
    return true;
}

void SpriteStore::evict_over_bound() {
    std::size_t held = texture_bytes();
    while (held > max_bytes_) {
        Level* victim = nullptr;
        for (auto& [name, sp] : sprites_) {
            if (sp.picture) continue;
            for (Level& l : sp.levels) {
                if (!l.texture || l.drawn_frame >= frame_) continue;
                if (victim == nullptr || l.drawn_frame < victim->drawn_frame) victim = &l;
            }
        }
        if (victim == nullptr) return;  // everything left is on screen
        held -= static_cast<std::size_t>(victim->texture->width) * victim->texture->height * 4;
        *victim = Level{};
    }
}

void SpriteStore::end_frame(std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    for (std::size_t i = 0; i < pending_.size() && std::chrono::steady_clock::now() < until;) {
        if (advance(pending_[i], false, until)) finish(i);
        else ++i;
    }
    release_unused();
    evict_over_bound();
    atlas_.drop_empty_pages();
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
    std::erase_if(pending_, [&](const Pending& p) { return p.name == name; });
    Sprite& sp = sprites_[name];
    sp = Sprite{};
    sp.picture = true;
    sp.listed = generation_;
    sp.levels[0].texture = std::move(texture);
}

void SpriteStore::set_raster_scale(float scale) {
    if (scale > 0 && std::isfinite(scale) && scale != scale_) {
        scale_ = scale;
        atlas_.set_raster_scale(scale);
    }
}

std::size_t SpriteStore::texture_count() const {
    std::size_t n = 0;
    for (const auto& [name, sp] : sprites_)
        for (const Level& l : sp.levels) n += l.texture ? 1 : 0;
    return n;
}

std::size_t SpriteStore::texture_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, sp] : sprites_)
        for (const Level& l : sp.levels)
            if (l.texture) bytes += static_cast<std::size_t>(l.texture->width) * l.texture->height * 4;
    return bytes;
}

}  // namespace engine::sdl
