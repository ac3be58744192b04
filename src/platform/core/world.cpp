/*
 * Holds the live scene: it builds objects, drives their components through awake, enable, start,
 * update and destroy, and swaps one scene for the next. objects_ owns the objects and each object
 * its components; the component lists, the name and tag indexes and the parent and child links are
 * plain pointers, so memory is given back in step_cleanup_objects, after the component lists have
 * been pruned. Destroying takes two stages: destroy marks a tree and queues its root, and
 * flush_destroys later runs on_destroy. While loading_ is set, attached components get no
 * callbacks; activate delivers them once the whole tree stands.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio.h"
#include "platform/content/library.h"
#include "platform/core/bridges.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"

namespace engine {

World::World(const ContentLibrary& content, WorldParts parts)
    : content_(content), parts_(std::move(parts)),
      physics_(std::make_unique<PhysicsBridge>()), tweens_(std::make_unique<TweenBridge>()) {
    register_builtin_components();
}

World::~World() {
    // Components are told nothing on teardown; routines and references simply go.
    for (auto* c : components_) c->routines_.clear();
    // Comes after the routines: clearing a routine destroys its coroutine frame, and the locals in
    // that frame may still refer to components of other objects.
    objects_.clear();
}

const Assets& World::assets() const { return content_.assets(); }

AudioDevice& World::audio() {
    static thread_local NullAudio silent;  // stateless fallback when no device was given
    return parts_.audio ? *parts_.audio : silent;
}

// ---------------------------------------------------------------- objects

std::shared_ptr<GameObject> World::make_object(std::string name) {
    // Ids rise with each creation, so comparing two ids tells which object is older; find,
    // find_with_tag and main_camera rely on that for a stable order.
    auto o = std::make_shared<GameObject>(*this, next_id_++, std::move(name));
    o->scene_gen_ = scene_gen_;
    objects_.push_back(o);
    index_name(*o, true);
    index_tag(*o, true);
    return o;
}

// The returned reference stays good after the local pointer goes, because objects_ holds another
// owner until the object is destroyed and cleaned up.
GameObject& World::create_object(std::string name, GameObject* parent) {
    auto o = make_object(std::move(name));
    if (parent) o->set_parent(parent, false);
    return *o;
}

// The key is read from the object at the time of the call, so an entry has to be taken out before
// the name changes and put back afterwards. The last object of a name takes the map entry with it.
void World::index_name(GameObject& o, bool add) {
    if (add) { by_name_[o.name_].insert(&o); return; }
    if (auto it = by_name_.find(o.name_); it != by_name_.end()) {
        it->second.erase(&o);
        if (it->second.empty()) by_name_.erase(it);
    }
}

void World::index_tag(GameObject& o, bool add) {
    if (add) { by_tag_[o.tag_].insert(&o); return; }
    if (auto it = by_tag_.find(o.tag_); it != by_tag_.end()) {
        it->second.erase(&o);
        if (it->second.empty()) by_tag_.erase(it);
    }
}

// For callers that keep the result across frames: the reference reads as empty once the object is
// gone, where the plain pointer from find would dangle.
Ref<GameObject> World::find_ref(std::string_view name) const {
    GameObject* o = find(name);
    return o ? Ref<GameObject>(o->shared_from_this()) : Ref<GameObject>();
}

// Inactive objects are passed over. With ids 7 and 12 under one name the answer is 7, or 12 while
// 7 is inactive.
GameObject* World::find(std::string_view name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    GameObject* best = nullptr;  // the earliest created of equal names, for a stable answer
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy() && (!best || o->id_ < best->id_)) best = o;
    return best;
}

// Unlike find, this also returns inactive objects and leaves out just those marked destroyed.
// Sorting by id gives creation order, whatever order the set has.
std::vector<GameObject*> World::find_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (auto it = by_tag_.find(tag); it != by_tag_.end())
        for (GameObject* o : it->second)
            if (!o->destroyed_) out.push_back(o);
    std::sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->id_ < y->id_; });
    return out;
}

// Marks the whole subtree at once, so components stop being updated within the same frame, while
// the memory stays valid for code still holding pointers. A second call on the same object does
// nothing.
void World::destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A child destroyed earlier has already been through these steps and sits in the queue in
        // its own right.
        if (o->destroyed_) continue;
        const bool was = o->active_in_hierarchy();
        if (was)
            for (auto& c : o->components_) disable_component(*c);
        for (auto& c : o->components_) c->stop_all_routines();
        o->destroyed_ = true;
        for (auto* ch : o->children_) stack.push_back(ch);
    }
    // The root is enough, since destroy_now walks down to the children itself.
    to_destroy_.push_back(&obj);
}

// Marks the tree from its root, because load_scene_json picks what leaves by looking at roots: a
// marked child under an unmarked root would go with it.
void World::dont_destroy_on_load(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent_) root = root->parent_;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        for (auto* c : o->children_) stack.push_back(c);
    }
}

void World::on_attach(Component& c) {
    components_.push_back(&c);
    if (dynamic_cast<SpriteRenderer*>(&c) || dynamic_cast<SpriteMask*>(&c) || dynamic_cast<ParticleEffect*>(&c))
        drawables_.push_back(&c);
    if (dynamic_cast<Canvas*>(&c)) canvases_.push_back(&c);
    // During a load the fields and references may not be filled in yet, so awake waits for
    // activate.
    if (loading_) return;
    if (c.object_->active_in_hierarchy()) {
        c.awoken_ = true;
        c.awake();
        // awake may have disabled or destroyed the component or switched its object off, so
        // everything is tested again.
        if (c.enabled_ && !c.destroyed_ && c.object_->active_in_hierarchy()) enable_component(c);
    }
}

// The caller must have made sure that the object is active. A component that is switched off
// returns before awake, so on this path awake waits until it is first enabled.
void World::enable_component(Component& c) {
    if (c.live_ || c.destroyed_ || !c.enabled_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // awake can run arbitrary game code, including code that has already brought this
        // component live; going on would call on_enable twice.
        if (c.live_ || c.destroyed_ || !c.enabled_ || !c.object_->active_in_hierarchy()) return;
    }
    // Set before the callback, so that a nested call from on_enable returns early.
    // disable_component clears it first for the same reason.
    c.live_ = true;
    c.on_enable();
}

void World::disable_component(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.on_disable();
}

// was_active is the state before the caller's change. Switching an object under an inactive parent
// leaves both states false, and nothing is called.
void World::propagate_active(GameObject& root, bool was_active) {
    if (loading_) return;  // objects being built get their lifecycle when the load activates them
    const bool now = root.active_in_hierarchy();
    if (now == was_active) return;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A descendant with its own flag off was inactive before and still is. The root is exempt
        // because, when it is being switched off, its own flag is already false.
        if (!o->active_self_ && o != &root) continue;  // its subtree keeps its state
        // A copy of the owning pointers, as a callback may add components to the object and upset
        // a loop over the original list.
        auto comps = o->components_;
        for (auto& c : comps) {
            if (now) enable_component(*c);
            else {
                disable_component(*c);
                c->stop_all_routines();  // routines stop with their object
            }
        }
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

// Gives a finished tree its first awake and on_enable calls, parents before children. Here awake
// also runs for components that are switched off, which enable_component alone would skip.
void World::activate(GameObject& root) {
    if (!root.active_in_hierarchy()) return;
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy()) continue;
        order.push_back(o);
        // Pushed in reverse so that the first child is popped first: a root with children A and B,
        // where A has a child A1, gives root, A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (auto* o : order) {
        auto comps = o->components_;
        for (auto& c : comps) {
            // Tested for each component, since an earlier awake in this loop may have destroyed it
            // or deactivated its object after the order was taken.
            if (c->destroyed_ || !o->active_in_hierarchy()) continue;
            if (!c->awoken_) { c->awoken_ = true; c->awake(); }
            if (c->enabled_ && !c->destroyed_ && o->active_in_hierarchy()) enable_component(*c);
        }
    }
}

// Null means the target lies outside the copied tree, and RefRemap then leaves the reference on
// its old target.
std::shared_ptr<GameObject> CopyMap::copy_of(const GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second->shared_from_this();
}

std::shared_ptr<Component> CopyMap::copy_of(const Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? nullptr : it->second->game_object().shared_of(*it->second);
}

// Copies one object and recurses into its children, noting each pair in the map. It must run with
// loading_ set, or on_attach would wake components whose references still point into the original
// tree.
GameObject* World::clone_tree(const GameObject& src, GameObject* parent, CopyMap& map) {
    auto o = make_object(src.name_);
    map.add(src, *o);
    o->tag_ = src.tag_;
    index_tag(*o, false);
    index_tag(*o, true);
    o->active_self_ = src.active_self_;
    o->local_ = src.local_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o.get());
    }
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        const TypeInfo* t = c->type();
        // Without type information there is neither a way to create the component nor a list of
        // fields to copy, so it is left out.
        if (!t) continue;
        auto copy = t->create();
        copy->enabled_ = c->enabled_;
        // Public fields are copied as they are; references into the copied tree move to
        // the copy once the whole tree exists.
        for (auto& f : t->fields) f.copy(*copy, *c);
        // Has to be set before on_attach, which asks the object whether it is active when no load
        // is running.
        copy->object_ = o.get();
        o->components_.push_back(copy);
        map.add(*c, *copy);
        on_attach(*copy);
    }
    for (auto* ch : src.children_)
        if (!ch->destroyed_) clone_tree(*ch, o.get(), map);
    return o.get();
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent, std::optional<Vec3> position) {
    const Mat34 src_world = original.world_matrix();
    const Vec3 src_turn = original.world_euler();
    const Vec3 src_scale = original.lossy_scale();
    const bool was_loading = loading_;
    loading_ = true;
    CopyMap map;
    // Cloned without a parent and attached at the end. If the parent were the original itself,
    // linking the copy now would add it to the children still to be walked, and the copying would
    // not end.
    GameObject* copy = clone_tree(original, nullptr, map);
    // A second pass over the finished copy: a field may refer to an object that is cloned later
    // than its own, so the map has to be complete first.
    std::vector<GameObject*> stack{copy};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_)
            if (const TypeInfo* t = c->type())
                for (auto& f : t->fields) f.remap(*c, map);
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    // Put back rather than cleared, because a copy may be made inside a load that is still going
    // on; in that case activation is left to that load.
    loading_ = was_loading;
    copy->persistent_ = false;
    // Place it where the original is (or at `position`) in world space, under the new parent.
    copy->set_local_position(position ? *position : src_world.translation());
    copy->set_local_euler(src_turn);
    copy->set_local_scale(src_scale);
    if (parent) copy->set_parent(parent, true);
    if (!loading_) activate(*copy);
    return copy;
}

GameObject* World::instantiate_template(const std::string& name, GameObject* parent, std::optional<Vec3> position) {
    GameObject* root = content_.instantiate_template(*this, name);
    if (!root) {
        log_.write("Missing template: " + name);
        return nullptr;
    }
    if (position) root->set_local_position(*position);
    if (parent) root->set_parent(parent, true);
    if (!loading_) activate(*root);
    return root;
}

// Runs the final callbacks, children before their parent, and unlinks the object, but frees
// nothing: objects_ keeps it until step_cleanup_objects. The children are walked through a copy
// because each one erases itself from the parent's list.
void World::destroy_now(GameObject& obj) {
    for (auto* ch : std::vector<GameObject*>(obj.children_)) destroy_now(*ch);
    for (auto& c : obj.components_) {
        // The flag makes on_destroy run once, even when an object is reached both through the
        // queue and through its parent. Components that are still live get on_disable first.
        if (!c->destroyed_) {
            disable_component(*c);
            c->stop_all_routines();
            c->on_destroy();
            c->destroyed_ = true;
        }
    }
    if (obj.parent_) std::erase(obj.parent_->children_, &obj);
    obj.parent_ = nullptr;
    obj.destroyed_ = true;
    index_name(obj, false);
    index_tag(obj, false);
}

// ---------------------------------------------------------------- scenes

void World::load_scene(std::string name) { pending_scene_ = std::move(name); }

// False covers both a scene that can't be read, where the current one stays untouched, and one
// that fails to build, where the current one is already gone.
bool World::load_scene_now(const std::string& name) {
    std::string text, label;
    if (!content_.read_scene(name, text, label)) {
        log_.write("Scene not found: " + name);
        return false;
    }
    return load_scene_json(name, label, text);
}

bool World::load_scene_json(const std::string& name, const std::string& label, const std::string& text) {
    // Single mode: everything but the persistent objects goes first. The roots are taken
    // first, as an on_destroy may create or destroy objects.
    flush_destroys();
    std::vector<GameObject*> leaving;
    for (auto& o : objects_)
        if (!o->persistent_ && !o->destroyed_ && !o->parent_) leaving.push_back(o.get());
    // The pointers in the list stay valid even if one on_destroy takes down another root, as
    // nothing is freed before the cleanup below.
    for (auto* o : leaving) destroy_now(*o);
    flush_destroys();
    step_cleanup_objects();
    // Raised once the old objects are gone and before new ones are made, so that make_object
    // stamps the new scene's objects with the new number.
    ++scene_gen_;
    scene_name_ = name;
    press_.reset();
    ui_press_.reset();
    // Calls waiting on persistent objects survive the change of scene; the rest have lost their
    // component.
    std::erase_if(delayed_, [](const DelayedCall& d) {
        auto c = d.component.lock();
        return !c || c->destroyed_;
    });
    tweens_->runner.remove_dead(tweens_->target);
    tweens_->runner.paths().clear();

    loading_ = true;
    std::vector<GameObject*> roots;
    std::vector<ContentError> errors;
    std::vector<SpriteUse> sprites;
    const bool ok = content_.build_scene(*this, label, text, roots, errors, &sprites);
    loading_ = false;
    for (auto& e : errors) log_.write(e.text());
    if (!ok) {
        // The half-built objects have not been activated, but they are already in the lists and
        // indexes and must be taken out. What remains is the persistent objects, which is why
        // step_cleanup then tries a fallback scene.
        for (auto* r : roots) destroy_now(*r);
        step_cleanup_objects();
        log_.write("Scene \"" + name + "\" is broken and was not started");
        return false;
    }
    // What this file's objects show, be it prepared by the loading screen or not.
    if (parts_.display) parts_.display->preload_sprites(sprites);
    // Runs with loading_ off again, so components that an awake adds to active objects are woken
    // at once.
    for (auto* r : roots) activate(*r);
    return true;
}

void World::preload_scene(const std::string& name) {
    if (parts_.display) parts_.display->preload_sprites(content_.sprites_of_scene(name));
}

// ---------------------------------------------------------------- camera

Camera* World::main_camera() const {
    Camera* best = nullptr;
    if (auto it = by_tag_.find(std::string_view("MainCamera")); it != by_tag_.end())
        for (GameObject* o : it->second) {
            // Keeps the lowest id: once a camera on object 4 is chosen, object 9 is skipped, while
            // object 2 can still replace it.
            if (!o->active_in_hierarchy() || (best && best->game_object().id() < o->id())) continue;
            if (auto* c = o->get_component<Camera>(); c && c->enabled()) best = c;
        }
    // With no usable tagged camera, the first active one in order of attachment serves.
    if (best) return best;
    for (auto* c : components_)
        if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->is_active_and_enabled()) return cam;
    return nullptr;
}

Viewport World::viewport() const {
    const Camera* cam = main_camera();
    // With no camera a default view is used, so coordinate conversions still give an answer.
    return Viewport::fit(cam ? cam->view() : CameraView{}, input_.window_w, input_.window_h);
}

Vec3 World::screen_to_world(Vec2 px) const {
    // The viewport gives x and y; the depth is that of the camera's object, or 0 without a camera.
    const Vec2 p = viewport().screen_to_world(px);
    float z = 0;
    if (Camera* cam = main_camera()) z = cam->game_object().world_position().z;
    return {p.x, p.y, z};
}

Vec2 World::world_to_screen(Vec3 p) const { return viewport().world_to_screen({p.x, p.y}); }

void World::shake_camera(float magnitude, float roughness, float fade_in, float fade_out) {
    tweens_->shaker.shake_once(magnitude, roughness, fade_in, fade_out);
}

void World::set_image_sprite(const std::string& name, const Image& img) {
    // Registered even when there is no display, so the picture's size is known to the assets
    // either way.
    content_.assets().register_image(name, img.width, img.height);
    if (parts_.display) parts_.display->set_image_sprite(name, img);
}

void World::set_cursor_visible(bool v) {
    cursor_visible_ = v;
    if (parts_.display) parts_.display->set_cursor_visible(v);
}

void World::keep_next_frame() {
    if (parts_.display) parts_.display->keep_next_frame();
}

std::optional<Image> World::read_frame() {
    if (!parts_.display) return std::nullopt;
    return parts_.display->read_frame();
}

// ---------------------------------------------------------------- frame steps

void World::begin_frame(float dt, float real_dt) {
    time_.delta_time = dt;
    time_.real_delta_time = real_dt;
    time_.time += dt;
    time_.real_time += real_dt;
    ++time_.frame_count;
    // Comes after the clocks have moved, so completions of background work see the time of the new
    // frame.
    if (parts_.services) parts_.services->poll();
}

void World::step_update() {
    // Start steps of components that became live before this frame, then the updates.
    const std::size_t n = components_.size();
    // Indexes up to a fixed count, because start and update may attach components and make the
    // vector reallocate. Those newcomers wait for the next frame, and every start in this pass
    // comes before the first update.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->live_ && !c->destroyed_) {
            c->started_ = true;
            c->start();
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // A component that becomes live during this second loop has not been started, so its first
        // update waits until a later frame has started it.
        if (c->started_ && c->live_ && !c->destroyed_) c->update();
    }
}

void World::step_routines() {
    resume_routines(false);
    // Delayed calls whose time has come, each once.
    const double now = time_.time;
    // Due calls are moved out before any runs, since an operation may schedule another call and
    // disturb the list being walked.
    std::vector<DelayedCall> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now) { due.push_back(std::move(*it)); it = delayed_.erase(it); }
        else ++it;
    }
    for (auto& d : due) {
        auto c = d.component.lock();
        // A call that falls due while its object is inactive is dropped, not put off. The lock
        // keeps the component alive while the operation runs.
        if (!c || c->destroyed_ || !c->object_->active_in_hierarchy()) continue;
        if (const TypeInfo* t = c->type())
            if (const OpInfo* op = t->op(d.op)) op->call(*c, 0);
    }
}

namespace {
bool wait_over(const WaitState& w, const GameTime& t, bool end_of_frame) {
    switch (w.kind) {
        case WaitKind::None: return true;
        // The small margin absorbs rounding in a clock summed frame by frame: a wait until 0.5
        // ends at 0.4999999995 instead of costing one more frame.
        case WaitKind::GameSeconds: return t.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds: return t.real_time + 1e-9 >= w.until;
        // A wait set in frame 10 holds through every pass of frame 10 and ends in frame 11.
        case WaitKind::NextFrame: return t.frame_count > w.frame;
        case WaitKind::EndOfFrame: return end_of_frame;
        // Not decided by a clock: advance_routine clears this wait when the child finishes.
        case WaitKind::Child: return false;
    }
    return false;
}
}  // namespace

// Runs one routine until it reaches a wait that is not over, and returns true once the outermost
// coroutine is done. It always resumes the innermost unfinished child, since the ones above it are
// waiting for that child.
bool World::advance_routine(Component& c, Routine& r, bool end_of_frame) {
    Routine::Handle top = r.handle();
    if (top.done()) return true;
    // A changed count means the component's routines were stopped from inside the resumed code,
    // and the loop must not resume them again.
    const std::uint64_t stops = c.stops_;
    while (c.stops_ == stops && !c.destroyed_) {
        Routine::Handle h = top;
        while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
        auto& w = h.promise().wait;
        if (w.kind == WaitKind::Child) w.kind = WaitKind::None;  // child just finished
        if (!wait_over(w, time_, end_of_frame)) return false;
        h.resume();
        if (h.done()) {
            if (h == top) return true;
            auto parent = h.promise().parent;
            // Cleared before the parent resumes, because resuming it destroys the awaited child's
            // frame and would leave this handle dangling.
            parent.promise().child = {};
            parent.promise().wait = {};
            continue;  // the awaiting routine goes on at once
        }
        auto& nw = h.promise().wait;
        // A frame of -1 marks a fresh request whose `until` still holds a duration. It becomes a
        // point in time here: 0.5 seconds asked for at time 12 gives 12.5.
        if (nw.frame == -1) {
            nw.frame = time_.frame_count;
            if (nw.kind == WaitKind::GameSeconds) nw.until = time_.time + nw.until;
            if (nw.kind == WaitKind::RealSeconds) nw.until = time_.real_time + nw.until;
        }
        // A new child is suspended at its start with no wait set, so the next turn of the loop
        // runs it at once.
        if (nw.kind == WaitKind::Child) continue;  // run the child to its first wait
        // Any other wait, end-of-frame ones started during the end-of-frame pass included,
        // holds until a later pass.
        return false;
    }
    return false;
}

void World::resume_routines(bool end_of_frame) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // The counter keeps a nested pass, begun by a routine being resumed here, from entering
        // the same component's list.
        if (c->routines_.empty() || c->destroyed_ || c->resuming_) continue;
        ++c->resuming_;
        const std::uint64_t stops = c->stops_;
        for (auto it = c->routines_.begin(); it != c->routines_.end();) {
            const bool finished = advance_routine(*c, *it, end_of_frame);
            if (c->stops_ != stops) break;  // all were set aside; `it` is no longer in the list
            if (finished) it = c->routines_.erase(it);
            else ++it;
        }
        --c->resuming_;
        // Follows the decrement, so routines that were set aside are let go after this pass has
        // finished with their coroutine frames.
        c->release_stopped();
    }
}

// Waits of other kinds are tested in this pass too, so one that is over by now also ends here.
void World::step_end_of_frame() { resume_routines(true); }

void World::step_cleanup_objects() {
    if (std::none_of(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }) &&
        components_to_remove_.empty())
        return;
    auto gone = [](Component* c) { return c->destroyed_; };
    // The plain pointer lists are pruned first, because the test reads the component itself; the
    // owners drop their components next, and the objects go last.
    std::erase_if(components_, gone);
    std::erase_if(drawables_, gone);
    std::erase_if(canvases_, gone);
    for (auto& o : objects_) {
        std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->destroyed_; });
    }
    components_to_remove_.clear();
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::flush_destroys() {
    // An on_destroy may destroy more: take batches until none is left.
    while (!to_destroy_.empty()) {
        // The queue is emptied before the batch runs, so that objects queued by a callback land in
        // a new batch and don't disturb this loop.
        const auto batch = std::exchange(to_destroy_, {});
        for (auto* o : batch) destroy_now(*o);
    }
}

void World::load_fallback_for(const std::string& failed) {
    for (const std::string& fallback : parts_.fallback_scenes) {
        // Trying the scene that has just failed would fail again. The first fallback that loads
        // ends the search; if none does, the world is left without a new scene.
        if (fallback == failed) continue;
        log_.write("Scene \"" + failed + "\" could not be loaded; going to " + fallback + " instead");
        if (load_scene_now(fallback)) return;
    }
}

void World::step_cleanup() {
    flush_destroys();
    step_cleanup_objects();
    tweens_->runner.remove_dead(tweens_->target);
    if (!pending_scene_.empty()) {
        // The request is taken out before loading, so a load_scene called from an awake of the new
        // scene is kept for the next cleanup.
        const std::string name = std::exchange(pending_scene_, {});
        if (!load_scene_now(name)) load_fallback_for(name);
    }
}

}  // namespace engine
