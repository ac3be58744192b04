// Finding asset files under the content root, and reading the size an SVG declares.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

// <root>/<folder>/<name><ext> for the first extension whose file exists. Names come from
// content files, so a name that could leave the root ("..", absolute) is refused.
std::optional<std::filesystem::path> find_asset(const std::filesystem::path& root,
                                                std::string_view folder, std::string_view name,
                                                std::initializer_list<std::string_view> exts);

bool is_safe_asset_name(std::string_view name);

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
