// Scene and template files built into objects: one Builder per file, which reads every
// object, component and field, resolves references once the file is read, and reports each
// error with the file, the object path and the field. The components it built tell which
// sprites the file names (sprite_list.cpp).
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/library.h"
#include "platform/content/library_parts.h"
#include "platform/core/bridges.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/tween/tween.h"

namespace engine {

namespace {

// Levels of nesting below the root that build accepts: children at level 64 are built, those at
// level 65 are refused. Without a limit a deeply nested file could exhaust the call stack, since
// build recurses.
constexpr int kMaxDepth = 64;
// Limit for one grid. Grids inside the children of a grid's cells multiply, and kMaxObjects bounds
// their total.
constexpr std::size_t kMaxGridCells = 4096;
// Limit for one load, counted across the file and the templates it copies; object 100001 is
// refused.
constexpr std::size_t kMaxObjects = 100000;

// Replaces "{i}" in every string; a string that is exactly "{i}" becomes the number.
json substitute(const json& j, int i) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Becoming a number lets the cell number fill numeric fields. With i = 3, "{i}" gives 3,
        // while "slot_{i}" gives the text "slot_3".
        if (s == "{i}") return i;
        std::string out;
        for (std::size_t p = 0; p < s.size();) {
            // Near the end of the string compare sees fewer than three characters, so it reports a
            // difference and reads nothing past the end.
            if (s.compare(p, 3, "{i}") == 0) { out += std::to_string(i); p += 3; }
            else out += s[p++];
        }
        return out;
    }
    if (j.is_array()) {
        json a = json::array();
        for (auto& x : j) a.push_back(substitute(x, i));
        return a;
    }
    if (j.is_object()) {
        json o = json::object();
        // Only values are substituted; a key holding "{i}" stays as written.
        for (auto& [k, v] : j.items()) o[k] = substitute(v, i);
        return o;
    }
    return j;
}



// Turns the JSON of one file into objects in world_. build creates objects and reads their fields
// at once, but references to other objects wait in fixups_ until finish, because the target may
// come later in the file. Each template copied gets an inner Builder with its own lookup maps, so
// names in a template are searched for among that template's objects only. The error list, object
// count, template chain and component list are shared between the nested builders.
class Builder : public LoadContext {
public:
    Builder(World& w, const ContentLibrary& lib, ParsedTemplates& templates, std::string file,
            std::vector<ContentError>& errors, int depth = 0)
        : world_(w), lib_(lib), templates_(templates), file_(std::move(file)), errors_(errors), depth_(depth) {}

    // Takes the place from object_ and field_, so code that reads a new key has to set them before
    // it can report anything.
    void error(const std::string& message) override { errors_.push_back({file_, object_, field_, message}); }
    // Keeps the current object and field with the fix-up, so that an error found much later in
    // finish still names the place the reference was written.
    void defer(std::function<void()> fixup) override {
        fixups_.push_back({object_, field_, std::move(fixup)});
    }
    void defer_check(std::function<void()> check) override {
        checks_.push_back({object_, field_, std::move(check)});
    }
    // Tries the full path first, then a bare name that exactly one object has. A root's path is
    // its name, so "Door" finds a root Door even if a child elsewhere is also called Door. A bare
    // name shared by several objects gives null without an error, as does an unknown one;
    // reporting that is left to the caller.
    std::shared_ptr<GameObject> resolve(const std::string& path) override {
        if (ambiguous_.count(path)) {
            error("\"" + path + "\" names more than one object in this file");
            return nullptr;
        }
        if (auto it = by_path_.find(path); it != by_path_.end()) return it->second.lock();
        auto [a, b] = by_name_.equal_range(path);
        if (a != b && std::next(a) == b) return a->second.lock();
        return nullptr;
    }
    // A sprite whose file is there but cannot be used is reported as such here, and counts
    // as present, so that it is not also reported as missing.
    bool has_sprite(const std::string& n) const override {
        if (lib_.assets().has_sprite(n)) return true;
        const auto& problem = lib_.assets().sprite_problem(n);
        if (problem.why.empty()) return false;
        // Written to errors_ directly because error() is not const and this method is.
        errors_.push_back({file_, object_, field_, "sprite \"" + n + "\": " + problem.file + " " + problem.why});
        return true;
    }
    bool has_sound(const std::string& n) const override { return lib_.assets().has_sound(n); }
    bool has_template(const std::string& n) const override { return lib_.assets().has_template(n); }

