// The sprites a scene will show, so the loading screen can make them ready: read from the
// fields of the components its file builds, which say what they hold and how they draw it.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/content/library.h"
#include "platform/content/library_parts.h"
#include "platform/core/world.h"
#include "platform/render/components.h"

namespace engine {

namespace {
// How large a component draws a sprite against the sprite's own size `own` (world units):
// its size field over the sprite's, or 1 without one. One canvas unit shows `canvas_px` SVG
// px, a world unit 100.
float size_ratio(Vec2 size, SizeUnits units, Vec2 own, float canvas_px) {
    size = {std::abs(size.x), std::abs(size.y)};
    if (size.x == 0 && size.y == 0) return 1;
    if (units == SizeUnits::Canvas) size = {size.x * canvas_px / 100.0f, size.y * canvas_px / 100.0f};
    if (own.x <= 0 || own.y <= 0) return 1;
    return std::max(size.x / own.x, size.y / own.y);
}

// How large the object and those above it scale what it draws (the larger of x and y at
// each), and whether it or one above it is hidden.
struct Placement {
    float scale = 1;
    bool hidden = false;
};
Placement placement_of(const GameObject& object) {
    Placement p;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Vec3 s = o->local_scale();
        p.scale *= std::max(std::abs(s.x), std::abs(s.y));
        p.hidden = p.hidden || !o->active_self();
    }
    return p;
}

// SVG px per canvas unit: the canvas is 640 units tall and the main camera (the one tagged
// so, else the first) shows 2 x orthographic_size world units of 100 px each.
float canvas_px_of(const std::vector<const Component*>& built) {
    const Camera* main = nullptr;
    for (const Component* c : built)
        if (const auto* cam = dynamic_cast<const Camera*>(c))
            if (!main || (cam->game_object().tag() == "MainCamera" && main->game_object().tag() != "MainCamera")) main = cam;
    const float ortho = main ? main->orthographic_size : CameraView{}.ortho_size;
    return ortho > 0 ? 200.0f * ortho / 640.0f : 1.0f;
}
}  // namespace

std::vector<SpriteUse> ContentLibrary::sprites_of_scene(const std::string& name) const {
    // Content does not change while the game runs: a scene prepared by the loading screen
    // and then loaded is worked out once.
    if (const auto kept = sprites_by_scene_.find(name); kept != sprites_by_scene_.end()) return kept->second;
    std::string text, label;
    if (!read_scene(name, text, label)) return {};
    World scratch(*this);
    std::vector<GameObject*> roots;
    std::vector<ContentError> errors;  // reported when the scene is loaded
    std::vector<SpriteUse> uses;
    build_scene(scratch, label, text, roots, errors, &uses);
    sprites_by_scene_[name] = uses;
    return uses;
}

std::vector<SpriteUse> ContentLibrary::sprites_of(const std::vector<const Component*>& built) const {
    // What the components draw as the file leaves them comes first, since the first frame
    // waits for it; then what they draw on hidden objects (a panel not yet open) or while
    // switched off, and what they only offer (backgrounds, gloves, paints to choose from,
    // a clip's frames, a template copied later), which is made ready without being uploaded.
    const float canvas_px = canvas_px_of(built);
    std::vector<SpriteUse> shown, hidden, offered;
    std::vector<std::string> names;
    for (const Component* c : built) {
        const TypeInfo* type = c->type();
        if (!type) continue;
        for (const auto& t : type->copied_templates) {
            const auto& copied = sprites_of_template(t);
            offered.insert(offered.end(), copied.begin(), copied.end());
        }
        for (const FieldInfo& f : type->fields) {
            names.clear();
            if (f.templates) f.templates(*c, names);
            for (const auto& t : names) {
                const auto& copied = sprites_of_template(t);
                offered.insert(offered.end(), copied.begin(), copied.end());
            }
            names.clear();
            if (f.sprites) f.sprites(*c, names);
            for (const auto& s : names) {
                if (!assets_->has_sprite(s)) continue;  // the loader reports it
                if (!f.drawn_size) {
                    offered.push_back({s, 1, false});
                    continue;
                }
                const Placement at = placement_of(c->game_object());
                const float scale = at.scale * size_ratio(f.drawn_size(*c), f.drawn_units, assets_->sprite_size(s), canvas_px);
                const bool off = at.hidden || !c->enabled();
                (off ? hidden : shown).push_back({s, scale, !off});
            }
        }
    }
    // Each sprite once, where it is first named: shown if any use shows it, at the largest
    // scale of the uses of that kind.
    std::vector<SpriteUse> out;
    std::map<std::string, std::size_t> at;
    for (const auto* list : {&shown, &hidden, &offered})
        for (const auto& use : *list) {
            auto [it, fresh] = at.emplace(use.name, out.size());
            if (fresh) out.push_back(use);
            else if (out[it->second].shown == use.shown) out[it->second].scale = std::max(out[it->second].scale, use.scale);
        }
    return out;
}

}  // namespace engine
