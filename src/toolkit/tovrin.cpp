/*
 * Turns one-line effect calls into TweenRequests for the tween system of the target's own world,
 * and into actions on components of scene objects. The name forms look their target up and pass
 * the result, possibly null, to the object forms, which hold the null check. Fixed recipes go
 * through the local tween() helper, while rotate_by, spin and move_path fill in a request
 * themselves because they need a speed or a path. Nothing is kept here between calls: stopping and
 * querying go through the world's tween runner by object id. The routines spread their steps over
 * time with co_await.
 */
#include "toolkit/tovrin.h"

#include <string>

#include "interaction/vexa_button.h"
#include "platform/audio/audio_source.h"
#include "platform/core/bridges.h"
#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform/render/particles_component.h"

namespace tovrin_namespace {

using engine::AxisMask;
using engine::kAxisX;
using engine::kAxisXY;
using engine::kAxisXYZ;
using engine::kAxisY;
using engine::kAxisZ;
using engine::LoopMode;
using engine::TweenKind;
using engine::TweenRequest;
using engine::Vec3;

namespace {

engine::GameObject* named(engine::World& w, std::string_view name) { return w.find(name); }

// Shared path for timed tweens. A null target returns before anything is built, which is what lets
// callers pass on a failed lookup. The ease name is copied into a string, so the caller's text
// need only last for the call.
void tween(engine::GameObject* obj, TweenKind kind, Vec3 value, AxisMask axes, float t,
           LoopMode loop = LoopMode::None, std::string_view ease = "linear") {
    if (!obj) return;
    TweenRequest r;
    r.kind = kind;
    r.value = value;
    r.axes = axes;
    r.duration = t;
    r.ease = std::string(ease);
    r.loop = loop;
    obj->world().tweens().start(*obj, std::move(r));
}

}  // namespace

// ---- tweens

void tovrin::move(Obj str, float val_1, float val_2, float t) {
    tween(str, TweenKind::MoveTo, {val_1, val_2, 0}, kAxisXY, t);
}
void tovrin::move(World& w, Name str, float val_1, float val_2, float t) { move(named(w, str), val_1, val_2, t); }

// The mask picks the axis; the zeros only fill the slots it leaves out. move_x to 3 sends {3, 0,
// 0} with kAxisX, which is not a move to y 0.
void tovrin::move_x(Obj str, float val, float t) { tween(str, TweenKind::MoveTo, {val, 0, 0}, kAxisX, t); }
void tovrin::move_x(World& w, Name str, float val, float t) { move_x(named(w, str), val, t); }

void tovrin::move_y(Obj str, float val, float t) { tween(str, TweenKind::MoveTo, {0, val, 0}, kAxisY, t); }
void tovrin::move_y(World& w, Name str, float val, float t) { move_y(named(w, str), val, t); }

void tovrin::rotate(Obj str, float val, float t) { tween(str, TweenKind::RotateTo, {0, 0, val}, kAxisZ, t); }
void tovrin::rotate(World& w, Name str, float val, float t) { rotate(named(w, str), val, t); }

void tovrin::scale(Obj str, float val_1, float val_2, float t) {
    tween(str, TweenKind::ScaleTo, {val_1, val_2, 0}, kAxisXY, t);
}
void tovrin::scale(World& w, Name str, float val_1, float val_2, float t) { scale(named(w, str), val_1, val_2, t); }

void tovrin::scale_x(Obj str, float val, float t) { tween(str, TweenKind::RotateTo, {val, 0, 0}, kAxisX, t); }
void tovrin::scale_x(World& w, Name str, float val, float t) { scale_x(named(w, str), val, t); }

void tovrin::scale_y(Obj str, float val, float t) { tween(str, TweenKind::RotateTo, {0, val, 0}, kAxisY, t); }
void tovrin::scale_y(World& w, Name str, float val, float t) { scale_y(named(w, str), val, t); }

void tovrin::shake(Obj str, float val_1, float val_2, float t) {
    tween(str, TweenKind::RotateTo, {val_1, val_2, 0}, kAxisXY, t, LoopMode::Loop);
}
void tovrin::shake(World& w, Name str, float val_1, float val_2, float t) { shake(named(w, str), val_1, val_2, t); }

void tovrin::shake_x(Obj str, float val, float t) {
    tween(str, TweenKind::RotateTo, {val, 0, 0}, kAxisX, t, LoopMode::Loop);
}
void tovrin::shake_x(World& w, Name str, float val, float t) { shake_x(named(w, str), val, t); }

void tovrin::shake_y(Obj str, float val, float t) {
    tween(str, TweenKind::RotateTo, {0, val, 0}, kAxisY, t, LoopMode::Loop);
}
void tovrin::shake_y(World& w, Name str, float val, float t) { shake_y(named(w, str), val, t); }

void tovrin::shake_z(Obj str, float val, float t) {
    tween(str, TweenKind::RotateTo, {0, 0, val}, kAxisZ, t, LoopMode::Loop);
}
void tovrin::shake_z(World& w, Name str, float val, float t) { shake_z(named(w, str), val, t); }

// Fills its own request because it is paced by speed, not duration. With val 0.5 the value is 180
// degrees, about 0.26 seconds a round at 700 degrees per second; a negative val gives a negative
// angle.
void tovrin::rotate_by(Obj str, float val) {
    if (!str) return;
    TweenRequest r;
    r.kind = TweenKind::RotateBy;
    r.value = {0, 0, val * 360.0f};
    r.axes = kAxisZ;
    r.speed = 700;
    r.loop = LoopMode::Loop;
    str->world().tweens().start(*str, std::move(r));
}
void tovrin::rotate_by(World& w, Name str, float val) { rotate_by(named(w, str), val); }

// Same request as rotate_by, but the angle is in degrees, not whole turns: spin(obj, 360, 700)
// asks for what rotate_by(obj, 1) does.
void tovrin::spin(Obj str, float degrees, float speed) {
    if (!str) return;
    TweenRequest r;
    r.kind = TweenKind::RotateBy;
    r.value = {0, 0, degrees};
    r.axes = kAxisZ;
    r.speed = speed;
    r.loop = LoopMode::Loop;
    str->world().tweens().start(*str, std::move(r));
}

void tovrin::pop_up(Obj str) { tween(str, TweenKind::ScaleTo, {0.8f, 0.8f, 0}, kAxisXY, 0.5f, LoopMode::PingPong); }
void tovrin::pop_up(World& w, Name str) { pop_up(named(w, str)); }

// Needs the object before tween() can check it, because the goal comes from its present scale. A
// scale of 2 with val 1.1 gives a goal of 2.2. The scale is read at the call, so a call made in
// mid-pulse multiplies the momentary scale, not the resting one.
void tovrin::breathe(Obj str, float val, float t) {
    if (!str) return;
    const Vec3 s = str->local_scale();
    tween(str, TweenKind::ScaleTo, {s.x * val, s.y * val, 0}, kAxisXY, t, LoopMode::PingPong, "easeInOutSine");
}

// The goal is a fixed 1 on x and y, not the scale the object had before pop_up: one that rested at
// 0.5 is sent to 1 as well.
void tovrin::pop_Stop(Obj str) { tween(str, TweenKind::ScaleTo, {1, 1, 0}, kAxisXY, 0.1f); }
void tovrin::pop_Stop(World& w, Name str) { pop_Stop(named(w, str)); }

// The route comes from the named path, so value, axes, ease and loop keep the request's defaults.
// The path name is copied and may go away after the call.
void tovrin::move_path(Obj obj, Name path_name, float t) {
    if (!obj) return;
    TweenRequest r;
    r.kind = TweenKind::MovePath;
    r.path = std::string(path_name);
    r.duration = t;
    obj->world().tweens().start(*obj, std::move(r));
}
void tovrin::move_path(World& w, Name obj, Name path_name, float t) { move_path(named(w, obj), path_name, t); }

void tovrin::move_ease(Obj str, float val_1, float val_2, float t, Name ease) {
    tween(str, TweenKind::MoveTo, {val_1, val_2, 0}, kAxisXY, t, LoopMode::None, ease);
}
void tovrin::move_x_ease(Obj str, float val, float t, Name ease) {
    tween(str, TweenKind::MoveTo, {val, 0, 0}, kAxisX, t, LoopMode::None, ease);
}
void tovrin::move_y_ease(Obj str, float val, float t, Name ease) {
    tween(str, TweenKind::MoveTo, {0, val, 0}, kAxisY, t, LoopMode::None, ease);
}

// PingPong returns through the same angles, where shake_z with Loop starts each round from the
// first angle again.
void tovrin::swing(Obj str, float val, float t) {
    tween(str, TweenKind::RotateTo, {0, 0, val}, kAxisZ, t, LoopMode::PingPong);
}

void tovrin::bounce_x(Obj str, float val, float t) {
    tween(str, TweenKind::MoveTo, {val, 0, 0}, kAxisX, t, LoopMode::PingPong);
}
void tovrin::bounce_y(Obj str, float val, float t) {
    tween(str, TweenKind::MoveTo, {0, val, 0}, kAxisY, t, LoopMode::PingPong);
}

void tovrin::scale_ease(Obj str, float val_1, float val_2, float t, Name ease) {
    tween(str, TweenKind::ScaleTo, {val_1, val_2, 0}, kAxisXY, t, LoopMode::None, ease);
}

void tovrin::stop_tweens(Obj str) {
    if (str) str->world().tweens().runner.stop_all(str->id());
}

// Asks about the MoveTo kind alone, so bounce_x, bounce_y and move_to count as moves, while
// move_path starts its tween under MovePath. Null gives false.
bool tovrin::moving(Obj str) { return str && str->world().tweens().runner.running(str->id(), TweenKind::MoveTo); }

void tovrin::stop_move(Obj str) {
    if (str) str->world().tweens().runner.stop(str->id(), TweenKind::MoveTo);
}

// Unlike move, this sets z too, so the object also takes on the target's depth. Both objects must
// exist, since the goal is read from the second one.
void tovrin::move_to(Obj ob, Obj ob2, float t) {
    if (!ob || !ob2) return;
    // The target is read once, here: later moves of ob2 are not followed.
    tween(ob, TweenKind::MoveTo, ob2->world_position(), kAxisXYZ, t);
}
void tovrin::move_to(World& w, Name ob, Name ob2, float t) { move_to(named(w, ob), named(w, ob2), t); }

engine::Routine tovrin::call_out_fun(Obj obj) {
    // Hold the object weakly: the panel may be gone by the time the routine resumes.
    std::weak_ptr<engine::GameObject> weak = obj ? obj->weak_from_this() : std::weak_ptr<engine::GameObject>{};
    // The temporary shared pointer from lock() lives to the end of this statement and so keeps the
    // object alive through the call. If the object is gone, get() gives null and tween() does
    // nothing.
    tween(weak.lock().get(), TweenKind::MoveTo, {0, 1.0f, 0}, kAxisY, 1.0f, LoopMode::None, "spring");
    // The two seconds count from the start of the drop, which itself takes one of them, so the
    // panel rests for about one second before it leaves.
    co_await engine::wait_seconds(2.0);
    tween(weak.lock().get(), TweenKind::MoveTo, {0, 4.0f, 0}, kAxisY, 1.0f, LoopMode::None, "spring");
}

// ---- cues

void tovrin::play_sound(World& w, Name object_name) {
    if (auto* o = w.find(object_name))
        if (auto* a = o->get_component<engine::AudioSource>()) a->play();
}

void tovrin::play_particles(World& w, Name object_name) {
    if (auto* o = w.find(object_name))
        if (auto* p = o->get_component<engine::ParticleEffect>()) p->play();
}

void tovrin::click_1(World& w) { play_sound(w, kClick1); }
void tovrin::click_2(World& w) { play_sound(w, kClick2); }
void tovrin::click_3(World& w) { play_sound(w, kClick3); }
void tovrin::click_4(World& w) { play_sound(w, kClick4); }
void tovrin::click_5(World& w) { play_sound(w, kClick5); }
void tovrin::click_6(World& w) { play_sound(w, kClick6); }
void tovrin::good_job(World& w) { play_sound(w, kGreatJob); }
void tovrin::nice(World& w) { play_sound(w, kNiceWork); }
void tovrin::amazing(World& w) { play_sound(w, kAmazing); }
void tovrin::amazing_u(World& w) { play_sound(w, kAmazingYouDidIt); }
void tovrin::fantastic(World& w) { play_sound(w, kFantastic); }
void tovrin::very_good(World& w) { play_sound(w, kVeryGood); }
void tovrin::outstanding(World& w) { play_sound(w, kOutstanding); }
void tovrin::splendid(World& w) { play_sound(w, kSplendid); }

// One burst object serves every hit, so it has to be moved before it plays, and a second hit soon
// after takes it away from the first target. It is looked up in the target's own world.
void tovrin::hit(Obj ob) {
    if (!ob) return;
    auto* burst = ob->world().find(kHitBurst);
    if (!burst) return;
    burst->set_world_position(ob->world_position());
    if (auto* p = burst->get_component<engine::ParticleEffect>()) p->play();
}
void tovrin::hit(World& w, Name ob) { hit(named(w, ob)); }

void tovrin::particles_3(World& w) {
    play_sound(w, kParticlesSound3);
    play_particles(w, kClosingBurst);
}

// The world is held by reference across the wait, so it must outlive the routine. The closing
// burst is looked up only after the two seconds, so no object pointer is carried over the pause.
engine::Routine tovrin::particles_1(World& w) {
    play_sound(w, kParticleSound1);
    play_particles(w, kParticlesSet1);
    co_await engine::wait_seconds(2.0);
    play_particles(w, kClosingBurst);
}

engine::Routine tovrin::particles_2(World& w) {
    play_sound(w, kParticlesSound3);
    play_particles(w, kParticlesSet2);
    co_await engine::wait_seconds(2.0);
    play_particles(w, kClosingBurst);
}

// ---- toggles

namespace {
// Switches the one component that get_component returns, never the object itself. The object
// therefore stays active and a later name lookup can still find it to switch the component on
// again.
template <class C>
void set_enabled(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->get_component<C>()) c->set_enabled(on);
}
}  // namespace

