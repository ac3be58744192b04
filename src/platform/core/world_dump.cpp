// The JSON dump of the loaded scene and the persistent objects.
#include "platform/core/world.h"
#include "platform/render/components.h"

namespace engine {

// Position and rotation are world values, while scale is the object's local one, so a parent's
// scale does not show in it.
json World::dump() const {
    json objs = json::array();
    for (auto& o : objects_) {
        // Objects marked destroyed can still be in the list; they are skipped here, and the
        // component loop below does the same.
        if (o->destroyed_) continue;
        const Vec3 p = o->world_position();
        json j{{"name", o->name_},
               {"path", o->path()},
               {"tag", o->tag_},
               {"active", o->active_in_hierarchy()},
               {"active_self", o->active_self_},
               {"persistent", o->persistent_},
               {"position", {p.x, p.y, p.z}},
               {"rotation", {o->world_euler().x, o->world_euler().y, o->world_euler().z}},
               {"scale", {o->local_.scale.x, o->local_.scale.y, o->local_.scale.z}}};
        // The keys "sprite" and "color" appear just for objects with a SpriteRenderer, so a reader
        // of the dump must not expect them everywhere.
        if (auto* sr = o->get_component<SpriteRenderer>()) {
            j["sprite"] = sr->sprite.name;
            j["color"] = {sr->color.r, sr->color.g, sr->color.b, sr->color.a};
        }
        json comps = json::array();
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            json cj{{"type", c->type_name()}, {"enabled", c->enabled_}};
            // A component without type information still gets its entry with type and enabled, but
            // no "fields" key.
            if (const TypeInfo* t = c->type()) {
                json fields = json::object();
                for (auto& f : t->fields) fields[f.name] = f.write(*c);
                cj["fields"] = fields;
            }
            comps.push_back(cj);
        }
        j["components"] = comps;
        objs.push_back(j);
    }
    return json{{"scene", scene_name_}, {"frame", time_.frame_count}, {"time", time_.time}, {"objects", objs}};
}

}  // namespace engine
