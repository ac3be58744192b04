// The world: every scene object of the loaded scene and the persistent ones, and the
// engine facilities that components reach through their object (time, input, log, random,
// audio, services, camera, physics, tweens). Engine::run_frame drives it frame by frame.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/display.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/front.h"
#include "platform/core/random.h"
#include "platform/core/services.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_use.h"
#include "platform/render/viewport.h"

namespace engine {

class Assets;
class BoxCollider;
class Camera;
class ContentLibrary;
class SpriteRenderer;
class SpriteMask;
class ParticleEffect;
class Animator;
class UiElement;
struct PhysicsBridge;
struct TweenBridge;
namespace ads {
struct AdKits;  // the ads layer's own
}  // namespace ads

struct GameTime {
    float delta_time = 0;       // game seconds of the last frame
    float real_delta_time = 0;  // real seconds of the last frame
    double time = 0;            // game seconds since start
    double real_time = 0;       // real seconds since start
    long long frame_count = 0;
};

// What the world reaches outside itself, given by the program that runs it. Any of them
// may be absent (content checks, fuzzing): the world then goes without.
struct WorldParts {
    AudioDevice* audio = nullptr;
    SystemServices* services = nullptr;
    Display* display = nullptr;          // the backend's window side
    Front* front = nullptr;              // what stands in front of the game
    const ads::AdKits* ads = nullptr;    // the ad networks, if the game runs with any
    // A scene that cannot be loaded never leaves a dead screen: the first of these that
    // loads takes over.
    std::vector<std::string> fallback_scenes;
    // The texts grown-ups read, in the chosen language (none: as written).
    std::function<std::string(const std::string&)> translate;
};

void register_builtin_components();

class World {
public:
    explicit World(const ContentLibrary& content, WorldParts parts = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame, with its children and components.
    void destroy(GameObject& obj);
    void dont_destroy_on_load(GameObject& obj);
    // The active object with exactly this name, or null. Constant time on average.
    GameObject* find(std::string_view name) const;
    // The same, as a reference a component can keep (empty if there is none).
    Ref<GameObject> find_ref(std::string_view name) const;
    std::vector<GameObject*> find_with_tag(std::string_view tag) const;
    template <class T>
    T* find_component() const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->is_active_and_enabled()) return t;
        return nullptr;
    }
    // Copies an object (with children and components) under `parent`; with keep_world the
    // copy keeps the original's world pose, otherwise it is placed at `position`.
    GameObject* instantiate(const GameObject& original, GameObject* parent, std::optional<Vec3> position = {});
    // Loads the template by name and copies it (as instantiate). Null with a log line if missing.
    GameObject* instantiate_template(const std::string& name, GameObject* parent, std::optional<Vec3> position = {});
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    // ---- scenes
    // Requests a single-mode load at the end of the frame: everything but persistent objects goes.
    void load_scene(std::string name);
    const std::string& scene_name() const { return scene_name_; }
    const std::string& pending_scene() const { return pending_scene_; }
    // Loads a scene now (used at start-up and by the end-of-frame step). False if it is broken.
    bool load_scene_now(const std::string& name);
    // Loads scene content from a JSON value (tests build scenes in code this way).
    bool load_scene_json(const std::string& name, const std::string& file_label, const std::string& text);

    // ---- facilities
    const GameTime& time() const { return time_; }
    const InputState& input() const { return input_; }
    InputState& input_mut() { return input_; }
    DebugLog& log() { return log_; }
    Random& random() { return random_; }
    AudioDevice& audio();
    SystemServices* services() const { return parts_.services; }
    // Puts other services in (tests record what the game asks of them); null for none.
    void set_services(SystemServices* services) { parts_.services = services; }
    const ads::AdKits* ads() const { return parts_.ads; }
    const ContentLibrary& content() const { return content_; }

    // ---- the window side
    void set_cursor_visible(bool v);
    bool cursor_visible() const { return cursor_visible_; }
    // Has the display prepare the sprites of a scene file (ContentLibrary::sprites_of_scene)
    // before the scene is loaded: the loading screen does, for the next scene. Loading a
    // scene prepares what its objects show in any case.
    void preload_scene(const std::string& name);
    void set_image_sprite(const std::string& name, const Image& img);
    // The next frame drawn keeps its pixels, and read_frame gives them after it is drawn.
    void keep_next_frame();
    std::optional<Image> read_frame();
    // While true, the frames drawn leave the banners out (a capture's picture holds the
    // game alone); what else stands in front of the game is still drawn.
    void leave_banners_out(bool out) { banners_left_out_ = out; }
    bool banners_left_out() const { return banners_left_out_; }

