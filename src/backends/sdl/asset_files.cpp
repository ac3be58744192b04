#include "backends/sdl/asset_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/compat.h"

namespace engine::sdl {

bool is_safe_asset_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // Reject any ".." path component.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> find_asset(const std::filesystem::path& root,
                                                std::string_view folder, std::string_view name,
                                                std::initializer_list<std::string_view> exts) {
    if (!is_safe_asset_name(name)) return std::nullopt;
    for (std::string_view ext : exts) {
        std::filesystem::path p = root / folder / (std::string(name) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Value of attribute `attr` inside a tag's text, matched only at an attribute boundary
// (so "width" does not match "stroke-width").
std::optional<std::string_view> attribute(std::string_view tag, std::string_view attr) {
    std::size_t pos = 0;
    while ((pos = tag.find(attr, pos)) != std::string_view::npos) {
        const bool boundary = pos > 0 && is_space(tag[pos - 1]);
        std::size_t i = pos + attr.size();
        pos = i;
        if (!boundary) continue;
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const std::size_t close = tag.find(quote, i);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i, close - i);
    }
    return std::nullopt;
}

// Parses a leading number; returns the rest of the text through `rest`.
std::optional<float> leading_number(std::string_view text, std::string_view* rest) {
    while (!text.empty() && (is_space(text.front()) || text.front() == ',')) text.remove_prefix(1);
    float value = 0;
    const auto [ptr, ec] = compat::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return std::nullopt;
    *rest = text.substr(static_cast<std::size_t>(ptr - text.data()));
    return value;
}

std::optional<float> length_px(std::string_view text) {
    std::string_view rest;
    const auto v = leading_number(text, &rest);
    while (!rest.empty() && is_space(rest.back())) rest.remove_suffix(1);
    while (!rest.empty() && is_space(rest.front())) rest.remove_prefix(1);
    if (!v || !(*v > 0) || !(rest.empty() || rest == "px")) return std::nullopt;
    return v;
}

}  // namespace

std::optional<SvgSize> svg_declared_size(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    while (open != std::string_view::npos && open + 4 < svg.size() && !is_space(svg[open + 4]) &&
           svg[open + 4] != '>') {
        open = svg.find("<svg", open + 4);
    }
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // A leading space lets the first attribute match at a boundary too.
    const std::string tag = " " + std::string(svg.substr(open + 4, close - open - 4));

    const auto w = attribute(tag, "width");
    const auto h = attribute(tag, "height");
    if (w && h) {
        const auto wp = length_px(*w), hp = length_px(*h);
        if (wp && hp) return SvgSize{*wp, *hp};
    }
    if (const auto box = attribute(tag, "viewBox")) {
        std::string_view rest = *box;
        float v[4];
        for (float& x : v) {
            const auto n = leading_number(rest, &rest);
            if (!n) return std::nullopt;
            x = *n;
        }
        if (v[2] > 0 && v[3] > 0) return SvgSize{v[2], v[3]};
    }
    return std::nullopt;
}

PixelSize svg_raster_size(SvgSize size, float scale, int cap) {
    float w = size.width * scale, h = size.height * scale;
    const float longest = std::max(w, h);
    if (longest > static_cast<float>(cap)) {
        w *= static_cast<float>(cap) / longest;
        h *= static_cast<float>(cap) / longest;
    }
    return {std::clamp(static_cast<int>(std::lround(w)), 1, cap),
            std::clamp(static_cast<int>(std::lround(h)), 1, cap)};
}

}  // namespace engine::sdl
