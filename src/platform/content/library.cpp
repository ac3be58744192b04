/*
 * Turns the JSON scenes and templates of the content folder into game objects in a World, lists
 * the sprites a scene will draw, and checks the folder for mistakes. Scene text goes from
 * read_scene to build_scene, where a Builder creates the objects first and resolves references
 * between them afterwards, in finish(). A template copy gets a nested Builder that shares the
 * error list, the object count and the chain of open templates with the outer one. Parsed
 * templates sit in one cache used by building, checking and sprite listing. Content mistakes are
 * collected as ContentError entries, so one pass can report many.
 */
#include "platform/content/library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/colliders.h"
#include "platform/render/components.h"
#include "platform/render/draw_list.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/core/bridges.h"
#include "platform/services/files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compared with depth_, which grows by one for each "children" list entered and for each nested
// template, and so bounds the recursion of build().
constexpr int kMaxDepth = 64;
// Limit for the "count" of a single grid. Grids inside grid cells multiply, so the total is held
// down by kMaxObjects instead.
constexpr std::size_t kMaxGridCells = 4096;
// Budget for one load, counted through total_ across nested templates: object 100000 is still
// built, the next one is refused.
constexpr std::size_t kMaxObjects = 100000;

// Reads a content file whole. The size is checked before anything is read or parsed: the
// parsed form of a JSON file takes tens of times its size in memory.
bool read_text(const std::string& path, std::string& out, std::string* error = nullptr) {
    auto bytes = read_file(path, ContentLibrary::kMaxFileBytes);
    if (!bytes.ok()) {
        // On failure `out` keeps what it held before; a caller that passes no `error` learns only
        // that the read failed.
        if (error) *error = bytes.error;
        return false;
    }
    out.assign(bytes.value.begin(), bytes.value.end());
    return true;
}

// Replaces "{i}" in every string; a string that is exactly "{i}" becomes the number.
json substitute(const json& j, int i) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The number form lets a grid cell fill a numeric field. With i = 3, "{i}" becomes the
        // number 3, while "btn_{i}" becomes the text "btn_3".
        if (s == "{i}") return i;
        std::string out;
        // Scans the source text and appends to a separate result, so digits just inserted are not
        // scanned again. Near the end of the string compare() sees fewer than three characters and
        // simply does not match.
        for (std::size_t p = 0; p < s.size();) {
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
        // Only values are rewritten; a "{i}" inside a key stays as it is.
        for (auto& [k, v] : j.items()) o[k] = substitute(v, i);
        return o;
    }
    return j;
}

}  // namespace

// Cache of parsed template files, owned by the ContentLibrary and filled on first use. A file that
// parsed, or failed to parse, is not read again, so later edits on disk go unnoticed by a running
// library. Missing and unreadable files are not cached and are tried again at the next request.
struct ParsedTemplates {
    // The parsed file, or null when there is none or it cannot be read; a discarded value
    // marks a file that is not valid JSON. Entries stay put, so the pointers stay valid.
    const json* get(const Assets& assets, const std::string& name) {
        if (auto it = by_name.find(name); it != by_name.end()) return &it->second;
        std::string text, error;
        // A missing file leaves no entry in `unreadable`, which therefore holds only files that
        // were found but could not be read.
        if (!assets.has_template(name)) return nullptr;
        if (!read_text(assets.template_path(name), text, &error)) {
            unreadable[name] = error;
            return nullptr;
        }
        // The arguments after the text mean no callback, no exceptions and comments allowed. Bad
        // JSON thus arrives as a discarded value, which callers must test for before they use it.
        return &by_name.emplace(name, json::parse(text, nullptr, false, true)).first->second;
    }
    std::unordered_map<std::string, json> by_name;
    std::unordered_map<std::string, std::string> unreadable;  // why a template file could not be read
    // Filled by the first sprites_of_scene call that needs it and kept from then on, so a template
    // added to the folder later is not in it.
    std::optional<std::set<std::string>> names;                 // every template's name, listed once
};

namespace {

// Builds the objects of one content file into a World. Each file has its own Builder, so its
// errors carry its own file name and its references are looked up among the names it registered.
// Reading a component may call back into the LoadContext methods, to report an error or to put off
// work until finish().
class Builder : public LoadContext {
public:
    Builder(World& w, const ContentLibrary& lib, ParsedTemplates& templates, std::string file,
            std::vector<ContentError>& errors, int depth = 0)
        : world_(w), lib_(lib), templates_(templates), file_(std::move(file)), errors_(errors), depth_(depth) {}

