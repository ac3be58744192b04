// Behaviour attached to a scene object. Lifecycle, called by the engine:
//   awake()      once, when the object is first active (at load or when created)
//   on_enable()  each time the component becomes active and enabled
//   start()      once, before its first update()
//   update()     every frame while active and enabled
//   on_disable() each time it stops being active and enabled
//   on_destroy() once, when its object is destroyed or it is removed
// Pointer callbacks run when the primary pointer goes down on the object's collider, every
// frame while that press is held, and when it ends. Trigger contacts run on_trigger_enter.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object_name.h"
#include "platform/core/ref.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class World;
class BoxCollider;
struct TypeInfo;

class Component {
public:
    virtual ~Component() = default;
    virtual const char* type_name() const = 0;

    GameObject& game_object() const { return *object_; }
    World& world() const;
    const TypeInfo* type() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // For loaders, before any lifecycle call: sets the flag only.
    void init_enabled(bool on) { enabled_ = on; }
    // Enabled and on an object that is active in its hierarchy.
    bool is_active_and_enabled() const;
    bool destroyed() const { return destroyed_; }

    // Routines: run now until their first wait, then resumed by the engine.
    void start_routine(Routine r);
    void stop_all_routines();
    // Runs this component's operation `op` once after `seconds` of game time.
    void invoke(std::string op, float seconds);
    void cancel_invoke();
    // Writes a line to the debug log.
    void log(std::string_view line) const;
    // Logs that a handler stopped because something it needs is missing, as
    // "<type> on <object path>: <what>".
    void fault(std::string_view what) const;
    // The scene object named `name`; when there is none, the fault "no <missing>" (by default
    // the name in quotes) and an empty reference.
    Ref<GameObject> require(ObjectName name, std::string_view missing = {}) const;
    // The component T on the object named `name`; when either is missing, the fault
    // "no <kind> on \"<name>\"" and an empty reference. Defined with GameObject.
    template <class T>
    Ref<T> require(ObjectName name, std::string_view kind) const;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_pointer_down() {}
    virtual void on_pointer_drag() {}
    virtual void on_pointer_up() {}
    virtual void on_trigger_enter(BoxCollider& other) { (void)other; }

private:
    GameObject* find_object(std::string_view name) const;
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;  // the owner; set when attached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // on_enable ran and on_disable has not
    bool destroyed_ = false;
    std::list<Routine> routines_;  // a list: starting one inside another keeps both valid
    int resuming_ = 0;             // >0 while one of its routines runs
    // Routines stopped while one of them runs: kept alive until it returns, then freed.
    std::list<Routine> stopped_;
    std::uint64_t stops_ = 0;      // counts stop_all_routines calls, so a running pass sees one
    void release_stopped() { if (!resuming_) stopped_.clear(); }
};

inline void start_routine_on(Component& c, Routine r) { c.start_routine(std::move(r)); }

}  // namespace engine
