// The game's one-line effects: fixed tween recipes (move, rotate, scale, swing, pulse,
// follow a path) and feedback cues (clicks, spoken praise, sparkles) plus switches for an
// object's collider, push button and sprite.
//
// Every target-taking operation has an object form and a name form. The object form takes
// the scene object (a null pointer does nothing). The name form takes the world and the
// object's name and acts on the active object of exactly that name; no match does nothing.
// The cues find their fixed scene objects ("click_1", "Great job", "Hit_03", ...) in the
// world they are given; a missing object or component does nothing. Each cue's object names
// are constants below, for the describe() of every component that uses the cue.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/object_name.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tovrin_namespace {

class tovrin {
public:
    using Obj = engine::GameObject*;
    using World = engine::World;
    using Name = std::string_view;

    tovrin() = default;

    // ---- the scene objects the cues use
    static constexpr engine::ObjectName kClick1{"click_1"}, kClick2{"click_2"}, kClick3{"click_3"},
        kClick4{"click_4"}, kClick5{"click_5"}, kClick6{"click_6"};
    static constexpr engine::ObjectName kGreatJob{"Great job"}, kNiceWork{"Nice work"}, kAmazing{"Amazing"},
        kAmazingYouDidIt{"Amazing you did it"}, kFantastic{"Fantastic"}, kVeryGood{"Very good"},
        kOutstanding{"Outstanding"}, kSplendid{"Splendid"};
    static constexpr engine::ObjectName kHitBurst{"Hit_03"};
    static constexpr engine::ObjectName kParticlesSound3{"particles_3"}, kParticleSound1{"particle_1"};
    static constexpr engine::ObjectName kParticlesSet1{"particles_set_1"}, kParticlesSet2{"particles_set_2"},
        kClosingBurst{"last_2 (1)"};

    // ---- tweens (ease "linear" unless noted)
    static void move(Obj str, float val_1, float val_2, float t);
    static void move(World& w, Name str, float val_1, float val_2, float t);
    static void move_x(Obj str, float val, float t);
    static void move_x(World& w, Name str, float val, float t);
    static void move_y(Obj str, float val, float t);
    static void move_y(World& w, Name str, float val, float t);
    static void rotate(Obj str, float val, float t);
    static void rotate(World& w, Name str, float val, float t);
    static void scale(Obj str, float val_1, float val_2, float t);
    static void scale(World& w, Name str, float val_1, float val_2, float t);
    // These two turn the object about x or y (the sprite looks narrower or shorter).
    static void scale_x(Obj str, float val, float t);
    static void scale_x(World& w, Name str, float val, float t);
    static void scale_y(Obj str, float val, float t);
    static void scale_y(World& w, Name str, float val, float t);
    // Rotate-to on a loop: turns to the angle in t, jumps back, repeats forever.
    static void shake(Obj str, float val_1, float val_2, float t);
    static void shake(World& w, Name str, float val_1, float val_2, float t);
    static void shake_x(Obj str, float val, float t);
    static void shake_x(World& w, Name str, float val, float t);
    static void shake_y(Obj str, float val, float t);
    static void shake_y(World& w, Name str, float val, float t);
    static void shake_z(Obj str, float val, float t);
    static void shake_z(World& w, Name str, float val, float t);
    // Spins `val` whole turns about z at 700 degrees per second, forever.
    static void rotate_by(Obj str, float val);
    static void rotate_by(World& w, Name str, float val);
    // Turns by `degrees` about z at `speed` degrees per second, then starts over from the
    // starting angle, forever (whole turns make it one endless steady spin).
    static void spin(Obj str, float degrees, float speed);
    // Pulses between the current scale and 0.8, half a second each way; pop_Stop settles at 1.
    static void pop_up(Obj str);
    static void pop_up(World& w, Name str);
    static void pop_Stop(Obj str);
    static void pop_Stop(World& w, Name str);
    static void move_path(Obj obj, Name path_name, float t);
    static void move_path(World& w, Name obj, Name path_name, float t);
    // Moves (on x and y, or on one axis) with a named ease curve ("spring", "easeInBounce", ...).
    static void move_ease(Obj str, float val_1, float val_2, float t, Name ease);
    static void move_x_ease(Obj str, float val, float t, Name ease);
    static void move_y_ease(Obj str, float val, float t, Name ease);
    // Swings about z to the angle and back in t each way, forever.
    static void swing(Obj str, float val, float t);
    // Moves along one axis to the value and back in t each way, forever (a bouncing arrow).
    static void bounce_x(Obj str, float val, float t);
    static void bounce_y(Obj str, float val, float t);
    // Grows to `val` times the scale it starts from and back, t each way on a gentle ease,
    // forever: a sleeper's slow breathing.
    static void breathe(Obj str, float val, float t);
    // Scales on x and y with a named ease curve.
    static void scale_ease(Obj str, float val_1, float val_2, float t, Name ease);
    // Stops every tween running on the object, where it stands.
    static void stop_tweens(Obj str);
    // Whether a move runs on the object, and stopping only that (a turn or a pulse goes on).
    static bool moving(Obj str);
    static void stop_move(Obj str);
    // Moves `ob` to where `ob2` is now; it does not follow `ob2` afterwards.
    static void move_to(Obj ob, Obj ob2, float t);
    static void move_to(World& w, Name ob, Name ob2, float t);

    // A call-out panel drops to y 1, stays two seconds and leaves upwards. The caller starts
    // the routine on one of its own components.
    static engine::Routine call_out_fun(Obj obj);

    // ---- sound cues: restart the clip of the scene object of the fixed name
    static void click_1(World& w);
    static void click_2(World& w);
    static void click_3(World& w);
    static void click_4(World& w);
    static void click_5(World& w);
    static void click_6(World& w);
    static void good_job(World& w);
    static void nice(World& w);
    static void amazing(World& w);
    static void amazing_u(World& w);
    static void fantastic(World& w);
    static void very_good(World& w);
    static void outstanding(World& w);
    static void splendid(World& w);

    // ---- particle cues
    // Moves the shared "Hit_03" burst to the target's world position and restarts it.
    static void hit(Obj ob);
    static void hit(World& w, Name ob);
    static void particles_3(World& w);
    // Routines: burst with sound, then two seconds later the closing burst.
    static engine::Routine particles_1(World& w);
    static engine::Routine particles_2(World& w);

    // ---- toggles
    static void col_on(Obj str);
    static void col_on(World& w, Name str);
    static void col_off(Obj str);
    static void col_off(World& w, Name str);
    static void but_on(Obj str);
    static void but_on(World& w, Name str);
    static void but_off(Obj str);
    static void but_off(World& w, Name str);
    static void sprite_on(Obj str);
    static void sprite_on(World& w, Name str);
    static void sprite_off(Obj str);
    static void sprite_off(World& w, Name str);
    static void layer(Obj str, std::int32_t n);
    static void layer(World& w, Name str, std::int32_t n);

private:
    static void play_sound(World& w, Name object_name);
    static void play_particles(World& w, Name object_name);
};

}  // namespace tovrin_namespace