    // The message is tagged with whatever object_ and field_ hold at that moment, so each step
    // sets them before it does something that can fail.
    void error(const std::string& message) override { errors_.push_back({file_, object_, field_, message}); }
    // Work that needs the other objects of the file, such as a reference to one listed further
    // down, waits here until finish(). The current object and field are saved with it, so that a
    // late error still names the right place.
    void defer(std::function<void()> fixup) override {
        fixups_.push_back({object_, field_, std::move(fixup)});
    }
    // Like defer(), but run after the last fix-up, for checks that need references already in
    // place.
    void defer_check(std::function<void()> check) override {
        checks_.push_back({object_, field_, std::move(check)});
    }
    // Tries the full path first, then a bare name if exactly one object has it. With "left/btn"
    // and "right/btn" in the file, "left/btn" is found but "btn" gives null. Null also means no
    // match, which is not reported here: the caller decides whether that is an error.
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
        errors_.push_back({file_, object_, field_, "sprite \"" + n + "\": " + problem.file + " " + problem.why});
        return true;
    }
    bool has_sound(const std::string& n) const override { return lib_.assets().has_sound(n); }
    bool has_template(const std::string& n) const override { return lib_.assets().has_template(n); }

    // Builds the top-level "objects" of a file.
    void build_roots(const json& list, std::vector<GameObject*>& roots) {
        if (!list.is_array()) { error("\"objects\" must be a list"); return; }
        // Parents named by path are only noted in this loop, because the named object may come
        // later in the list.
        std::vector<std::pair<GameObject*, std::string>> reparent;
        for (auto& o : list) {
            // A grid entry returns several roots, and each of them gets the entry's "parent".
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
        // Walks up from each child through the wanted parent where there is one, otherwise through
        // the present one. If A wants B and B wants A, the walk from A goes to B, meets A again
        // and stops. An object that wants its own descendant as parent is caught the same way.
        // `seen` also ends a walk that runs into a cycle further up.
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
        if (errors_.empty() || std::none_of(errors_.begin(), errors_.end(), [](auto& e) { return e.message == "the parents form a cycle"; }))
            for (auto& [child, parent] : want) {
                // An object that gets a parent leaves `roots`, so the caller is left with the
                // top-level objects.
                child->set_parent(parent, false);
                std::erase(roots, child);
            }
        // Cleared so that a later error about the file as a whole is not blamed on the last object
        // handled.
        object_.clear();
        field_.clear();
    }

    // Runs the object reference fix-ups, then the checks that need them (bound operations).
    void finish() {
        // The order matters: checks may read references that the fix-ups set. A fix-up may add a
        // check, but must not defer to the list being run, since growing that vector would
        // invalidate this loop.
        for (auto* list : {&fixups_, &checks_}) {
            for (auto& f : *list) {
                object_ = f.object;
                field_ = f.field;
                f.fn();
            }
            // Emptied so that a second finish() does not run the same work twice.
            list->clear();
        }
    }

    // Builds one entry of an object list and returns what it made: one object for a plain entry or
    // a template copy, one result per cell for a grid, nothing when the entry is refused. A
    // mistake inside an object, such as an unknown key, is reported but the object stays in the
    // world, so the caller has to look at the error list as well.
    std::vector<GameObject*> build(const json& j, GameObject* parent, const std::string& parent_path) {
        std::vector<GameObject*> out;
        if (!j.is_object()) { object_ = parent_path; field_.clear(); error("an object must be a JSON object"); return out; }
        if (depth_ > kMaxDepth) { error("objects nested too deeply"); return out; }
        if (j.contains("grid")) {
            const json& g = j["grid"];
            object_ = parent_path;
            field_ = "grid";
            if (!g.is_object() || !g.contains("count") || !g["count"].is_number_integer()) {
                error("\"grid\" needs an integer \"count\"");
                return out;
            }
            const long long count = g["count"].get<long long>();
            // Without "columns" the whole grid is a single row.
            long long columns = count;
            if (g.contains("columns")) {
                if (!g["columns"].is_number_integer()) { error("\"columns\" must be an integer"); return out; }
                columns = g["columns"].get<long long>();
            }
            // The sign is tested before the cast, which would turn a negative count into a huge
            // one. Columns must be above 0 because they divide the index below; with a count of 0
            // the loop does not run, so their value does not matter.
            if (count < 0 || static_cast<std::size_t>(count) > kMaxGridCells || (count > 0 && columns <= 0)) {
                error("grid count must be 0 to " + std::to_string(kMaxGridCells) + " with columns above 0");
                return out;
            }
            // By default cells go one unit to the right and rows one unit down.
            Vec2 step{1, 0};
            Vec2 step_row{0, -1};
            if (g.contains("step")) FieldCodec<Vec2>::read(g["step"], step, *this);
            if (g.contains("row_step")) FieldCodec<Vec2>::read(g["row_step"], step_row, *this);
            // Without "grid" the recursive call builds the cell as an ordinary object or template
            // copy instead of expanding the grid again.
            json cell = j;
            cell.erase("grid");
            for (long long i = 0; i < count; ++i) {
                // "{i}" counts from 1, while the row and column below count from 0. The
                // substitution comes first, so a cell's "position" may use "{i}" too.
                json c = substitute(cell, static_cast<int>(i + 1));
                const long long col = i % columns, row = i / columns;
                Vec3 base;
                if (c.contains("position")) FieldCodec<Vec3>::read(c["position"], base, *this);
                // The offset is written back into the cell, where the recursive call reads it as a
                // normal position. With 3 columns, step [2, 0], the default row step and a base of
                // (0, 0), the fifth cell has i = 4, column 1, row 1, and lands at (2, -1).
                c["position"] = json::array({base.x + col * step.x + row * step_row.x,
                                             base.y + col * step.y + row * step_row.y, base.z});
                auto built = build(c, parent, parent_path);
                out.insert(out.end(), built.begin(), built.end());
            }
            return out;
        }
        if (j.contains("template")) {
            object_ = parent_path;
            field_ = "template";
            if (!j["template"].is_string()) { error("expected a template name"); return out; }
            const std::string name = j["template"].get<std::string>();
            // A copy may change only these keys of the template's top object. "parent" is accepted
            // here but acted on in build_roots. Other keys are reported and skipped, and the copy
            // is still built.
            static const std::set<std::string> keys{"template", "name", "position", "rotation", "scale", "active", "parent"};
            for (auto& [k, v] : j.items()) {
                (void)v;
                if (!keys.count(k)) { field_ = k; error("unknown key for a template copy"); }
            }
            field_ = "template";
            GameObject* t = build_template(name, parent);
            if (!t) return out;
            // The template's own references were resolved inside build_template, so giving the
            // copy a new name here does not disturb them.
            if (j.contains("name")) {
                if (j["name"].is_string()) t->set_name(j["name"].get<std::string>());
                else error("\"name\" must be text");
            }
            // Starts from the values the template set, so a copy that gives only a "position"
            // keeps the template's rotation and scale.
            read_transform(j, *t);
            if (j.contains("active")) {
                field_ = "active";
                if (j["active"].is_boolean()) t->set_active(j["active"].get<bool>());
                else error("expected true or false");
            }
            // Must follow the renaming, since the tables are filled from the current names and
            // paths. It lets the file refer to objects inside the copy.
            register_tree(*t);
            out.push_back(t);
            return out;
        }
        // Counted before the object is created, through a pointer shared with nested templates, so
        // many small templates cannot get round the limit.
        if (++*total_ > kMaxObjects) { error("too many objects"); return out; }
        object_ = parent_path;
        field_ = "name";
        // Names form the paths used by references and error messages, so an entry without one is
        // refused before anything is created.
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            error("every object needs a non-empty \"name\"");
            return out;
        }
        const std::string name = j["name"].get<std::string>();
        const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        // Created before its fields are read: from here on, a failed load leaves objects behind,
        // which the caller drops with the World or destroys.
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
        // Several objects may share a name. All are kept, so that resolve() can tell a unique name
        // from an ambiguous one.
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
                // The returned list is not needed, because the children already hang under `o`.
                // They are not added to `out`, which holds just this entry's own object.
                for (auto& c : j["children"]) build(c, &o, path);
                --depth_;
            }
        }
        // Building the children changed object_; it is put back so that what follows is reported
        // against this object.
        object_ = path;
        out.push_back(&o);
        return out;
    }

    std::vector<std::string> sprites;