    // Builds the top-level "objects" of a file.
    void build_roots(const json& list, std::vector<GameObject*>& roots) {
        if (!list.is_array()) { error("\"objects\" must be a list"); return; }
        // Parents are only noted here and resolved after the loop, since an object may name a
        // parent listed further down.
        std::vector<std::pair<GameObject*, std::string>> reparent;
        for (auto& o : list) {
            // A grid returns several roots, and each of them takes the parent given on the grid's
            // entry.
            for (GameObject* r : build(o, nullptr, "")) {
                roots.push_back(r);
                if (o.is_object() && o.contains("parent")) {
                    if (o["parent"].is_string()) reparent.push_back({r, o["parent"].get<std::string>()});
                    else { object_ = r->name(); field_ = "parent"; error("expected an object path"); }
                }
            }
        }
        // Parents given by path: check for cycles before linking anything.
        std::unordered_map<GameObject*, GameObject*> want;
        for (auto& [child, path] : reparent) {
            object_ = child->path();
            field_ = "parent";
            auto p = resolve(path);
            if (!p) { error("no object \"" + path + "\" in this file"); continue; }
            want[child] = p.get();
        }
        // Follows each child upwards as the tree would look after linking: the wanted parent where
        // there is one, else the present one. If A wants "A/B" as parent, the walk goes from A to
        // B, finds no wish for B, takes its present parent A and meets A again, so it is a cycle.
        // The seen set also ends walks that run into a loop further up.
        for (auto& [child, parent] : want) {
            std::set<GameObject*> seen{child};
            bool cycle = false;
            for (GameObject* p = parent; p;) {
                if (seen.count(p)) { cycle = true; break; }
                seen.insert(p);
                auto it = want.find(p);
                p = it != want.end() ? it->second : p->parent();
            }
            if (cycle) {
                object_ = child->name();
                field_ = "parent";
                error("the parents form a cycle");
            }
        }
        // One cycle leaves all the wanted parents of the file unlinked. The test compares the
        // message text, so it must stay the same as the one reported above, or cyclic parents
        // would be linked.
        if (errors_.empty() || std::none_of(errors_.begin(), errors_.end(), [](auto& e) { return e.message == "the parents form a cycle"; }))
            for (auto& [child, parent] : want) {
                child->set_parent(parent, false);
                // A linked child now belongs to its parent, and roots must list top-level objects
                // only. The entries in by_path_ are not renewed, so references resolved later in
                // finish still use the path an object had before it was moved.
                std::erase(roots, child);
            }
        // Cleared so that later errors about the file as a whole do not name the last object
        // handled.
        object_.clear();
        field_.clear();
    }

    // Builds a template file's tree on its own, as the root of a copy (fix-ups included).
    std::vector<GameObject*> build_alone(const json& j, const std::string& name) {
        // Puts the template itself at the start of the chain, so that build_template notices when
        // something inside it copies it again.
        own_building_.push_back(name);
        std::vector<GameObject*> roots;
        // If build throws, finish is skipped too, so no fix-up runs on a half-built tree.
        guarded([&] {
            roots = build(j, nullptr, "");
            finish();
        });
        return roots;
    }

    // Every component built from the file and the templates it copies, in build order.
    const std::vector<const Component*>& built() const { return *built_; }

    // Runs a build step; a JSON value of a shape no check foresaw becomes a content error
    // instead of ending the program.
    template <class F>
    void guarded(F&& step) {
        try {
            step();
        } catch (const json::exception& e) {
            // The error carries the object and field last set, which is where reading stopped.
            error(std::string("unexpected value: ") + e.what());
        }
    }

    // Runs the object reference fix-ups, then the checks that need them (bound operations).
    void finish() {
        // All fix-ups run before the first check, since a check may look at references that any of
        // them fills in. A fix-up may still add a check, but must not defer another fix-up: that
        // would grow the list while it is being walked.
        for (auto* list : {&fixups_, &checks_}) {
            for (auto& f : *list) {
                object_ = f.object;
                field_ = f.field;
                f.fn();
            }
            list->clear();
        }
    }