void tovrin::col_on(Obj str) { set_enabled<engine::BoxCollider>(str, true); }
void tovrin::col_on(World& w, Name str) { col_on(named(w, str)); }
void tovrin::col_off(Obj str) { set_enabled<engine::BoxCollider>(str, false); }
void tovrin::col_off(World& w, Name str) { col_off(named(w, str)); }
void tovrin::but_on(Obj str) { set_enabled<VexaButton>(str, true); }
void tovrin::but_on(World& w, Name str) { but_on(named(w, str)); }
void tovrin::but_off(Obj str) { set_enabled<VexaButton>(str, false); }
void tovrin::but_off(World& w, Name str) { but_off(named(w, str)); }
void tovrin::sprite_on(Obj str) { set_enabled<engine::SpriteRenderer>(str, true); }
void tovrin::sprite_on(World& w, Name str) { sprite_on(named(w, str)); }
void tovrin::sprite_off(Obj str) { set_enabled<engine::SpriteRenderer>(str, false); }
void tovrin::sprite_off(World& w, Name str) { sprite_off(named(w, str)); }

void tovrin::layer(Obj str, std::int32_t n) {
    if (!str) return;
    if (auto* s = str->get_component<engine::SpriteRenderer>()) s->sorting_order = n;
}
void tovrin::layer(World& w, Name str, std::int32_t n) { layer(named(w, str), n); }

}  // namespace tovrin_namespace