private:
    // Lets ContentLibrary put a template's name into own_building_ when it calls build() on that
    // template directly.
    friend class engine::ContentLibrary;
    // Shared by plain objects and template copies. Each value starts from what the object has now,
    // and a key that is absent leaves its part untouched.
    void read_transform(const json& j, GameObject& o) {
        Vec3 v;
        if (j.contains("position")) { field_ = "position"; v = o.local_position(); FieldCodec<Vec3>::read(j["position"], v, *this); o.set_local_position(v); }
        if (j.contains("rotation")) { field_ = "rotation"; v = o.local_euler(); FieldCodec<Vec3>::read(j["rotation"], v, *this); o.set_local_euler(v); }
        if (j.contains("scale")) {
            field_ = "scale";
            v = o.local_scale();
            // A single number scales the three axes alike: 2 gives (2, 2, 2).
            if (j["scale"].is_number()) { float s = 1; FieldCodec<float>::read(j["scale"], s, *this); v = {s, s, s}; }
            else FieldCodec<Vec3>::read(j["scale"], v, *this);
            // A list of two numbers sets z to 1, even when a template had given another z: [2, 3]
            // becomes (2, 3, 1).
            if (j["scale"].is_array() && j["scale"].size() == 2) v.z = 1;
            o.set_local_scale(v);
        }
    }

    // Object paths for references; a path that two objects share is refused when used.
    void remember_path(const std::string& path, GameObject& o) {
        // The first object keeps the path and a second, different one marks it ambiguous.
        // Duplicates are therefore an error only when something refers to them, and registering
        // the same object again changes nothing.
        auto [it, added] = by_path_.try_emplace(path, o.weak_from_this());
        if (!added && it->second.lock().get() != &o) ambiguous_.insert(path);
    }

    // Adds a finished template copy and its descendants to this file's tables, walking with an
    // explicit stack instead of recursion.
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

    // Builds a template under `parent` with a Builder of its own and returns its top object, or
    // null after reporting why not.
    GameObject* build_template(const std::string& name, GameObject* parent) {
        if (!lib_.assets().has_template(name)) { error("no template \"" + name + "\" under content/templates"); return nullptr; }
        if (depth_ > 8) { error("templates include each other too deeply"); return nullptr; }
        // building_ holds the templates open at this moment. If "a" copies "b" and "b" copies "a",
        // the chain is [a, b] when "a" is asked for again, and it is refused there.
        if (std::find(building_->begin(), building_->end(), name) != building_->end()) {
            error("template \"" + name + "\" includes itself");
            return nullptr;
        }
        const json* parsed = templates_.get(lib_.assets(), name);
        if (!parsed) { error("cannot read template \"" + name + "\""); return nullptr; }
        const json& j = *parsed;
        Builder inner(world_, lib_, templates_, "templates/" + name + ".json", errors_, depth_ + 1);
        if (j.is_discarded()) { inner.error("not valid JSON"); return nullptr; }
        // One object budget and one chain of templates for the whole file being loaded.
        inner.total_ = total_;
        inner.building_ = building_;
        // The name is in the chain only while the template's contents are being built, so two
        // copies side by side are allowed.
        building_->push_back(name);
        auto roots = inner.build(j, parent, parent ? parent->path() : "");
        building_->pop_back();
        // Must run before `inner` goes out of scope, as its deferred work is stored in it. It also
        // settles the template's references before the outer file renames the copy.
        inner.finish();
        sprites.insert(sprites.end(), inner.sprites.begin(), inner.sprites.end());
        return roots.empty() ? nullptr : roots.front();
    }

    // Creates a component by its registered type name, reads the fields present in the JSON, and
    // attaches it to the object last. Fields that are absent keep the values they have after
    // create(). One bad field is reported without stopping the others.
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
            // Errors name both the type and the key, for example "Camera.orthographic_size".
            field_ = type + "." + k;
            if (k == "enabled") {
                if (v.is_boolean()) comp->init_enabled(v.get<bool>());
                else error("expected true or false");
                continue;
            }
            const FieldInfo* f = t->field(k);
            if (!f) { error("unknown field"); continue; }
            // The field's reader gets this Builder as its context, which is how it reports errors,
            // asks for sprites and defers references.
            f->read(*comp, v, *this);
            if (v.is_string() && lib_.assets().has_sprite(v.get<std::string>())) sprites.push_back(v.get<std::string>());
        }
        o.add_component(std::move(comp));
    }

    // Deferred work together with the object and field that were current when it was put off.
    struct Fixup { std::string object, field; std::function<void()> fn; };
    World& world_;
    const ContentLibrary& lib_;
    ParsedTemplates& templates_;
    std::string file_;
    std::vector<ContentError>& errors_;
    int depth_;
    std::size_t count_ = 0;
    // Points at this Builder's own count unless build_template redirects it to the outer one. The
    // same goes for building_ below. A copied Builder would still point into the original, so it
    // must not be copied.
    std::size_t* total_ = &count_;           // objects built, shared with nested templates
    std::vector<std::string> own_building_;  // templates being built, outermost first
    std::vector<std::string>* building_ = &own_building_;
    std::string object_, field_;
    std::vector<Fixup> fixups_;
    std::vector<Fixup> checks_;
    // Weak pointers, so the lookup tables do not keep an object alive once the world has dropped
    // it.
    std::unordered_map<std::string, std::weak_ptr<GameObject>> by_path_;
    std::set<std::string> ambiguous_;
    std::unordered_multimap<std::string, std::weak_ptr<GameObject>> by_name_;
};