    // Returns what was built at this level: one object for a plain entry or a copy, one or more
    // per grid in cell order, nothing when the entry is refused. Children are not in the result.
    // Once the object exists, errors in its keys are recorded and the rest is still read, so one
    // load reports many errors.
    std::vector<GameObject*> build(const json& j, GameObject* parent, const std::string& parent_path) {
        std::vector<GameObject*> out;
        if (!j.is_object()) { object_ = parent_path; field_.clear(); error("an object must be a JSON object"); return out; }
        if (depth_ > kMaxDepth) { error("objects nested too deeply"); return out; }
        // Grid is tested before template, so a grid of template copies is first split into cells
        // and each cell then comes back here as an ordinary copy.
        if (j.contains("grid")) return build_grid(j, parent, parent_path);
        if (j.contains("template")) return build_copy(j, parent, parent_path);
        // Grids and copies are not counted themselves; their objects are counted when they arrive
        // here. Through total_ the count includes those built by inner builders.
        if (++*total_ > kMaxObjects) { error("too many objects"); return out; }
        object_ = parent_path;
        field_ = "name";
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            error("every object needs a non-empty \"name\"");
            return out;
        }
        const std::string name = j["name"].get<std::string>();
        const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        GameObject& o = world_.create_object(name, parent);
        object_ = path;
        static const std::set<std::string> keys{"name", "tag", "active", "position", "rotation", "scale",
                                                "components", "children", "parent", "persistent"};
        for (auto& [k, v] : j.items()) {
            (void)v;
            if (!keys.count(k)) { field_ = k; error("unknown key"); }
        }
        if (j.contains("tag")) {
            field_ = "tag";
            if (j["tag"].is_string()) o.set_tag(j["tag"].get<std::string>());
            else error("expected text");
        }
        if (j.contains("active")) {
            field_ = "active";
            if (j["active"].is_boolean()) o.init_active(j["active"].get<bool>());
            else error("expected true or false");
        }
        read_transform(j, o);
        remember_path(path, o);
        // A multimap keeps every object of the same name, which is how resolve tells a unique name
        // from a shared one.
        by_name_.emplace(name, o.weak_from_this());
        if (j.contains("components")) {
            field_ = "components";
            if (!j["components"].is_array()) error("expected a list");
            else
                for (auto& c : j["components"]) build_component(c, o);
        }
        if (j.contains("children")) {
            field_ = "children";
            if (!j["children"].is_array()) error("expected a list");
            else {
                ++depth_;
                // The result can be dropped because each child was created with o as its parent.
                for (auto& c : j["children"]) build(c, &o, path);
                --depth_;
            }
        }
        // Building the children moved object_ on to them.
        object_ = path;
        out.push_back(&o);
        return out;
    }

