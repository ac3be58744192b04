/*
 * Locates sprite and sound files under a content root, checks that they can be used, and works out
 * the pixel size for drawing an SVG. Names are judged as text before a path is built from them.
 * Problems come back as an empty optional, an error string or a list entry. The SVG size comes
 * from a plain text scan of the root tag, not an XML parse, and svg_raster_size then turns it into
 * whole pixels under a cap.
 */
#include "backends/sdl/asset_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/content/assets.h"
#include "platform/core/compat.h"
#include "platform/services/files.h"

namespace engine::sdl {

// Looks at the text alone, not the disk. A backslash separates folders on Windows, where it would
// get past the split at '/' below; a zero character would cut the path short in C calls.
// Subfolders such as "a/b" are allowed.
bool is_safe_asset_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // Reject any ".." path component.
    std::size_t start = 0;
    // The last part has no slash after it, so find gives npos and min brings it back to the end;
    // start then passes size and the loop stops. "a/.." is split into "a" and "..", and refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The order of `exts` is the order of preference, as the first existing file wins.
std::optional<std::filesystem::path> find_asset(const std::filesystem::path& root,
                                                std::string_view folder, std::string_view name,
                                                std::initializer_list<std::string_view> exts) {
    if (!is_safe_asset_name(name)) return std::nullopt;
    for (std::string_view ext : exts) {
        // The extension is appended as text, so a dot in the name survives: "bear.big" with ".svg"
        // gives "bear.big.svg".
        std::filesystem::path p = root / folder / (std::string(name) + std::string(ext));
        std::error_code ec;
        // With an error code, a path that cannot be queried counts as absent instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

// `error` is written only on failure. An empty answer from svg_problem means it has no objection.
std::optional<std::string> read_sprite_svg(const std::filesystem::path& path, std::string& error) {
    auto bytes = read_file(path, Assets::kMaxSpriteBytes);
    if (!bytes.ok()) {
        error = bytes.error;
        return std::nullopt;
    }
    std::string text(bytes.value.begin(), bytes.value.end());
    if (const std::string why = Assets::svg_problem(text); !why.empty()) {
        error = path.string() + " " + why + "; refused";
        return std::nullopt;
    }
    return text;
}

// If the folder cannot be opened, ec is set, the walk never starts and the list is empty.
// Extensions match by exact case, so ".WAV" is passed over.
std::vector<std::pair<std::string, std::string>> check_sound_files(const std::filesystem::path& root) {
    std::vector<std::pair<std::string, std::string>> problems;
    const std::filesystem::path sounds = root / "sounds";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(sounds, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".wav" || it->path().extension() == ".ogg") files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string label = file.lexically_relative(root).generic_string();
        if (file.extension() == ".wav") {
            SDL_AudioSpec spec{};
            Uint8* samples = nullptr;
            Uint32 length = 0;
            // Only whether it decodes matters, so the samples are freed at once.
            if (SDL_LoadWAV(file.c_str(), &spec, &samples, &length)) SDL_FreeWAV(samples);
            else problems.emplace_back(label, std::string("cannot be decoded: ") + SDL_GetError());
        } else if (Mix_Music* music = Mix_LoadMUS(file.c_str())) {
            Mix_FreeMusic(music);
        } else {
            problems.emplace_back(label, std::string("cannot be decoded: ") + Mix_GetError());
        }
    }
    return problems;
}

namespace {

// isspace is undefined for negative values, which bytes of UTF-8 text can be where char is signed.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Value of attribute `attr` inside a tag's text, matched only at an attribute boundary
// (so "width" does not match "stroke-width").
std::optional<std::string_view> attribute(std::string_view tag, std::string_view attr) {
    std::size_t pos = 0;
    while ((pos = tag.find(attr, pos)) != std::string_view::npos) {
        const bool boundary = pos > 0 && is_space(tag[pos - 1]);
        std::size_t i = pos + attr.size();
        // Moved on before the tests, so each `continue` resumes the search beyond this match.
        pos = i;
        if (!boundary) continue;
        while (i < tag.size() && is_space(tag[i])) ++i;
        // Also passes over longer names: in width2="5" the character after the match is '2', not
        // '='.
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
    // Commas were skipped along with spaces, so "0,0 64,32" reads as four numbers over repeated
    // calls. `rest` is set only on success.
    float value = 0;
    const auto [ptr, ec] = compat::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return std::nullopt;
    *rest = text.substr(static_cast<std::size_t>(ptr - text.data()));
    return value;
}

// Accepts "10", " 10 " and "10px". With "100%" or "2em" a unit is left over, so the result is
// empty and the caller can turn to the viewBox.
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
    // Steps over elements whose names merely begin with "svg", by asking for a space or '>' right
    // after it.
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
    // Both sides must be usable: width="100%" with height="50" falls through to the viewBox.
    if (w && h) {
        const auto wp = length_px(*w), hp = length_px(*h);
        if (wp && hp) return SvgSize{*wp, *hp};
    }
    // The four numbers are the origin's x and y, then width and height, so "0 0 64 32" gives 64 by
    // 32. Fewer than four give no size.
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

// Shrinks both sides by one factor to keep the aspect: 300 x 100 at scale 2 with cap 512 goes from
// 600 x 200 to 512 x 171.
PixelSize svg_raster_size(SvgSize size, float scale, int cap) {
    float w = size.width * scale, h = size.height * scale;
    const float longest = std::max(w, h);
    if (longest > static_cast<float>(cap)) {
        w *= static_cast<float>(cap) / longest;
        h *= static_cast<float>(cap) / longest;
    }
    // A very thin side could round to 0, so it is raised to 1. `cap` must be at least 1, since
    // clamp needs its bounds in order.
    return {std::clamp(static_cast<int>(std::lround(w)), 1, cap),
            std::clamp(static_cast<int>(std::lround(h)), 1, cap)};
}

}  // namespace engine::sdl