// Runs a build step; a JSON value of a shape no check foresaw becomes a content error
// instead of ending the program.
template <class F>
void guarded(Builder& b, F&& step) {
    // A throw abandons the rest of the step, so a finish() placed after the build in the same step
    // is skipped too. Objects created before the throw stay in the world.
    try {
        step();
    } catch (const json::exception& e) {
        b.error(std::string("unexpected value: ") + e.what());
    }
}

}  // namespace


ContentLibrary::ContentLibrary(std::string root)
    : assets_(std::make_unique<Assets>(std::move(root))), templates_(std::make_unique<ParsedTemplates>()) {}
// The destructor and the moves are defined here because the unique_ptr members can delete
// ParsedTemplates only where it is a complete type.
ContentLibrary::~ContentLibrary() = default;
ContentLibrary::ContentLibrary(ContentLibrary&&) noexcept = default;
ContentLibrary& ContentLibrary::operator=(ContentLibrary&&) noexcept = default;

// Reads a scene's text and sets `label`, the path used in error messages. When the name itself is
// refused, `label` is left as it was.
bool ContentLibrary::read_scene(const std::string& name, std::string& text, std::string& label, std::string* error) const {
    if (!Assets::safe_name(name)) {
        if (error) *error = "not a scene name";
        return false;
    }
    label = "scenes/" + name + ".json";
    const fs::path file = fs::path(root()) / label;
    // A link may point within the content folder, never out of it.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        const fs::path target = fs::weakly_canonical(file, ec), inside = fs::weakly_canonical(root(), ec);
        // Compares whole path components, not characters. With the content folder /a/content, the
        // target /a/content/x.json runs through all of `inside` and is accepted, while
        // /a/content2/x.json already differs at "content2" and is refused.
        const auto [end, unused] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
        (void)unused;
        if (ec || end != inside.end()) {
            if (error) *error = label + " is a link out of the content folder; refused";
            return false;
        }
    }
    return read_text(file.string(), text, error);
}