private:
    // An object with "grid": its cells, each built from it with "{i}" the cell's number
    // from 1, placed `step` apart along a row and `row_step` from row to row.
    std::vector<GameObject*> build_grid(const json& j, GameObject* parent, const std::string& parent_path) {
        std::vector<GameObject*> out;
        const json& g = j["grid"];
        object_ = parent_path;
        field_ = "grid";
        if (!g.is_object() || !g.contains("count") || !g["count"].is_number_integer()) {
            error("\"grid\" needs an integer \"count\"");
            return out;
        }
        const long long count = g["count"].get<long long>();
        // Without "columns" all cells form a single row.
        long long columns = count;
        if (g.contains("columns")) {
            if (!g["columns"].is_number_integer()) { error("\"columns\" must be an integer"); return out; }
            columns = g["columns"].get<long long>();
        }
        // The sign is tested before the cast, as a negative count would turn into a huge unsigned
        // number. A count of 0 passes with 0 columns because the loop that divides by columns then
        // does not run.
        if (count < 0 || static_cast<std::size_t>(count) > kMaxGridCells || (count > 0 && columns <= 0)) {
            error("grid count must be 0 to " + std::to_string(kMaxGridCells) + " with columns above 0");
            return out;
        }
        Vec2 step{1, 0};
        Vec2 step_row{0, -1};
        if (g.contains("step")) FieldCodec<Vec2>::read(g["step"], step, *this);
        if (g.contains("row_step")) FieldCodec<Vec2>::read(g["row_step"], step_row, *this);
        // The cell must lose its "grid" key, or build would send it straight back here.
        json cell = j;
        cell.erase("grid");
        for (long long i = 0; i < count; ++i) {
            // Replaces "{i}" throughout the cell, children included, so a grid nested in them
            // receives this cell's number before it is expanded itself.
            json c = substitute(cell, static_cast<int>(i + 1));
            const long long col = i % columns, row = i / columns;
            Vec3 base;
            if (c.contains("position")) FieldCodec<Vec3>::read(c["position"], base, *this);
            // With columns 3, step [2, 0], the default row step and position [10, 5, 0], cell i =
            // 4 has col 1 and row 1: x = 10 + 1*2 + 1*0 = 12 and y = 5 + 1*0 + 1*(-1) = 4. The
            // position is written even if the entry gave none, so in a grid of template copies it
            // replaces the position of the template's root.
            c["position"] = json::array({base.x + col * step.x + row * step_row.x,
                                         base.y + col * step.y + row * step_row.y, base.z});
            auto built = build(c, parent, parent_path);
            out.insert(out.end(), built.begin(), built.end());
        }
        return out;
    }

    // A copy of a template, which may take a name, a place and an active flag of its own.
    std::vector<GameObject*> build_copy(const json& j, GameObject* parent, const std::string& parent_path) {
        std::vector<GameObject*> out;
        object_ = parent_path;
        field_ = "template";
        if (!j["template"].is_string()) { error("expected a template name"); return out; }
        const std::string name = j["template"].get<std::string>();
        // A copy cannot add a tag, components or children; these come from the template file.
        static const std::set<std::string> keys{"template", "name", "position", "rotation", "scale", "active", "parent"};
        for (auto& [k, v] : j.items()) {
            (void)v;
            if (!keys.count(k)) { field_ = k; error("unknown key for a template copy"); }
        }
        field_ = "template";
        GameObject* t = build_template(name, parent);
        // The reason has already been reported by build_template or its inner builder.
        if (!t) return out;
        if (j.contains("name")) {
            // Renaming is harmless to references inside the template, as the inner builder
            // resolved them before build_template returned.
            if (j["name"].is_string()) t->set_name(j["name"].get<std::string>());
            else error("\"name\" must be text");
        }
        // Applied over the template's own transform, so a key left out keeps the template's value.
        read_transform(j, *t);
        if (j.contains("active")) {
            field_ = "active";
            if (j["active"].is_boolean()) t->set_active(j["active"].get<bool>());
            else error("expected true or false");
        }
        // Has to follow the renaming, since paths are recorded with the names in force now. This
        // is what lets the surrounding file refer to the copy and to objects inside it.
        register_tree(*t);
        out.push_back(t);
        return out;
    }

    void read_transform(const json& j, GameObject& o) {
        Vec3 v;
        if (j.contains("position")) { field_ = "position"; v = o.local_position(); FieldCodec<Vec3>::read(j["position"], v, *this); o.set_local_position(v); }
        if (j.contains("rotation")) { field_ = "rotation"; v = o.local_euler(); FieldCodec<Vec3>::read(j["rotation"], v, *this); o.set_local_euler(v); }
        if (j.contains("scale")) {
            field_ = "scale";
            v = o.local_scale();
            if (j["scale"].is_number()) { float s = 1; FieldCodec<float>::read(j["scale"], s, *this); v = {s, s, s}; }
            else FieldCodec<Vec3>::read(j["scale"], v, *this);
            // A scale of 2 gives (2, 2, 2) and [2, 3] gives (2, 3, 1): with two numbers z is reset
            // to 1, even on a copy whose template had another z.
            if (j["scale"].is_array() && j["scale"].size() == 2) v.z = 1;
            o.set_local_scale(v);
        }
    }

    // Object paths for references; a path that two objects share is refused when used.
    void remember_path(const std::string& path, GameObject& o) {
        auto [it, added] = by_path_.try_emplace(path, o.weak_from_this());
        // The first object keeps the entry. Recording the same object twice is no conflict; a
        // different one marks the path, and the error comes only if a reference uses it.
        if (!added && it->second.lock().get() != &o) ambiguous_.insert(path);
    }

    void register_tree(GameObject& root) {
        std::vector<GameObject*> stack{&root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            remember_path(o->path(), *o);
            by_name_.emplace(o->name(), o->weak_from_this());
            for (auto* c : o->children()) stack.push_back(c);
        }
    }

    GameObject* build_template(const std::string& name, GameObject* parent) {
        if (!lib_.assets().has_template(name)) { error("no template \"" + name + "\" under content/templates"); return nullptr; }
        if (depth_ > 8) { error("templates include each other too deeply"); return nullptr; }
        // The chain is shared by nested builders, so indirect loops are caught too: if A copies B
        // and B copies A, the chain holds A and B when A is asked for again.
        if (std::find(building_->begin(), building_->end(), name) != building_->end()) {
            error("template \"" + name + "\" includes itself");
            return nullptr;
        }
        const json* parsed = templates_.get(lib_.assets(), name);
        if (!parsed) { error("cannot read template \"" + name + "\""); return nullptr; }
        const json& j = *parsed;
        // Labelled with the template's file, so errors inside it point there and not at the file
        // that copies it.
        Builder inner(world_, lib_, templates_, "templates/" + name + ".json", errors_, depth_ + 1);
        if (j.is_discarded()) { inner.error("not valid JSON"); return nullptr; }
        // One object budget and one chain of templates for the whole file being loaded.
        inner.total_ = total_;
        inner.building_ = building_;
        inner.built_ = built_;
        building_->push_back(name);
        auto roots = inner.build(j, parent, parent ? parent->path() : "");
        building_->pop_back();
        // Runs here because the inner builder holds the maps these references need and is gone
        // after the return.
        inner.finish();
        return roots.empty() ? nullptr : roots.front();
    }

    void build_component(const json& c, GameObject& o) {
        field_ = "components";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error("a component needs a \"type\"");
            return;
        }
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* t = ComponentRegistry::instance().find(type);
        if (!t) { field_ = "type"; error("unknown component type \"" + type + "\""); return; }
        auto comp = t->create();
        for (auto& [k, v] : c.items()) {
            if (k == "type") continue;
            // Gives errors the form "type.key", which tells apart equal field names on different
            // components of one object.
            field_ = type + "." + k;
            if (k == "enabled") {
                if (v.is_boolean()) comp->init_enabled(v.get<bool>());
                else error("expected true or false");
                continue;
            }
            const FieldInfo* f = t->field(k);
            if (!f) { error("unknown field"); continue; }
            // The builder is passed as the load context, through which a field reports errors,
            // asks whether assets exist and defers references.
            f->read(*comp, v, *this);
        }
        // The pointer is taken before the move, which may leave comp empty. The list owns nothing,
        // so it can be used only while the built objects live.
        built_->push_back(comp.get());
        o.add_component(std::move(comp));
    }

    struct Fixup { std::string object, field; std::function<void()> fn; };
    World& world_;
    const ContentLibrary& lib_;
    ParsedTemplates& templates_;
    std::string file_;
    std::vector<ContentError>& errors_;
    // Grows by one for each level of children and each template entered; an inner builder starts
    // one above its outer one.
    int depth_;
    std::size_t count_ = 0;
    // This and the two pointers below aim at the builder's own members until build_template
    // redirects an inner builder to those of the outermost, which outlives it.
    std::size_t* total_ = &count_;           // objects built, shared with nested templates
    std::vector<std::string> own_building_;  // templates being built, outermost first
    std::vector<std::string>* building_ = &own_building_;
    std::vector<const Component*> own_built_;  // components built, shared with nested templates
    std::vector<const Component*>* built_ = &own_built_;
    std::string object_, field_;
    std::vector<Fixup> fixups_;
    std::vector<Fixup> checks_;
    // Weak pointers, so that these maps do not keep a destroyed object alive.
    std::unordered_map<std::string, std::weak_ptr<GameObject>> by_path_;
    std::set<std::string> ambiguous_;
    std::unordered_multimap<std::string, std::weak_ptr<GameObject>> by_name_;
};

}  // namespace

