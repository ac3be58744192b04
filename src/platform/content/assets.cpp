#include "platform/content/assets.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace engine {

namespace fs = std::filesystem;

bool Assets::safe_name(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == ' ' || c == '(' || c == ')' || c == '/' || c == '.'))
            return false;
    return true;
}

namespace {
// Reads width and height (px) from the root <svg> tag.
bool svg_size(const fs::path& p, Vec2& out) {
    std::ifstream in(p, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto tag = head.find("<svg");
    if (tag == std::string::npos) return false;
    const auto end = head.find('>', tag);
    const std::string root = head.substr(tag, end == std::string::npos ? std::string::npos : end - tag);
    static const std::regex w(R"(\swidth\s*=\s*"([0-9.]+)(px)?")"), h(R"(\sheight\s*=\s*"([0-9.]+)(px)?")");
    std::smatch mw, mh;
    if (!std::regex_search(root, mw, w) || !std::regex_search(root, mh, h)) return false;
    out = {std::stof(mw[1]) / 100.0f, std::stof(mh[1]) / 100.0f};
    return out.x > 0 && out.y > 0;
}

bool png_size(const fs::path& p, Vec2& out) {
    std::ifstream in(p, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), 24);
    if (in.gcount() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    out = {be(16) / 100.0f, be(20) / 100.0f};
    return true;
}
}  // namespace

const Assets::Entry& Assets::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    Entry e{false, {1, 1}};
    if (safe_name(name)) {
        const fs::path base = fs::path(root_) / "sprites" / name;
        Vec2 s;
        if (fs::exists(base.string() + ".svg") && svg_size(base.string() + ".svg", s)) e = {true, s};
        else if (fs::exists(base.string() + ".png") && png_size(base.string() + ".png", s)) e = {true, s};
    }
    return sprites_.emplace(name, e).first->second;
}

bool Assets::has_sprite(const std::string& name) const { return sprite(name).exists; }
Vec2 Assets::sprite_size(const std::string& name) const { return sprite(name).size; }

void Assets::register_image(const std::string& name, int w, int h) const {
    sprites_[name] = Entry{true, {w / 100.0f, h / 100.0f}};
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