// Builds a scene from its text into `world` and adds its top-level objects to `roots`. It returns
// true when this scene added no error. On false, the world and `roots` may hold a half-built
// scene, which the caller must discard.
bool ContentLibrary::build_scene(World& world, const std::string& label, const std::string& text,
                                 std::vector<GameObject*>& roots, std::vector<ContentError>& errors) const {
    // The list may already hold errors of earlier scenes, so success is judged by growth and not
    // by emptiness.
    const std::size_t before = errors.size();
    const json j = json::parse(text, nullptr, false, true);
    Builder b(world, *this, *templates_, label, errors);
    if (j.is_discarded() || !j.is_object()) {
        b.error("not valid JSON (or not a JSON object)");
        return false;
    }
    for (auto& [k, v] : j.items()) {
        (void)v;
        // Reported without stopping, so that the mistakes in the rest of the scene are found in
        // the same pass.
        if (k != "objects" && k != "paths") b.error("unknown key \"" + k + "\"");
    }
    if (j.contains("paths")) {
        if (!j["paths"].is_object()) b.error("\"paths\" must map names to lists of points");
        else
            for (auto& [name, pts] : j["paths"].items()) {
                std::vector<Vec3> points;
                FieldCodec<std::vector<Vec3>>::read(pts, points, b);
                // Set before the objects are built, so the named paths are already in place when
                // components are read.
                world.tweens().runner.paths().set(name, std::move(points));
            }
    }
    guarded(b, [&] {
        if (j.contains("objects")) b.build_roots(j["objects"], roots);
        b.finish();
    });
    return errors.size() == before;
}

