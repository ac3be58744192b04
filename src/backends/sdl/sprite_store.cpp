#include "backends/sdl/sprite_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "backends/sdl/asset_files.h"

namespace engine::sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

TexturePtr upload_surface(SurfacePtr surface, const std::string& file) {
    if (!surface) {
        SDL_Log("sprite %s: cannot decode: %s", file.c_str(), SDL_GetError());
        return nullptr;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        SDL_Log("sprite %s: cannot convert: %s", file.c_str(), SDL_GetError());
        return nullptr;
    }
    return upload_rgba(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
}

TexturePtr load_svg(const std::filesystem::path& path, float scale) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        SDL_Log("sprite %s: cannot read", path.c_str());
        return nullptr;
    }
    const auto declared = svg_declared_size(text);
    if (!declared) {
        SDL_Log("sprite %s: no usable width/height or viewBox on <svg>", path.c_str());
        return nullptr;
    }
    const PixelSize px = svg_raster_size(*declared, scale, SpriteStore::kMaxRasterSide);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, px.width, px.height));
    SDL_RWclose(rw);
    return upload_surface(std::move(surface), path.string());
}

}  // namespace

SpriteStore::SpriteStore(std::filesystem::path content_root) : root_(std::move(content_root)) {}

SpriteStore::Entry SpriteStore::load(const std::string& name) const {
    if (!is_safe_asset_name(name)) {
        SDL_Log("sprite \"%s\": not a valid asset name; refused", name.c_str());
        return {};
    }
    const auto path = find_asset(root_, "sprites", name, {".svg", ".png"});
    if (!path) {
        SDL_Log("sprite %s: no file %s/sprites/%s.svg or .png", name.c_str(), root_.c_str(), name.c_str());
        return {};
    }
    if (path->extension() == ".svg") return {load_svg(*path, scale_), true, scale_};
    return {upload_surface(SurfacePtr(IMG_Load(path->c_str())), path->string()), false, 0};
}

const TexturePtr& SpriteStore::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        it = entries_.emplace(name, load(name)).first;
    } else if (it->second.from_svg && std::abs(it->second.scale / scale_ - 1) > 0.1f) {
        Entry fresh = load(name);
        // Keep the old raster if the file has gone bad since.
        if (fresh.texture) it->second = std::move(fresh);
        else it->second.scale = scale_;
    }
    return it->second.texture;
}

void SpriteStore::preload(const std::vector<std::string>& names) {
    for (const auto& n : names) get(n);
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
    entries_[name] = {std::move(texture), false, 0};
}

void SpriteStore::set_raster_scale(float scale) {
    if (scale > 0 && std::isfinite(scale)) scale_ = scale;
}

}  // namespace engine::sdl
