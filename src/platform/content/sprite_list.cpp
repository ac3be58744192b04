// The sprites a scene will show, read from its file before it is built, so the loading
// screen can make them ready.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/content/library.h"
#include "platform/content/library_parts.h"
#include "platform/render/draw_list.h"

namespace engine {

namespace {
// Fields of an untrusted file read without throwing: empty (or `fallback`) when absent or of
// another type.
std::string text_field(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag_field(const json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

float abs_scale(const json& object) {
    const auto it = object.find("scale");
    if (it == object.end()) return 1;
    if (it->is_number()) return std::abs(it->get<float>());
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return std::max(std::abs((*it)[0].get<float>()), std::abs((*it)[1].get<float>()));
    return 1;
}

// How large a renderer or image draws its sprite against the sprite's own size: its "size"
// over the sprite's (world units for renderers, canvas units for images, where one canvas
// unit shows `canvas_px` SVG px), or 1 without one.
float size_ratio(const json& component, Vec2 own, float canvas_px) {
    const auto it = component.find("size");
    if (it == component.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return 1;
    Vec2 size{std::abs((*it)[0].get<float>()), std::abs((*it)[1].get<float>())};
    if (size.x == 0 && size.y == 0) return 1;
    if (text_field(component, "type") == "UiImage") size = {size.x * canvas_px / 100.0f, size.y * canvas_px / 100.0f};
    if (own.x <= 0 || own.y <= 0) return 1;
    return std::max(size.x / own.x, size.y / own.y);
}
}  // namespace

std::vector<SpriteUse> ContentLibrary::sprites_of_scene(const std::string& name) const {
    // Content does not change while the game runs: a scene prepared by the loading screen
    // and then loaded is read once.
    if (const auto kept = sprites_by_scene_.find(name); kept != sprites_by_scene_.end()) return kept->second;
    std::string text, label;
    if (!read_scene(name, text, label)) return {};
    const json scene = json::parse(text, nullptr, false, true);
    // The canvas is 640 units tall and the camera shows 2 x orthographic_size world units of
    // 100 SVG px each: SVG px per canvas unit.
    float ortho = CameraView{}.ortho_size;
    std::function<void(const json&)> find_camera = [&](const json& j) {
        if (j.is_object()) {
            if (const auto o = j.find("orthographic_size"); text_field(j, "type") == "Camera" && o != j.end() && o->is_number())
                ortho = o->get<float>();
            for (auto& [key, value] : j.items()) find_camera(value);
        } else if (j.is_array()) {
            for (auto& x : j) find_camera(x);
        }
    };
    find_camera(scene);
    const float canvas_px = ortho > 0 ? 200.0f * ortho / 640.0f : 1.0f;

    // The sprites the scene's renderers and images show come first, in file order, since the
    // first frame waits for them; then those under hidden objects (a panel not yet open) or of
    // renderers switched off, and
    // those only listed (backgrounds, gloves, paints to choose from), which are made ready
    // without being uploaded. `scale` is the product of the object scales down to the one
    // being walked; templates start afresh at 1.
    std::vector<SpriteUse> shown, hidden, listed;
    std::set<std::string> templates_seen;
    // Looked up in one listing of the folder: a scene has thousands of strings to try.
    if (!templates_->names) {
        const auto listed = template_names();
        templates_->names.emplace(listed.begin(), listed.end());
    }
    const std::set<std::string>& templates = *templates_->names;
    std::function<void(const json&, float, bool)> walk = [&](const json& j, float scale, bool under_hidden) {
        if (j.is_string()) {
            const auto s = j.get<std::string>();
            if (s.find('/') != std::string::npos && assets_->has_sprite(s)) listed.push_back({s, 1, false});
            else if (templates.contains(s) && !templates_seen.contains(s)) {
                templates_seen.insert(s);
                if (const json* t = templates_->get(*assets_, s); t && !t->is_discarded()) walk(*t, 1, false);
            }
        } else if (j.is_object()) {
            if (j.contains("components") || j.contains("children")) {
                scale *= abs_scale(j);
                if (!flag_field(j, "active", true)) under_hidden = true;
            }
            for (auto& [key, value] : j.items()) {
                if (key == "sprite" && value.is_string()) {
                    const auto s = value.get<std::string>();
                    if (assets_->has_sprite(s)) {
                        const float drawn = scale * size_ratio(j, assets_->sprite_size(s), canvas_px);
                        const bool off = under_hidden || !flag_field(j, "enabled", true);  // a renderer switched off
                        (off ? hidden : shown).push_back({s, drawn, !off});
                    }
                    continue;
                }
                walk(value, scale, under_hidden);
            }
        } else if (j.is_array()) {
            for (auto& x : j) walk(x, scale, under_hidden);
        }
    };
    walk(scene, 1, false);
    // Each sprite once, where it is first named: shown if any use shows it, at the largest
    // scale of the uses of that kind.
    std::vector<SpriteUse> out;
    std::map<std::string, std::size_t> at;
    for (const auto* list : {&shown, &hidden, &listed})
        for (const auto& use : *list) {
            auto [it, fresh] = at.emplace(use.name, out.size());
            if (fresh) out.push_back(use);
            else if (out[it->second].shown == use.shown) out[it->second].scale = std::max(out[it->second].scale, use.scale);
        }
    sprites_by_scene_[name] = out;
    return out;
}

}  // namespace engine