// Makes a copy of a template while the game runs. There is no caller to fix the content at that
// point, so errors go to the world's log and the result is null.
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
    // build() is called directly here and not through build_template, so the name has to be put in
    // the chain by hand. A template that includes itself is then refused at the first inclusion.
    b.own_building_.push_back(name);
    std::vector<GameObject*> roots;
    guarded(b, [&] {
        roots = b.build(j, nullptr, "");
        b.finish();
    });
    for (auto& e : errors) world.log().write(e.text());
    // An error of any kind, even an unknown key, means no copy: a half-working object is not
    // handed to the game.
    if (!errors.empty()) {
        for (auto* r : roots) world.destroy(*r);
        return nullptr;
    }
    return roots.empty() ? nullptr : roots.front();
}

namespace {
// Names of the .json files under a folder, with subfolders kept: "a/b.json" becomes "a/b". A
// missing folder gives an empty list.
std::vector<std::string> json_names(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            // The name the file has here, not where a link leads.
            auto rel = e.path().lexically_relative(dir).replace_extension("").generic_string();
            out.push_back(rel);
        }
    }
    // Directory order differs between systems; sorting keeps the order of names, and of the errors
    // reported from them, steady.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> ContentLibrary::scene_names() const { return json_names(fs::path(root()) / "scenes"); }
std::vector<std::string> ContentLibrary::template_names() const { return json_names(fs::path(root()) / "templates"); }

namespace {
// Fields of an untrusted file read without throwing: empty (or `fallback`) when absent or of
// another type.
std::string text_field(const json& object, const char* key) {
    // find() on a JSON value that is not an object returns end(), so callers need not test the
    // kind first.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag_field(const json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// One factor for how large an object is drawn: the larger of the x and y scales, without sign
// because mirroring does not change size. [-2, 0.5] gives 2, and a missing or malformed scale
// gives 1.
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
    // A size of (0, 0) is treated as no size given, so the sprite is drawn at its own size.
    if (size.x == 0 && size.y == 0) return 1;
    // Brings canvas units to world units, so that both kinds compare with the sprite's size. With
    // canvas_px = 1.5625, an image of 128 x 64 is 2 x 1 world units; over a sprite of 1 x 1 that
    // gives a ratio of 2.
    if (text_field(component, "type") == "UiImage") size = {size.x * canvas_px / 100.0f, size.y * canvas_px / 100.0f};
    if (own.x <= 0 || own.y <= 0) return 1;
    return std::max(size.x / own.x, size.y / own.y);
}
}  // namespace