    // ---- camera
    Camera* main_camera() const;
    Viewport viewport() const;
    // Window pixel to world point at depth 0, through the main camera.
    Vec3 screen_to_world(Vec2 px) const;
    Vec2 world_to_screen(Vec3 p) const;
    void shake_camera(float magnitude, float roughness, float fade_in, float fade_out);

    // ---- pointer helpers for components
    // True when the pointer press of this frame landed on the user interface or an ad.
    bool pointer_over_ui() const { return pointer_over_ui_; }
    // True while something in front of the game (an ad, a grown-ups' panel) has the input.
    bool input_blocked() const { return parts_.front && parts_.front->has_input(input_); }
    struct RayHit { BoxCollider* collider; float distance; };
    std::vector<RayHit> raycast(Vec2 screen_px, float max_distance) const;
    std::optional<float> raycast_one(const BoxCollider& c, Vec2 screen_px) const;

    // ---- the frame's steps, in the order Engine::run_frame calls them
    void begin_frame(float dt, float real_dt);
    void step_physics();
    void step_pointer();
    void step_update();
    void step_routines();
    void step_tweens();
    DrawList build_draw_list() const;
    void step_end_of_frame();
    void step_cleanup();

    // Facilities implemented in their own files.
    PhysicsBridge& physics() const { return *physics_; }
    TweenBridge& tweens() const { return *tweens_; }
    const Assets& assets() const;

    // Dump of the loaded scene and the persistent objects (for --dump).
    json dump() const;

private:
    friend class GameObject;
    friend class Component;
    void on_attach(Component& c);
    void activate(GameObject& root);             // awake / enable a newly loaded tree
    void propagate_active(GameObject& o, bool was_active);
    void enable_component(Component& c);
    void disable_component(Component& c);
    void destroy_now(GameObject& obj);
    void index_name(GameObject& o, bool add);
    void index_tag(GameObject& o, bool add);
    void resume_routines(bool end_of_frame);
    // Runs one routine of `c` on as far as its waits allow; true when it has finished.
    bool advance_routine(Component& c, Routine& r, bool end_of_frame);
    // Destroys now what destroy() queued, including what their on_destroy queues.
    void flush_destroys();
    void load_fallback_for(const std::string& failed);
    void step_cleanup_objects();
    GameObject* clone_tree(const GameObject& src, GameObject* parent, CopyMap& map);
    std::shared_ptr<GameObject> make_object(std::string name);

    const ContentLibrary& content_;
    WorldParts parts_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;       // every attached component, in attach order
    // The components the draw list is built from, found once when they are attached.
    std::vector<Component*> drawables_;        // sprite renderers, masks, particle effects
    std::vector<Component*> canvases_;
    // Look-ups by string_view without building a std::string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Sets, so that removing one of many same-named copies (tiles, stickers) stays cheap.
    using NameIndex = std::unordered_map<std::string, std::unordered_set<GameObject*>, NameHash, std::equal_to<>>;
    NameIndex by_name_;
    NameIndex by_tag_;
    std::vector<GameObject*> to_destroy_;
    std::vector<Component*> components_to_remove_;
    bool loading_ = false;                     // a load is building objects: no lifecycle yet
    std::string scene_name_, pending_scene_;
    std::uint64_t scene_gen_ = 1;
    ObjectId next_id_ = 1;
    GameTime time_;
    InputState input_;
    DebugLog log_;
    Random random_;
    bool cursor_visible_ = true;
    bool banners_left_out_ = false;
    bool pointer_over_ui_ = false;

    // The press on a collider that is being tracked: object and the components told of it.
    struct Press {
        std::weak_ptr<GameObject> object;
        std::vector<std::weak_ptr<Component>> components;
    };
    std::optional<Press> press_;
    struct UiPress { std::weak_ptr<GameObject> button; };
    std::optional<UiPress> ui_press_;

    struct DelayedCall {
        std::weak_ptr<Component> component;
        std::string op;
        double due;
    };
    std::vector<DelayedCall> delayed_;

    std::unique_ptr<PhysicsBridge> physics_;
    std::unique_ptr<TweenBridge> tweens_;
};

}  // namespace engine
