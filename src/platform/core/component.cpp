#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

World& Component::world() const { return object_->world(); }

const TypeInfo* Component::type() const { return ComponentRegistry::instance().find(type_name()); }

void Component::fault(std::string_view what) const {
    log(std::string(type_name()) + " on " + game_object().path() + ": " + std::string(what));
}

GameObject* Component::find_object(std::string_view name) const { return world().find(name); }

Ref<GameObject> Component::require(ObjectName name, std::string_view missing) const {
    Ref<GameObject> o = world().find_ref(name);
    if (!o) {
        if (missing.empty()) fault("no \"" + std::string(std::string_view(name)) + "\"");
        else fault("no " + std::string(missing));
    }
    return o;
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!object_ || destroyed_) return;
    if (on && object_->active_in_hierarchy()) world().enable_component(*this);
    if (!on) world().disable_component(*this);
}

void Component::start_routine(Routine r) {
    if (!r.valid() || destroyed_ || !object_ || !object_->active_in_hierarchy()) return;
    routines_.push_back(std::move(r));
    // Run the new routine at once until its first wait; other routines keep their turn.
    const auto it = std::prev(routines_.end());
    const std::uint64_t stops = stops_;
    ++resuming_;
    const bool finished = world().advance_routine(*this, *it, false);
    --resuming_;
    // A stop while it ran has moved it to the stopped ones.
    if (finished && stops_ == stops) routines_.erase(it);
    release_stopped();
}

void Component::stop_all_routines() {
    ++stops_;
    // Asked from inside one of its own routines (one that hides or destroys its object): the
    // running routine must not be freed under it, so they are set aside until it returns.
    // Routines started after this call are not affected.
    if (resuming_) {
        stopped_.splice(stopped_.end(), routines_);
        return;
    }
    routines_.clear();
}

void Component::invoke(std::string op, float seconds) {
    if (!object_ || destroyed_) return;
    World& w = world();
    const TypeInfo* t = type();
    if (!t || !t->op(op)) {
        log("No operation \"" + op + "\" on " + type_name() + " of \"" + object_->path() + "\" to invoke");
        return;
    }
    w.delayed_.push_back({object_->shared_of(*this), std::move(op), w.time().time + seconds});
}

void Component::cancel_invoke() {
    auto& d = world().delayed_;
    std::erase_if(d, [this](const auto& call) { return call.component.lock().get() == this; });
}

void Component::log(std::string_view line) const { object_->world().log().write(line); }

}  // namespace engine
