// Sprite textures by asset name: SVGs rasterised at the screen's density, PNGs as they are,
// and pictures handed over in memory. A sprite that cannot be loaded is logged once and
// then draws nothing.
#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/gl_objects.h"
#include "platform/core/image.h"

namespace engine::sdl {

class SpriteStore {
public:
    explicit SpriteStore(std::filesystem::path content_root);

    // The texture for a sprite, loading it on first use; null if it cannot be had.
    const TexturePtr& get(const std::string& name);
    void preload(const std::vector<std::string>& names);
    void set_image(const std::string& name, const Image& image);

    // SVG pixels per SVG px (1 when 100 window pixels show one world unit). SVGs rasterised
    // at a noticeably different scale are rasterised again on their next use.
    void set_raster_scale(float scale);
    float raster_scale() const { return scale_; }

    static constexpr int kMaxRasterSide = 2048;

private:
    struct Entry {
        TexturePtr texture;
        bool from_svg = false;
        float scale = 0;
    };
    Entry load(const std::string& name) const;

    std::filesystem::path root_;
    float scale_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine::sdl