bool ContentLibrary::build_scene(World& world, const std::string& label, const std::string& text,
                                 std::vector<GameObject*>& roots, std::vector<ContentError>& errors,
                                 std::vector<SpriteUse>* sprites) const {
    // The list may already hold errors from other files; only those added here decide the result.
    const std::size_t before = errors.size();
    // The last two arguments make broken text yield a discarded value instead of an exception, and
    // allow comments in the file.
    const json j = json::parse(text, nullptr, false, true);
    Builder b(world, *this, *templates_, label, errors);
    if (j.is_discarded() || !j.is_object()) {
        b.error("not valid JSON (or not a JSON object)");
        return false;
    }
    for (auto& [k, v] : j.items()) {
        (void)v;
        if (k != "objects" && k != "paths") b.error("unknown key \"" + k + "\"");
    }
    if (j.contains("paths")) {
        if (!j["paths"].is_object()) b.error("\"paths\" must map names to lists of points");
        else
            for (auto& [name, pts] : j["paths"].items()) {
                std::vector<Vec3> points;
                FieldCodec<std::vector<Vec3>>::read(pts, points, b);
                world.tweens().runner.paths().set(name, std::move(points));
            }
    }
    // finish follows build_roots, so a reference may name any object of the file, whatever the
    // order.
    b.guarded([&] {
        if (j.contains("objects")) b.build_roots(j["objects"], roots);
        b.finish();
    });
    // Filled even when there were errors, from the components that were built. After the early
    // return for invalid JSON it is left untouched.
    if (sprites) *sprites = sprites_of(b.built());
    return errors.size() == before;
}

