// The content check: every scene and template loaded into scratch worlds, every error
// reported.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/content/library.h"
#include "platform/content/library_parts.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Push buttons that a child can reach at once must not overlap: one tap would start both.
// Buttons count as shown together when they are both active or both under the same hidden
// object; their boxes are taken where the content places them, at equal depth only. A
// button parked outside the widest view the main camera can show (it slides in later, on
// its own) is out of reach there and not compared.
void check_push_button_overlaps(const World& w, const std::string& label, std::vector<ContentError>& errors) {
    struct Box { const GameObject* obj; const GameObject* shown_with; float z, x0, y0, x1, y1; };
    std::vector<Box> boxes;
    std::optional<std::array<float, 4>> view;  // x0, y0, x1, y1 of the widest view
    if (const Camera* cam = w.main_camera()) {
        constexpr float kWidestScreen = 2.5f;  // width / height of the widest screen a stretched view fills
        const float aspect = cam->stretch_to_fit ? kWidestScreen : std::max(cam->aspect, cam->max_aspect);
        const Vec3 c = cam->game_object().world_position();
        const float hh = cam->orthographic_size, hw = hh * aspect;
        view = std::array<float, 4>{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
    for (auto& o : w.objects()) {
        bool is_button = false;
        for (auto& c : o->components())
            if (const TypeInfo* t = c->type(); t && t->push_button) is_button = true;
        auto* box = o->get_component<BoxCollider>();
        if (!is_button || !box || !box->enabled()) continue;
        const GameObject* shown_with = nullptr;  // the outermost hidden object above it, if any
        for (const GameObject* p = o.get(); p; p = p->parent())
            if (!p->active_self()) shown_with = p;
        Vec2 size{box->size.x, box->size.y};
        if (size.x == 0 && size.y == 0)
            if (auto* sr = o->get_component<SpriteRenderer>()) size = w.assets().sprite_size(sr->sprite.name);
        const Vec3 scale = o->lossy_scale();
        const Vec3 at = o->world_matrix().apply(box->center);
        const float hw = std::abs(size.x * scale.x) / 2, hh = std::abs(size.y * scale.y) / 2;
        const Box b{o.get(), shown_with, at.z, at.x - hw, at.y - hh, at.x + hw, at.y + hh};
        if (view && (b.x1 <= (*view)[0] || b.x0 >= (*view)[2] || b.y1 <= (*view)[1] || b.y0 >= (*view)[3])) continue;
        boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.shown_with != b.shown_with || std::abs(a.z - b.z) > 1e-4f) continue;
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                errors.push_back({label, a.obj->path(), "",
                                  "push button overlaps \"" + b.obj->path() + "\" at the same depth: one tap would press both"});
        }
}

// Names that the scene's components use at run time must be there: the objects they look
// up, once each, and the templates they copy.
void check_names_used(const World& w, const std::string& label, std::vector<ContentError>& errors) {
    std::map<std::string, int> have;
    std::set<std::string> needed, copied;
    for (auto& o : w.objects()) ++have[o->name()];
    for (auto& o : w.objects())
        for (auto& c : o->components())
            if (const TypeInfo* t = c->type()) {
                needed.insert(t->looked_up_names.begin(), t->looked_up_names.end());
                copied.insert(t->copied_templates.begin(), t->copied_templates.end());
            }
    for (auto& t : copied)
        if (!w.assets().has_template(t))
            errors.push_back({label, "", "", "no template \"" + t + "\" under content/templates, which a component of this scene copies"});
    for (auto& n : needed) {
        const auto found = have.find(n);
        if (found == have.end())
            errors.push_back({label, "", "", "no object named \"" + n + "\", which a component of this scene looks up"});
        else if (found->second > 1)
            errors.push_back({label, "", "", std::to_string(found->second) + " objects are named \"" + n +
                                                 "\", which a component of this scene looks up: it would find any one of them"});
    }
}
}  // namespace

std::vector<ContentError> ContentLibrary::check_all(const std::vector<std::string>& required) const {
    std::vector<ContentError> errors;
    // Without these the game cannot start at all.
    std::error_code ec;
    if (!fs::is_directory(root(), ec)) {
        errors.push_back({root(), "", "", "the content folder does not exist or is not a folder"});
        return errors;
    }
    const fs::path scenes = fs::path(root()) / "scenes";
    if (!fs::is_directory(scenes, ec)) {
        errors.push_back({"scenes/", "", "", "there is no scenes folder in " + root()});
        return errors;
    }
    for (auto it = fs::recursive_directory_iterator(scenes, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        if (it->path().extension() == ".json" && !it->is_regular_file(type_ec))
            errors.push_back({"scenes/" + fs::relative(it->path(), scenes).generic_string(), "", "", "is not a regular file"});
    }
    const auto names = scene_names();
    if (std::find(names.begin(), names.end(), kTitleScene) == names.end())
        errors.push_back({"scenes/" + std::string(kTitleScene) + ".json", "", "", "the title scene, which the game opens first, is missing"});
    for (const auto& name : required)
        if (name != kTitleScene && std::find(names.begin(), names.end(), name) == names.end())
            errors.push_back({"scenes/" + name + ".json", "", "", "the game loads this scene, and there is no such file"});
    // Every sprite file, used or not yet: a broken or too heavy one is found here, not in play.
    const fs::path sprites = fs::path(root()) / "sprites";
    std::vector<std::string> sprite_names;
    for (auto it = fs::recursive_directory_iterator(sprites, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension();
        if (ext == ".svg" || ext == ".png")
            sprite_names.push_back(it->path().lexically_relative(sprites).replace_extension("").generic_string());
    }
    ec.clear();
    std::sort(sprite_names.begin(), sprite_names.end());
    sprite_names.erase(std::unique(sprite_names.begin(), sprite_names.end()), sprite_names.end());
    for (const auto& name : sprite_names)
        if (const auto& problem = assets_->sprite_problem(name); !problem.why.empty())
            errors.push_back({problem.file, "", "", problem.why});

    for (auto& name : names) {
        World w(*this);
        std::string text, label, unreadable;
        if (!read_scene(name, text, label, &unreadable)) {
            errors.push_back({label, "", "", "cannot read the file: " + unreadable});
            continue;
        }
        std::vector<GameObject*> roots;
        const std::size_t before = errors.size();
        build_scene(w, label, text, roots, errors);
        if (errors.size() != before) continue;
        check_names_used(w, label, errors);
        check_push_button_overlaps(w, label, errors);
    }
    for (auto& name : template_names()) check_template(name, errors);
    return errors;
}

}  // namespace engine
