// Finding asset files under the content root, and reading the size an SVG declares.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdl {

// <root>/<folder>/<name><ext> for the first extension whose file exists. Names come from
// content files, so a name that could leave the root ("..", absolute) is refused.
std::optional<std::filesystem::path> find_asset(const std::filesystem::path& root,
                                                std::string_view folder, std::string_view name,
                                                std::initializer_list<std::string_view> exts);

bool is_safe_asset_name(std::string_view name);

// The text of a sprite's SVG file, or nullopt with the reason in `error` when it cannot be
// read or is beyond the bounds the game rasterises (size, element count).
std::optional<std::string> read_sprite_svg(const std::filesystem::path& path, std::string& error);

// Decodes every sound under <root>/sounds (WAV and OGG) and returns, for each that does
// not decode, its file (relative to the root) and why.
std::vector<std::pair<std::string, std::string>> check_sound_files(const std::filesystem::path& root);

struct SvgSize {
    float width = 0, height = 0;
};
// The width and height attributes of the root <svg> element in px (unitless or "px"),
// falling back to the viewBox size; nullopt if neither is usable.
std::optional<SvgSize> svg_declared_size(std::string_view svg_text);

// Raster size for an SVG of `size` px at `scale`, rounded, each side at least 1 and the
// longer side at most `cap` (aspect kept).
struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};
PixelSize svg_raster_size(SvgSize size, float scale, int cap);

}  // namespace engine::sdl