// Works on the JSON itself and creates no World or objects. An unreadable scene gives an empty
// list that is not kept, so the next call tries again.
std::vector<SpriteUse> ContentLibrary::sprites_of_scene(const std::string& name) const {
    // Content does not change while the game runs: a scene prepared by the loading screen
    // and then loaded is read once.
    if (const auto kept = sprites_by_scene_.find(name); kept != sprites_by_scene_.end()) return kept->second;
    std::string text, label;
    if (!read_scene(name, text, label)) return {};
    // Invalid JSON gives a discarded value, neither object nor array, so the walks below find
    // nothing in it.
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
    // With an orthographic size of 5 this is 200 * 5 / 640 = 1.5625. A size of 0 or less falls
    // back to 1.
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
    // Visits the JSON and sorts each sprite it meets into one of the three lists, carrying the
    // scale and the hidden state down from the enclosing objects.
    std::function<void(const json&, float, bool)> walk = [&](const json& j, float scale, bool under_hidden) {
        if (j.is_string()) {
            // A loose string counts as a sprite only if it contains a '/', which also saves a file
            // lookup for the many strings that do not. Other strings are tried as template names,
            // since components can name templates to copy.
            const auto s = j.get<std::string>();
            if (s.find('/') != std::string::npos && assets_->has_sprite(s)) listed.push_back({s, 1, false});
            else if (templates.contains(s) && !templates_seen.contains(s)) {
                // Marked before the walk, so templates that name each other cannot recurse without
                // end. Each template is walked once, however often it is named.
                templates_seen.insert(s);
                if (const json* t = templates_->get(*assets_, s); t && !t->is_discarded()) walk(*t, 1, false);
            }
        } else if (j.is_object()) {
            // Only an entry with "components" or "children" is taken for a game object. A
            // component's own field called "scale" or "active" therefore does not affect the
            // sprites below it.
            if (j.contains("components") || j.contains("children")) {
                scale *= abs_scale(j);
                if (!flag_field(j, "active", true)) under_hidden = true;
            }
            for (auto& [key, value] : j.items()) {
                if (key == "sprite" && value.is_string()) {
                    const auto s = value.get<std::string>();
                    if (assets_->has_sprite(s)) {
                        // An object scale of 2 around a renderer that stretches its sprite 1.5
                        // times gives 3.
                        const float drawn = scale * size_ratio(j, assets_->sprite_size(s), canvas_px);
                        const bool off = under_hidden || !flag_field(j, "enabled", true);  // a renderer switched off
                        (off ? hidden : shown).push_back({s, drawn, !off});
                    }
                    // Skips the general walk, which would add the same sprite to `listed` as well.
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
    // The order of the lists decides: a sprite first met in `shown` stays shown, and its hidden
    // uses do not change its scale. Shown at 1 and 2 and hidden at 5, it ends as one shown entry
    // with scale 2. Hidden and listed uses both count as not shown, so they do share their largest
    // scale.
    for (const auto* list : {&shown, &hidden, &listed})
        for (const auto& use : *list) {
            auto [it, fresh] = at.emplace(use.name, out.size());
            if (fresh) out.push_back(use);
            else if (out[it->second].shown == use.shown) out[it->second].scale = std::max(out[it->second].scale, use.scale);
        }
    sprites_by_scene_[name] = out;
    return out;
}

namespace {
// Push buttons that a child can reach at once must not overlap: one tap would start both.
// Buttons count as shown together when they are both active or both under the same hidden
// object; their boxes are taken where the content places them, at equal depth only. A
// button parked outside the widest view the main camera can show (it slides in later, on
// its own) is out of reach there and not compared.
void check_push_button_overlaps(const World& w, const std::string& label, std::vector<ContentError>& errors) {
    struct Box { const GameObject* obj; const GameObject* shown_with; float z, x0, y0, x1, y1; };
    std::vector<Box> boxes;
    // Stays empty when the world has no main camera, and then no button is left out for being off
    // screen.
    std::optional<std::array<float, 4>> view;  // x0, y0, x1, y1 of the widest view
    if (const Camera* cam = w.main_camera()) {
        constexpr float kWidestScreen = 2.5f;  // width / height of the widest screen a stretched view fills
        const float aspect = cam->stretch_to_fit ? kWidestScreen : std::max(cam->aspect, cam->max_aspect);
        const Vec3 c = cam->game_object().world_position();
        // The orthographic size is half the view's height. At 5 and an aspect of 2.5, the view
        // reaches 5 up and down and 12.5 to each side of the camera.
        const float hh = cam->orthographic_size, hw = hh * aspect;
        view = std::array<float, 4>{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
    for (auto& o : w.objects()) {
        bool is_button = false;
        for (auto& c : o->components())
            if (const TypeInfo* t = c->type(); t && t->name == "VexaButton") is_button = true;
        auto* box = o->get_component<BoxCollider>();
        // A button without an enabled box collider is left out of the comparison.
        if (!is_button || !box || !box->enabled()) continue;
        const GameObject* shown_with = nullptr;  // the outermost hidden object above it, if any
        // Climbs to the top and overwrites on the way, so the last hidden object found is the
        // outermost. Null means the button and its ancestors are all active.
        for (const GameObject* p = o.get(); p; p = p->parent())
            if (!p->active_self()) shown_with = p;
        // A collider with no size of its own takes the size of the object's sprite.
        Vec2 size{box->size.x, box->size.y};
        if (size.x == 0 && size.y == 0)
            if (auto* sr = o->get_component<SpriteRenderer>()) size = w.assets().sprite_size(sr->sprite.name);
        const Vec3 scale = o->lossy_scale();
        // The centre goes through the full world matrix, but the extents use only the scale: the
        // box stays parallel to the axes even when the button is rotated.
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
            // Depths come out of matrix arithmetic, so they are compared with a small tolerance
            // instead of exactly.
            if (a.shown_with != b.shown_with || std::abs(a.z - b.z) > 1e-4f) continue;
            // Strict comparisons, so buttons that merely share an edge pass: x ranges 0 to 1 and 1
            // to 2 fail at 1 < 1.
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                errors.push_back({label, a.obj->path(), "",
                                  "push button overlaps \"" + b.obj->path() + "\" at the same depth: one tap would press both"});
        }
}
}  // namespace

// Goes from the folders to the required scenes, the sprite files, each scene and at last each
// template, gathering errors on the way. Only a missing content or scenes folder ends it early, as
// nothing after that could be meaningful. An empty result means no problem was found.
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
    // scene_names() passes over entries that are not regular files, such as a folder called
    // "x.json" or a link to nothing. They are reported here, since otherwise they would go
    // unmentioned.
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
    // A sprites folder that is missing ends the loop above at once and is not counted as an error.
    ec.clear();
    // An .svg and a .png of the same name give the same entry twice. unique() removes only
    // neighbours, so the list must be sorted first.
    std::sort(sprite_names.begin(), sprite_names.end());
    sprite_names.erase(std::unique(sprite_names.begin(), sprite_names.end()), sprite_names.end());
    for (const auto& name : sprite_names)
        if (const auto& problem = assets_->sprite_problem(name); !problem.why.empty())
            errors.push_back({problem.file, "", "", problem.why});

    for (auto& name : names) {
        // A fresh world for each scene, so that objects of one scene cannot satisfy or upset the
        // checks of the next.
        World w(*this);
        std::string text, label, unreadable;
        if (!read_scene(name, text, label, &unreadable)) {
            errors.push_back({label, "", "", "cannot read the file: " + unreadable});
            continue;
        }
        std::vector<GameObject*> roots;
        const std::size_t before = errors.size();
        build_scene(w, label, text, roots, errors);
        // A scene that failed to build may lack objects, and the checks below would then report
        // faults that only follow from the first one.
        if (errors.size() != before) continue;
        // Names that the scene's components look up at run time must be there.
        std::map<std::string, int> have;
        std::set<std::string> needed;
        for (auto& o : w.objects()) ++have[o->name()];
        for (auto& o : w.objects())
            for (auto& c : o->components())
                if (const TypeInfo* t = c->type())
                    for (auto& n : t->looked_up_names) needed.insert(n);
        // With "door" looked up, no object of that name is one error and two of them is another;
        // exactly one passes. `needed` is a set, so a name wanted by several components is
        // reported once.
        for (auto& n : needed) {
            const auto found = have.find(n);
            if (found == have.end())
                errors.push_back({label, "", "", "no object named \"" + n + "\", which a component of this scene looks up"});
            else if (found->second > 1)
                errors.push_back({label, "", "", std::to_string(found->second) + " objects are named \"" + n +
                                                     "\", which a component of this scene looks up: it would find any one of them"});
        }
        check_push_button_overlaps(w, label, errors);
    }
    // Each template is also built on its own, so that one no scene uses is checked too.
    for (auto& name : template_names()) {
        World w(*this);
        Builder b(w, *this, *templates_, "templates/" + name + ".json", errors);
        const json* parsed = templates_->get(*assets_, name);
        if (!parsed) {
            // A reason is on record only when the file was there and reading it failed; otherwise
            // the message stands without one.
            const auto why = templates_->unreadable.find(name);
            b.error("cannot read the file" + (why != templates_->unreadable.end() ? ": " + why->second : std::string()));
            continue;
        }
        const json& j = *parsed;
        if (j.is_discarded()) { b.error("not valid JSON"); continue; }
        // As in instantiate_template, build() is called directly, so the chain must already hold
        // this template for self-inclusion to be caught at once.
        b.own_building_.push_back(name);
        guarded(b, [&] {
            b.build(j, nullptr, "");
            b.finish();
        });
    }
    return errors;
}

}  // namespace engine
