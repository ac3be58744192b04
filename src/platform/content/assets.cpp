/*
 * Finds sprites, sounds and templates by name under the asset root and works out sprite sizes. A
 * sprite lookup checks the name, tries the file types in turn, reads the size or notes why it
 * could not, and caches the answer either way. The public sprite queries all go through that one
 * lookup, so the disk is consulted once per name. Sizes are in units of 100 pixels.
 */
#include "platform/content/assets.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <span>

#include "platform/services/files.h"

namespace engine {

namespace fs = std::filesystem;

// Names become paths below the asset root, so a leading slash and any ".." are refused, even
// inside a word such as "a..b". Subfolders are allowed: "ui/button (1)" passes, while "ui\button"
// fails on the backslash.
bool Assets::safe_name(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == ' ' || c == '(' || c == ')' || c == '/' || c == '.'))
            return false;
    return true;
}

namespace {
// Width and height (px) from the root <svg> tag.
bool svg_size(std::string_view text, Vec2& out) {
    // Only the first 4096 characters are searched, so a root tag that starts after a longer
    // preamble is not found.
    const std::string head(text.substr(0, 4096));
    const auto tag = head.find("<svg");
    if (tag == std::string::npos) return false;
    const auto end = head.find('>', tag);
    const std::string root = head.substr(tag, end == std::string::npos ? std::string::npos : end - tag);
    // The whitespace required before the attribute name keeps "stroke-width" from matching as
    // "width". Values must be double-quoted plain numbers with an optional px, so "100%" gives no
    // size.
    static const std::regex w(R"(\swidth\s*=\s*"([0-9.]+)(px)?")"), h(R"(\sheight\s*=\s*"([0-9.]+)(px)?")");
    std::smatch mw, mh;
    if (!std::regex_search(root, mw, w) || !std::regex_search(root, mh, h)) return false;
    out = {std::strtof(mw[1].str().c_str(), nullptr) / 100.0f, std::strtof(mh[1].str().c_str(), nullptr) / 100.0f};
    return out.x > 0 && out.y > 0;
}

bool png_size(std::span<const std::uint8_t> b, Vec2& out) {
    // The 24 bytes cover the 8-byte signature, the first chunk's length and type, and then the
    // width and height at offsets 16 and 20, both big-endian.
    if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    out = {be(16) / 100.0f, be(20) / 100.0f};
    return out.x > 0 && out.y > 0;
}
}  // namespace

// Returns an empty string when the sprite is acceptable. Otherwise the text is a predicate that
// reads on from the file's label.
std::string Assets::svg_problem(std::string_view text) {
    if (text.size() > kMaxSpriteBytes)
        return "is larger than the limit of " + std::to_string(kMaxSpriteBytes) + " bytes for a sprite";
    // Start tags: a '<' followed by a letter.
    std::size_t elements = 0;
    // Closing tags, comments and declarations have no letter after the '<', so
    // "<svg><g></g></svg>" counts as two elements.
    for (std::size_t i = text.find('<'); i != std::string_view::npos && i + 1 < text.size(); i = text.find('<', i + 1))
        if (std::isalpha(static_cast<unsigned char>(text[i + 1]))) ++elements;
    if (elements > kMaxSvgElements)
        return "has " + std::to_string(elements) + " elements, more than the limit of " + std::to_string(kMaxSvgElements) +
               " for a sprite";
    Vec2 size;
    if (!svg_size(text, size)) return "cannot be decoded: no <svg> root with a width and a height";
    return {};
}

// Failures are cached as well: a missing or rejected sprite keeps a size of 1 by 1, and a file
// added later under that name is not noticed. A missing file or refused name leaves the problem
// empty; only a file that was found but could not be used fills it in.
const Assets::Entry& Assets::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    Entry e{false, {1, 1}, {}};
    if (safe_name(name)) {
        const fs::path base = fs::path(root_) / "sprites" / name;
        std::error_code ec;
        // The SVG wins when both exist. The first file found ends the search, so a rejected SVG
        // does not fall back to the PNG.
        for (const char* ext : {".svg", ".png"}) {
            const fs::path file = base.string() + ext;
            if (!fs::exists(file, ec)) continue;
            const std::string label = "sprites/" + name + ext;
            Vec2 s;
            if (std::string_view(ext) == ".png") {
                // A PNG's size is in its header.
                std::ifstream in(file, std::ios::binary);
                std::uint8_t head[24] = {};
                in.read(reinterpret_cast<char*>(head), sizeof head);
                // The span covers only the bytes actually read, so a file shorter than 24 bytes
                // fails the size check instead of being measured from the zero fill.
                if (png_size(std::span(head, static_cast<std::size_t>(in.gcount())), s)) e = {true, s, {}};
                else e.problem = {label, "cannot be decoded: not a PNG with a width and a height"};
            } else if (auto bytes = read_file(file, kMaxSpriteBytes); !bytes.ok()) {
                // An SVG is read whole, to be checked before anything rasterises it.
                e.problem = {label, bytes.error.find("limit") != std::string::npos
                                        ? "is larger than the limit of " + std::to_string(kMaxSpriteBytes) + " bytes for a sprite"
                                        : "cannot be read: " + bytes.error};
            } else {
                const std::string_view text(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size());
                if (std::string why = svg_problem(text); !why.empty()) e.problem = {label, std::move(why)};
                else if (svg_size(text, s)) e = {true, s, {}};
            }
            break;
        }
    }
    return sprites_.emplace(name, e).first->second;
}

bool Assets::has_sprite(const std::string& name) const { return sprite(name).exists; }
const Assets::SpriteProblem& Assets::sprite_problem(const std::string& name) const { return sprite(name).problem; }
Vec2 Assets::sprite_size(const std::string& name) const { return sprite(name).size; }

// Replaces whatever was cached under the name, including an earlier failure, so later lookups skip
// the disk. An image of 256 by 128 px gets the size 2.56 by 1.28.
void Assets::register_image(const std::string& name, int w, int h) const {
    sprites_[name] = Entry{true, {w / 100.0f, h / 100.0f}, {}};
}

bool Assets::has_sound(const std::string& name) const {
    if (!safe_name(name)) return false;
    const fs::path base = fs::path(root_) / "sounds" / name;
    return fs::exists(base.string() + ".wav") || fs::exists(base.string() + ".ogg");
}

std::string Assets::template_path(const std::string& name) const {
    return (fs::path(root_) / "templates" / (name + ".json")).string();
}

bool Assets::has_template(const std::string& name) const { return safe_name(name) && fs::exists(template_path(name)); }

}  // namespace engine