GameObject* ContentLibrary::instantiate_template(World& world, const std::string& name) const {
    std::vector<ContentError> errors;
    const json* parsed = templates_->get(*assets_, name);
    if (!parsed) return nullptr;
    const json& j = *parsed;
    Builder b(world, *this, *templates_, "templates/" + name + ".json", errors);
    if (j.is_discarded()) {
        b.error("not valid JSON");
        for (auto& e : errors) world.log().write(e.text());
        return nullptr;
    }
    const std::vector<GameObject*> roots = b.build_alone(j, name);
    for (auto& e : errors) world.log().write(e.text());
    // All or nothing: after any error, the roots returned are destroyed, so the caller does not
    // get a partly read copy.
    if (!errors.empty()) {
        for (auto* r : roots) world.destroy(*r);
        return nullptr;
    }
    return roots.empty() ? nullptr : roots.front();
}

void ContentLibrary::check_template(const std::string& name, std::vector<ContentError>& errors) const {
    World w(*this);
    Builder b(w, *this, *templates_, "templates/" + name + ".json", errors);
    const json* parsed = templates_->get(*assets_, name);
    if (!parsed) {
        // Looked up after get, which records the reason when reading fails.
        const auto why = templates_->unreadable.find(name);
        b.error("cannot read the file" + (why != templates_->unreadable.end() ? ": " + why->second : std::string()));
        return;
    }
    const json& j = *parsed;
    if (j.is_discarded()) { b.error("not valid JSON"); return; }
    b.build_alone(j, name);
}

const std::vector<SpriteUse>& ContentLibrary::sprites_of_template(const std::string& name) const {
    // Entries stay put; a template that names itself finds its own entry still empty.
    auto [kept, fresh] = templates_->sprites.try_emplace(name);
    // A reference into the map survives a rehash, while the iterator does not. Another template's
    // entry may be added while this one is being worked out.
    std::vector<SpriteUse>& uses = kept->second;
    if (!fresh) return uses;
    const json* parsed = templates_->get(*assets_, name);
    // The empty entry stays, so a template that cannot be read is not tried again on each request.
    if (!parsed || parsed->is_discarded()) return uses;
    // Must outlive the sprites_of call below, because the builder's list points at components this
    // world holds.
    World scratch(*this);
    std::vector<ContentError> errors;  // reported where the template is loaded or checked
    Builder b(scratch, *this, *templates_, "templates/" + name + ".json", errors);
    b.build_alone(*parsed, name);
    uses = sprites_of(b.built());
    // Nothing of the template is on screen until a component copies it, so none of its sprites
    // counts as shown.
    for (auto& use : uses) use.shown = false;
    return uses;
}

}  // namespace engine
